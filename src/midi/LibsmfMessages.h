#pragma once

namespace cantoplex {

// While it lives, the MIDI file library's messages are kept off standard
// error, so the program says what went wrong in one line of its own; only
// whether one of them was an error is kept.
class LibsmfMessages {
 public:
  LibsmfMessages();
  ~LibsmfMessages();
  LibsmfMessages(const LibsmfMessages&) = delete;
  LibsmfMessages& operator=(const LibsmfMessages&) = delete;

  // Whether the library reported an error rather than only a warning.
  bool SawError() const { return sawError_; }

  // Called by the library's logging for each message.
  void Keep(bool isError);

 private:
  bool sawError_ = false;
  unsigned handler_ = 0;
};

}  // namespace cantoplex
