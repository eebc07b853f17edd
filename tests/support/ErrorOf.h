#pragma once

#include "console/Errors.h"

namespace cantoplex {

// The number of the error the step raised, or 0 when it raised none.
template <typename Step>
int ErrorOf(Step&& step) {
  try {
    step();
  } catch (const ConsoleError& error) {
    return NumberOf(error.number);
  }
  return 0;
}

}  // namespace cantoplex
