#pragma once

#include <string>

namespace cantoplex {

// Keeps what is written to standard error, by this process and the
// libraries in it, while this lives: audio libraries tell of every device
// they tried and could not open, which is not the user's business unless
// asked for. Standard error goes on as before when this ends. Where it
// cannot be captured it is left alone.
class StandardErrorCapture {
 public:
  StandardErrorCapture();
  ~StandardErrorCapture();
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // Ends the capture early and gives what was written meanwhile.
  std::string Finish();

 private:
  int original_ = -1;  // standard error as it was
  int kept_ = -1;      // where it goes meanwhile
};

}  // namespace cantoplex
