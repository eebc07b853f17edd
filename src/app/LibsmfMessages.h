#pragma once

#include <string>
#include <vector>

namespace cantoplex {

// While it lives, the MIDI file library's warnings are kept here instead of
// going to standard error, so the program says what went wrong in one line
// of its own.
class LibsmfMessages {
 public:
  LibsmfMessages();
  ~LibsmfMessages();
  LibsmfMessages(const LibsmfMessages&) = delete;
  LibsmfMessages& operator=(const LibsmfMessages&) = delete;

  const std::vector<std::string>& Messages() const { return messages_; }
  // Whether the library reported an error rather than only a warning.
  bool SawError() const { return sawError_; }

  // Called by the library's logging for each message.
  void Keep(const char* message, bool isError);

 private:
  std::vector<std::string> messages_;
  bool sawError_ = false;
  unsigned handler_ = 0;
};

}  // namespace cantoplex
