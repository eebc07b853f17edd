#pragma once

namespace cantoplex {

// The steps a flow runs through Console::RunStep so that the error handler
// can run them again. The handler reads the tag of the failed step to know
// which file name to replace after a missing file.
enum class StepTag : int {
  None = 0,
  OpenPlayFile = 1,  // Play File opening fileName for input
  OpenEditFile = 2,  // Edit File opening editFileName for input
};

}  // namespace cantoplex
