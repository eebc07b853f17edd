#pragma once

#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/live/LiveHost.h"

namespace cantoplex {

// Runs the program in a live host made from the arguments, and once the
// host has handed back its display, tells on standard error what it
// collected. The program's status; 2, with a one-line message that starts
// with `cannotWhat`, when the host cannot be made.
template <typename HostType, typename... Arguments>
int RunLive(std::string_view cannotWhat, const std::function<int(Host&)>& runProgram, Arguments&&... arguments) {
  int status = 0;
  std::string notes;
  try {
    HostType host(std::forward<Arguments>(arguments)...);
    status = runProgram(host);
    notes = host.ClosingNotes();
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
  return status;
}

}  // namespace cantoplex
