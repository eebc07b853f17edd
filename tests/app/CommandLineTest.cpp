#include <gtest/gtest.h>

#include <algorithm>

#include "app/CommandLine.h"
#include "support/ProgramRun.h"

namespace cantoplex {
namespace {

TEST(CommandLine, ChoosesTheHostAndItsOutputs) {
  const CommandLine script = ParseCommandLine({"--script", "s.txt", "--screen", "a.png", "--wav", "a.wav",
                                               "--tones", "a.log"});
  EXPECT_EQ(script.host, HostKind::Script);
  EXPECT_EQ(script.scriptPath, "s.txt");
  EXPECT_EQ(script.screenPath, "a.png");
  EXPECT_EQ(script.wavPath, "a.wav");
  EXPECT_EQ(script.tonesPath, "a.log");
  EXPECT_EQ(ParseCommandLine({}).host, HostKind::Automatic);
  EXPECT_EQ(ParseCommandLine({"--terminal"}).host, HostKind::Terminal);
  const CommandLine window = ParseCommandLine({"--window", "--pixel-exact", "--verbose"});
  EXPECT_EQ(window.host, HostKind::Window);
  EXPECT_TRUE(window.pixelExact);
  EXPECT_TRUE(window.verbose);
  const CommandLine render = ParseCommandLine({"render", "TUNE.SND", "tune.wav"});
  EXPECT_EQ(render.host, HostKind::Render);
  EXPECT_EQ(render.renderInput, "TUNE.SND");
  EXPECT_EQ(render.renderOutput, "tune.wav");
}

TEST(CommandLine, RefusesWhatItDoesNotKnow) {
  const std::vector<std::vector<std::string>> refused = {
      {"--frobnicate"}, {"--script"}, {"--window", "--terminal"}, {"--screen", "x.png"},
      {"render", "a.snd"}, {"play", "a.snd"}, {"--script", "s", "render", "a", "b"},
  };
  for (const auto& arguments : refused) EXPECT_THROW(ParseCommandLine(arguments), CommandLineError) << arguments[0];
}

TEST(CommandLine, UnknownOptionIsOneLineAndStatusTwo) {
  testing::TempFolder folder;
  const std::string command = "'" CANTOPLEX_BINARY "' --bogus 2>'" + folder.File("err") + "'";
  const int result = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(result), 2);
  const std::string error = testing::ReadWholeFile(folder.File("err"));
  EXPECT_EQ(error, "cantoplex: unknown option --bogus (try --help)\n");
  const std::string help = "'" CANTOPLEX_BINARY "' --help >'" + folder.File("out") + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(help.c_str())), 0);
  EXPECT_NE(testing::ReadWholeFile(folder.File("out")).find("--script FILE"), std::string::npos);
}

TEST(CommandLine, AWindowWithNoDisplayToShowItOnIsOneLineAndStatusTwo) {
  testing::TempFolder folder;
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" CANTOPLEX_BINARY
                              "' --window </dev/null >/dev/null 2>'" + folder.File("err") + "'";
  const int result = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(result), 2);
  const std::string error = testing::ReadWholeFile(folder.File("err"));
  EXPECT_TRUE(error.starts_with("cantoplex: --window needs a display")) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
}

}  // namespace
}  // namespace cantoplex
