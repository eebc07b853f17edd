/*
 * Checks how the program's arguments become a CommandLine or a CommandLineError, and how a refusal
 * reaches the user. The first tests call ParseCommandLine directly, with lists that leave out the
 * program's name, and read the returned fields or catch the error. The last two start the program
 * through RunCommand in a temporary folder and look at its exit status and output. There a refusal
 * is one line that begins with the program's name, and the status is 2.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/CommandLine.h"
#include "support/ProgramRun.h"
#include "support/RunCommand.h"

namespace cantoplex {
namespace {

TEST(CommandLine, ChoosesTheHostAndItsOutputs) {
  const CommandLine script =
      ParseCommandLine({"--script", "s.txt", "--screen", "a.png", "--wav", "a.wav", "--tones", "a.log"});
  EXPECT_EQ(script.host, HostKind::Script);
  EXPECT_EQ(script.scriptPath, "s.txt");
  EXPECT_EQ(script.screenPath, "a.png");
  EXPECT_EQ(script.wavPath, "a.wav");
  EXPECT_EQ(script.tonesPath, "a.log");
  // An empty command line is valid: the host is left open as Automatic.
  EXPECT_EQ(ParseCommandLine({}).host, HostKind::Automatic);
  EXPECT_EQ(ParseCommandLine({"--terminal"}).host, HostKind::Terminal);
  const CommandLine window = ParseCommandLine({"--window", "--pixel-exact", "--verbose"});
  EXPECT_EQ(window.host, HostKind::Window);
  EXPECT_TRUE(window.pixelExact);
  EXPECT_TRUE(window.verbose);
  const CommandLine render = ParseCommandLine({"render", "TUNE.SND", "tune.wav"});
  EXPECT_EQ(render.command, Command::Render);
  EXPECT_EQ(render.renderInput, "TUNE.SND");
  EXPECT_EQ(render.renderOutput, "tune.wav");
  EXPECT_FALSE(render.trim);
  // The option may stand between the command and its file names, the extension is matched whatever
  // its case, and the name keeps the spelling it was given.
  const CommandLine trimmed = ParseCommandLine({"render", "--trim", "TUNE.SND", "Tune.MP3"});
  EXPECT_TRUE(trimmed.trim);
  EXPECT_EQ(trimmed.renderOutput, "Tune.MP3");
  const CommandLine import = ParseCommandLine({"import", "in.mid", "OUT.SND", "--track", "2"});
  EXPECT_EQ(import.command, Command::Import);
  EXPECT_EQ(import.importInput, "in.mid");
  EXPECT_EQ(import.importOutput, "OUT.SND");
  EXPECT_EQ(import.importTrack, 2);
  // Without --track the field is an empty optional, so a missing choice can be told from a chosen
  // number.
  EXPECT_FALSE(ParseCommandLine({"import", "in.mid", "OUT.SND"}).importTrack.has_value());
  EXPECT_EQ(ParseCommandLine({"--script", "s", "--wav", "run.opus"}).wavPath, "run.opus");
}

TEST(CommandLine, TheWindowsKeyboardAndTheLiveHostsPalette) {
  const CommandLine plain = ParseCommandLine({});
  EXPECT_EQ(plain.keyboard, KeyReading::LayoutCharacters);
  EXPECT_EQ(plain.palette, ColourSet::Pc);
  const CommandLine window = ParseCommandLine({"--window", "--keyboard", "us", "--palette", "contrast"});
  EXPECT_EQ(window.keyboard, KeyReading::UsPositions);
  EXPECT_EQ(window.palette, ColourSet::Contrast);
  // With no host named, us is accepted; the table below refuses it next to an explicit --terminal.
  EXPECT_EQ(ParseCommandLine({"--keyboard", "us"}).keyboard, KeyReading::UsPositions);
  EXPECT_EQ(ParseCommandLine({"--keyboard", "layout"}).keyboard, KeyReading::LayoutCharacters);
  EXPECT_EQ(ParseCommandLine({"--terminal", "--palette", "contrast"}).palette, ColourSet::Contrast);
  EXPECT_EQ(ParseCommandLine({"--palette", "pc"}).palette, ColourSet::Pc);

  // Here the exact wording counts. Of two hosts, the message names the later option first. A
  // command is named before the host option on whichever side it stands, as the rows with --script
  // before render and --window after import show.
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } refused[] = {
      {{"--keyboard"}, "--keyboard needs a name (see --help)"},
      {{"--keyboard", "de"}, "--keyboard takes us or layout, not de"},
      {{"--palette", "bright"}, "--palette takes contrast or pc, not bright"},
      {{"--terminal", "--keyboard", "us"},
       "--keyboard us needs the window: a terminal sends characters, not the places of the keys"},
      // The script host's pictures are always in the PC's colours.
      {{"--script", "s", "--palette", "contrast"}, "--keyboard and --palette go with the window or the terminal"},
      {{"render", "a.snd", "b.wav", "--keyboard", "us"}, "--keyboard and --palette go with the window or the terminal"},
      {{"--window", "--terminal"}, "--terminal cannot be combined with --window"},
      {{"--script", "s", "render", "a", "b.wav"}, "render runs without a host: it cannot be combined with --script"},
      {{"import", "a.mid", "b.snd", "--window"}, "import runs without a host: it cannot be combined with --window"},
  };
  for (const auto& c : refused) {
    try {
      ParseCommandLine(c.arguments);
      // Reached only if the parser returned instead of throwing; ADD_FAILURE lets the remaining
      // cases run.
      ADD_FAILURE() << c.message;
    } catch (const CommandLineError& error) {
      EXPECT_EQ(error.message, c.message);
    }
  }
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  // Several rows are one step away from an accepted line: --track takes 2 but not 0 or 2x,
  // --screen passes with --script but not alone, and --wav takes .opus but not .mid.
  const std::vector<std::vector<std::string>> refused = {
      {"--frobnicate"},
      {"--script"},
      {"--window", "--terminal"},
      {"--screen", "x.png"},
      {"render", "a.snd"},
      {"play", "a.snd"},
      {"--script", "s", "render", "a", "b.wav"},
      {"render", "a.snd", "b.aiff"},
      {"render", "a.snd", "b"},
      {"--script", "s", "--wav", "a.mid"},
      {"import", "a.mid"},
      {"import", "a.mid", "b.snd", "c"},
      {"import", "a.mid", "b.snd", "--track"},
      {"import", "a.mid", "b.snd", "--track", "0"},
      {"import", "a.mid", "b.snd", "--track", "2x"},
      {"render", "a.snd", "b.wav", "--track", "1"},
      {"import", "a.mid", "b.snd", "--trim"},
      {"--trim"},
      {"render", "a.snd", "b.wav", "import", "c.mid"},
  };
  for (const auto& arguments : refused) EXPECT_THROW(ParseCommandLine(arguments), CommandLineError) << arguments[0];
}

TEST(CommandLine, UnknownOptionOrExtensionIsOneLineAndStatusTwo) {
  testing::TempFolder folder;
  const testing::CommandRun bogus = testing::RunCommand(folder, "--bogus");
  EXPECT_EQ(bogus.status, 2);
  EXPECT_EQ(bogus.errors, "cantoplex: unknown option --bogus (try --help)\n");
  // A.SND is not put in the folder first, yet the message is about the output: its extension is
  // refused before a missing input matters.
  const testing::CommandRun extension = testing::RunCommand(folder, "render A.SND a.aiff");
  EXPECT_EQ(extension.status, 2);
  EXPECT_EQ(extension.errors,
            "cantoplex: render cannot write a.aiff: the known extensions are .wav, .flac, .ogg, .opus, .mp3, .mid\n");
  EXPECT_EQ(testing::RunCommand(folder, "--help >out").status, 0);
  const std::string usage = testing::ReadWholeFile(folder.File("out"));
  for (const char* named : {"--script FILE", "import IN.mid OUT.SND", "--track N", "--trim", ".opus", ".mid",
                            "--keyboard us", "QWERTZ", "--palette contrast"}) {
    EXPECT_NE(usage.find(named), std::string::npos) << named;
  }
}

TEST(CommandLine, AWindowWithNoDisplayToShowItOnIsOneLineAndStatusTwo) {
  testing::TempFolder folder;
  // Without these variables the run is the same on a desktop and on a build machine: the first two
  // would lead to a real display, and the third can choose an SDL driver that needs none.
  const testing::CommandRun run = testing::RunCommand(folder, "--window </dev/null >/dev/null", "err",
                                                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 2);
  const std::string& error = run.errors;
  EXPECT_TRUE(error.starts_with("cantoplex: --window needs a display")) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
}

}  // namespace
}  // namespace cantoplex
