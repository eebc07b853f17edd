/*
 * Turns the argument list into a CommandLine, or throws CommandLineError for the first thing found
 * wrong. One loop reads the options in the order given, storing their values and setting aside
 * whatever is not an option. Only after the loop is the command taken from those leftover words,
 * and then the rules about which options go together are checked, since they need the host and the
 * command to be settled. Asking for help or the version only sets a flag, so a wrong argument
 * beside it is still refused.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "convert/Render.h"
#include "output/SoundFileFormat.h"

namespace cantoplex {
namespace {

// Being noreturn, it lets the functions below end in a call to it where they would otherwise have
// to return a value.
[[noreturn]] void Fail(const std::string& message) { throw CommandLineError{message}; }

// The empty text for Automatic never reaches a message: callers pass either a host just asked for
// or one already tested to be other than Automatic.
std::string OptionOf(HostKind host) {
  switch (host) {
    case HostKind::Window: return "--window";
    case HostKind::Terminal: return "--terminal";
    case HostKind::Script: return "--script";
    case HostKind::Automatic: break;
  }
  return "";
}

// Everything but Render is called import here, so a further command needs a case of its own before
// it may be passed in.
std::string NameOf(Command command) { return command == Command::Render ? "render" : "import"; }

// The commands are taken once every option has been read, so a command
// meets the host already chosen, never the other way round.
void ChooseHost(CommandLine& line, HostKind kind) {
  // Naming the same host twice is accepted. "--window --terminal" fails at the second option, with
  // the message "--terminal cannot be combined with --window".
  if (line.host != HostKind::Automatic && line.host != kind) {
    Fail(OptionOf(kind) + " cannot be combined with " + OptionOf(line.host));
  }
  line.host = kind;
}

void ChooseCommand(CommandLine& line, Command command) {
  // A script counts as a host too, so "--script FILE render ..." is refused just like "--window
  // render ...".
  if (line.host != HostKind::Automatic) {
    Fail(NameOf(command) + " runs without a host: it cannot be combined with " + OptionOf(line.host));
  }
  line.command = command;
}

// Reads a whole decimal number into an int. from_chars skips no blanks and takes no plus sign, so
// " 2" and "+2" are refused.
int TrackNumber(const std::string& text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Each test catches a different input: the error code an empty text, letters or a number too
  // large for int; the end pointer trailing characters, as in "2x", where reading stops at the x;
  // the last one "0" and "-1".
  if (error != std::errc() || end != text.data() + text.size() || number < 1) {
    Fail("--track needs a track number from 1 up, not " + text);
  }
  return number;
}

// The match is exact, so "US" is refused. "layout" gives the value the field starts with, which
// makes it the same as leaving the option out.
KeyReading KeyboardNamed(const std::string& name) {
  if (name == "us") return KeyReading::UsPositions;
  if (name == "layout") return KeyReading::LayoutCharacters;
  Fail("--keyboard takes us or layout, not " + name);
}

ColourSet PaletteNamed(const std::string& name) {
  if (name == "contrast") return ColourSet::Contrast;
  if (name == "pc") return ColourSet::Pc;
  Fail("--palette takes contrast or pc, not " + name);
}

// Automatic counts as live, because Launch hands it to the live hosts just as it does a window or
// a terminal.
bool RunsLive(const CommandLine& line) { return line.command == Command::RunProgram && line.host != HostKind::Script; }

// The options of the window and the terminal need one of them; a terminal
// sends the characters its keyboard typed, never where the keys are.
void CheckLiveOptions(const CommandLine& line) {
  // Options are recognised by differing from their defaults, not by having been typed: "--script
  // FILE --palette pc" passes, while "--script FILE --palette contrast" is refused.
  const bool keyboard = line.keyboard != KeyReading::LayoutCharacters;
  if ((keyboard || line.palette != ColourSet::Pc) && !RunsLive(line)) {
    Fail("--keyboard and --palette go with the window or the terminal");
  }
  // Only a terminal asked for by name is refused here; with Automatic the host is not settled yet.
  if (keyboard && line.host == HostKind::Terminal) {
    Fail("--keyboard us needs the window: a terminal sends characters, not the places of the keys");
  }
}

// Checks the command's words and copies them into the line. There must be at least one word, as
// the first is read without a test; ParseCommandLine calls this only when there is.
void TakeCommand(CommandLine& line, const std::vector<std::string>& positional) {
  const std::string& command = positional[0];
  if (command == "render") {
    // The count includes the command itself: "render A.SND B.wav" makes three. A missing name and
    // one too many are both refused here.
    if (positional.size() != 3) Fail("render needs a music file and a file to write");
    // The extension is checked while parsing, so a name that cannot be written is reported before
    // any music is read.
    if (!RenderableName(positional[2])) {
      Fail("render cannot write " + positional[2] + ": the known extensions are " + RenderExtensions());
    }
    ChooseCommand(line, Command::Render);
    line.renderInput = positional[1];
    line.renderOutput = positional[2];
  } else if (command == "import") {
    if (positional.size() != 3) Fail("import needs a MIDI file and a music file to write");
    ChooseCommand(line, Command::Import);
    line.importInput = positional[1];
    line.importOutput = positional[2];
  } else {
    Fail("unknown command " + command + " (try --help)");
  }
}

}  // namespace

// Options may stand before, between or after the command's words. When an option that takes a
// value is repeated, the last value stays.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Fetches the value after the current option and moves i onto it, so that the loop's own step
    // then passes over it. The value is taken whatever it looks like: in "--screen --wav" the file
    // name is "--wav". Call it once for each option, since a second call would take the following
    // argument as well.
    auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size()) {
        if (argument == "--track") Fail("--track needs a track number");
        if (argument == "--keyboard" || argument == "--palette") Fail(argument + " needs a name (see --help)");
        Fail(argument + " needs a file name");
      }
      return arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      line.help = true;
    } else if (argument == "--version") {
      line.version = true;
    } else if (argument == "--window") {
      ChooseHost(line, HostKind::Window);
    } else if (argument == "--terminal") {
      ChooseHost(line, HostKind::Terminal);
    } else if (argument == "--script") {
      // The host comes before the file name, so "--window --script" complains of the two hosts and
      // not of the missing name.
      ChooseHost(line, HostKind::Script);
      line.scriptPath = value();
    } else if (argument == "--screen") {
      line.screenPath = value();
    } else if (argument == "--wav") {
      line.wavPath = value();
      // An unsuitable extension is refused as soon as it is read, before the program has run and
      // there is sound to write.
      if (!SoundFileFormatOf(line.wavPath)) {
        Fail("--wav cannot write " + line.wavPath + ": the known extensions are " + SoundFileExtensions());
      }
    } else if (argument == "--tones") {
      line.tonesPath = value();
    } else if (argument == "--trim") {
      line.trim = true;
    } else if (argument == "--track") {
      // A value such as "-5" is taken by value() and so gets the message about track numbers, not
      // the one about unknown options.
      line.importTrack = TrackNumber(value());
    } else if (argument == "--pixel-exact") {
      line.pixelExact = true;
    } else if (argument == "--keyboard") {
      line.keyboard = KeyboardNamed(value());
    } else if (argument == "--palette") {
      line.palette = PaletteNamed(value());
    } else if (argument == "--verbose" || argument == "-v") {
      // A lone "-" and an empty argument are not options; they join the command's words below. The
      // test for empty must come first, as the next one reads the first character.
      line.verbose = true;
    } else if (!argument.empty() && argument[0] == '-' && argument != "-") {
      Fail("unknown option " + argument + " (try --help)");
    } else {
      positional.push_back(argument);
    }
  }
  // With no words left over the command stays RunProgram, the value it starts with.
  if (!positional.empty()) TakeCommand(line, positional);
  // These checks wait for the end of the loop so that the order of options does not matter: "--wav
  // A.wav --script FILE" is as good as the reverse. A path given as an empty text counts as not
  // given.
  const bool scriptOutputs = !line.screenPath.empty() || !line.wavPath.empty() || !line.tonesPath.empty();
  if (scriptOutputs && line.host != HostKind::Script) Fail("--screen, --wav and --tones go with --script");
  if (line.trim && line.command != Command::Render) Fail("--trim goes with render");
  // This tests whether a number is present, not its value; TrackNumber has already refused
  // anything below 1.
  if (line.importTrack && line.command != Command::Import) Fail("--track goes with import");
  CheckLiveOptions(line);
  return line;
}

// The raw string is returned as it stands, with every blank and line break between its brackets,
// so its columns are aligned by hand. Option names, values and extensions are written out here
// separately from the parser: a change in ParseCommandLine needs the same change in this text.
std::string UsageText() {
  return R"(Usage: cantoplex [--window | --terminal] [--pixel-exact] [--keyboard us]
                 [--palette contrast] [--verbose]
       cantoplex --script FILE [--screen OUT.png|OUT.txt] [--wav OUT.wav] [--tones OUT.log]
       cantoplex render [--trim] FILE.SND OUT.wav|.flac|.ogg|.opus|.mp3|.mid
       cantoplex import IN.mid OUT.SND [--track N]

Compose tunes on the computer keyboard, play them back and edit them note by
note. Music files are plain text files named NAME.SND in the folder the
program is started in.

Hosts:
  --window        a desktop window (the default when a display is there)
  --terminal      the text terminal (the default without a display)
  --script FILE   run a key script on a virtual clock, for tests and demos

Commands:
  render          sound a music file into a sound file, as Play File sounds
                  it: WAV, FLAC, Ogg Vorbis, Opus or MP3 by the extension,
                  or .mid for a MIDI file of its notes and comments; a file
                  of that name is replaced, without a backup
  import          turn the melody of a MIDI file (the highest note at each
                  moment, gaps as rests) into a music file, under the name
                  Play File finds when that name is typed (cut to 8.3, in
                  capitals); a music file it replaces is kept as NAME.BAK.
                  Every note within 5.15 ms (half a hundredth's step) of
                  its moment however long the tune; what players pass over
                  (unknown chunks, stray system bytes, running status over
                  meta events) is read past with one warning line

Options:
  --pixel-exact   scale the window by whole numbers only, without the 4:3 shape
  --keyboard us   in the window, read every key by its place on a US
                  keyboard, whatever the layout: use it when the layout puts
                  letters or digits elsewhere (QWERTZ, AZERTY), so that the
                  piano keys Q 2 W 3 E R 5 T 6 Y 7 U stay where they are
                  (the default, layout, takes the characters the layout types)
  --palette contrast
                  high-contrast colours (a white ground, dark text) instead
                  of the PC's, in the window and the terminal
  --screen FILE   with --script: the screen at the end, as PNG or text
  --wav FILE      with --script: every sample that sounded (WAV, FLAC, Ogg
                  Vorbis, Opus or MP3 by the extension)
  --tones FILE    with --script: one line per tone queued
  --trim          with render: leave out the silence Play File keeps at the end
  --track N       with import: only track N (from 1) instead of all tracks;
                  of a format-2 file, sequence N (without it, the first)
  --verbose       report the audio device obtained, what the audio library
                  said while opening it, and other details
  --help          this text
  --version       the version

Keys:
  1 to 4 and Enter     choose at the main menu
  F1 / F2              octave down / up          F3 / F4   note shorter / longer
  F10                  quit, from anywhere
  Create File:         Q 2 W 3 E R 5 T 6 Y 7 U play C to B, P a rest, Z ends
  Edit File:           keypad 8 2 (or digits 8 2) previous / next note,
                       keypad 4 6 (or digits 4 6) frequency / duration field,
                       Enter change the field, P play the note, S save;
                       without a keypad the arrow keys stand in for its
                       8 4 6 2 until a keypad key is pressed
  Ctrl+Break           stop the program (Ctrl+\ in a terminal)
)";
}

}  // namespace cantoplex
