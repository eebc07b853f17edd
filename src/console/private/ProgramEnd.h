#pragma once

namespace cantoplex {

// Thrown by the runtime to end the program, once channels are closed and
// the sound is stopped; caught only where the run started (Runtime::Run),
// which gives its status.
struct ProgramEnd {
  int status = 0;
};

}  // namespace cantoplex
