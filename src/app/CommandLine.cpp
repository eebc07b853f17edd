#include "app/CommandLine.h"

namespace cantoplex {
namespace {

[[noreturn]] void Fail(const std::string& message) { throw CommandLineError{message}; }

void ChooseHost(CommandLine& line, HostKind kind, const std::string& option) {
  if (line.host != HostKind::Automatic && line.host != kind) Fail(option + " cannot be combined with another host");
  line.host = kind;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size()) Fail(argument + " needs a file name");
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "--window") {
      ChooseHost(line, HostKind::Window, argument);
    } else if (argument == "--terminal") {
      ChooseHost(line, HostKind::Terminal, argument);
    } else if (argument == "--script") {
      ChooseHost(line, HostKind::Script, argument);
      line.scriptPath = value();
    } else if (argument == "--screen") {
      line.screenPath = value();
    } else if (argument == "--wav") {
      line.wavPath = value();
    } else if (argument == "--tones") {
      line.tonesPath = value();
    } else if (argument == "--pixel-exact") {
      line.pixelExact = true;
    } else if (argument == "--verbose" || argument == "-v") {
      line.verbose = true;
    } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
      Fail("unknown option " + argument + " (try --help)");
    } else {
      positional.push_back(argument);
    }
  }
  if (!positional.empty()) {
    if (positional[0] != "render") Fail("unknown command " + positional[0] + " (try --help)");
    if (positional.size() != 3) Fail("render needs a music file and a WAV file to write");
    ChooseHost(line, HostKind::Render, "render");
    line.renderInput = positional[1];
    line.renderOutput = positional[2];
  }
  const bool scriptOutputs = !line.screenPath.empty() || !line.wavPath.empty() || !line.tonesPath.empty();
  if (scriptOutputs && line.host != HostKind::Script) Fail("--screen, --wav and --tones go with --script");
  return line;
}

std::string UsageText() {
  return R"(Usage: cantoplex [--window | --terminal] [--pixel-exact] [--verbose]
       cantoplex --script FILE [--screen OUT.png|OUT.txt] [--wav OUT.wav] [--tones OUT.log]
       cantoplex render FILE.SND OUT.wav

Compose tunes on the computer keyboard, play them back and edit them note by
note. Music files are plain text files named NAME.SND in the folder the
program is started in.

Hosts:
  --window        a desktop window (the default when a display is there)
  --terminal      the text terminal (the default without a display)
  --script FILE   run a key script on a virtual clock, for tests and demos
  render          sound a music file into a WAV file, as Play File sounds it

Options:
  --pixel-exact   scale the window by whole numbers only, without the 4:3 shape
  --screen FILE   with --script: the screen at the end, as PNG or text
  --wav FILE      with --script: every sample that sounded
  --tones FILE    with --script: one line per tone queued
  --verbose       report the audio device obtained and other details
  --help          this text
  --version       the version

Keys:
  1 to 4 and Enter     choose at the main menu
  F1 / F2              octave down / up          F3 / F4   note shorter / longer
  F10                  quit, from anywhere
  Create File:         Q 2 W 3 E R 5 T 6 Y 7 U play C to B, P a rest, Z ends
  Edit File:           keypad 8 2 (or digits 8 2) previous / next note,
                       keypad 4 6 (or digits 4 6) frequency / duration field,
                       Enter change the field, P play the note, S save
  Ctrl+Break           stop the program (Ctrl+\ in a terminal)
)";
}

}  // namespace cantoplex
