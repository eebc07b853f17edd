#pragma once

#include <string>

#include "console/Host.h"
#include "console/Keyboard.h"
#include "console/Screen.h"
#include "console/private/Channels.h"
#include "console/private/ToneQueue.h"

namespace cantoplex {

class FileSystem;

// The whole machine model behind the console: what the program sees (the
// screen, the keyboard, the tones, the files) and the host that shows it.
struct Machine {
  Machine(Host& host, FileSystem& fileSystem, std::string startFolder)
      : host(host), channels(fileSystem, std::move(startFolder), [&host](std::string_view line) { host.Tell(line); }) {}

  Host& host;
  Screen screen;
  Keyboard keyboard;
  ToneQueue tones;
  Channels channels;
};

}  // namespace cantoplex
