#pragma once

#include "hosts/shared/ColourSet.h"

namespace cantoplex {

class Host;

// What the program and the module of the live hosts (the window and the
// terminal, with SDL, X and ncurses behind them) know of each other. The
// module is loaded only when the program is to run in one of them, so that
// every other command starts without those libraries.

enum class LiveHostChoice {
  Automatic,  // a window where a display is reachable, else the terminal
  Window,
  Terminal,
};

// How the window reads the keys.
enum class KeyReading {
  LayoutCharacters,  // the characters the keyboard layout types
  UsPositions,       // each key by its place on a US keyboard, whatever the layout
};

struct LiveRun {
  LiveHostChoice choice = LiveHostChoice::Automatic;
  bool pixelExact = false;  // the window's whole-number scaling
  bool verbose = false;     // report the audio device and the renderer
  KeyReading keys = KeyReading::LayoutCharacters;
  ColourSet colours = ColourSet::Pc;
};

// Runs the program to its end in the host it is given; the exit status.
using ProgramRunner = int (*)(Host& host);

// The module's one entry: runs the program in the live host chosen and
// returns the exit status (2, with a message, when no host can be used).
using LiveHostsEntry = int (*)(const LiveRun& run, ProgramRunner runProgram);

// Raised whenever LiveRun or the entry changes, so that a module left over
// from another build is refused rather than called.
inline constexpr int LiveHostsRevision = 2;

inline constexpr char LiveHostsModuleFile[] = "cantoplex-live.so";
inline constexpr char LiveHostsEntrySymbol[] = "CantoplexRunLiveHost";
inline constexpr char LiveHostsRevisionSymbol[] = "CantoplexLiveHostsRevision";

}  // namespace cantoplex
