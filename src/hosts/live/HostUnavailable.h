#pragma once

#include <string>

namespace cantoplex {

// Thrown when a live host cannot show the program: no display to open a
// window on, no renderer, no terminal that can be used.
struct HostUnavailable {
  std::string message;
};

}  // namespace cantoplex
