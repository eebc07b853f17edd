#pragma once

#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/live/LiveHost.h"

namespace cantoplex {

// What a host does once it has handed back its display, with the
// program's status and the lines the program told.
using AfterHandback = std::function<void(int status, const std::vector<std::string>& told)>;

// Runs the program in a live host made from the arguments, and once the
// host has handed back its display, tells on standard error what it
// collected, then calls afterHandback (if any). The program's status; 2,
// with a one-line message that starts with `cannotWhat`, when the host
// cannot be made.
template <typename HostType, typename... Arguments>
int RunLive(std::string_view cannotWhat, const std::function<int(Host&)>& runProgram,
            const AfterHandback& afterHandback, Arguments&&... arguments) {
  int status = 0;
  std::string notes;
  std::vector<std::string> told;
  try {
    HostType host(std::forward<Arguments>(arguments)...);
    status = runProgram(host);
    notes = host.ClosingNotes();
    told = host.Told();
  } catch (const HostUnavailable& failure) {
    std::cerr << "cantoplex: " << cannotWhat << ": " << failure.message << "\n";
    return 2;
  } catch (...) {
    // Caught here so that the host, and with it the terminal, is put back
    // before the error goes on: an exception nobody catches would end the
    // process without unwinding.
    throw;
  }
  std::cerr << notes;
  if (afterHandback) afterHandback(status, told);
  return status;
}

}  // namespace cantoplex
