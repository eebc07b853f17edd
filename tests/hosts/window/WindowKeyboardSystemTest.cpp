// The keyboards people have today, in the window under a virtual X server:
// a laptop's, without a keypad, and layouts whose keys sit elsewhere than
// on a US keyboard.

#include <gtest/gtest.h>

#include "flows/FlowFiles.h"
#include "hosts/window/WindowProgram.h"

namespace cantoplex {
namespace {

using std::chrono::seconds;

const std::string ThreeNotes = testing::MusicFile("TUNE.SND", {"262,  20", "294,  20", "330,  20"});

const std::vector<Step> ToTheEditor = ChooseWithFile("3", "tune");

class WindowKeypadSystemTest : public WindowSystemTest {};

// The Editor moves with the keypad's 8 and 2; without a keypad the arrows
// do it, until a keypad key is pressed: from then on the arrows are the
// separate keys they are (which the Editor does not take).
TEST_F(WindowKeypadSystemTest, ArrowsMoveTheEditorUntilARealKeypadKeyComes) {
  const ScriptRun expected(
      ScriptOf(ToTheEditor) + "wait 1\nkey KP2\nwait 1\nscreen second.png\n" + "key KP2\nwait 1\nscreen third.png\n",
      {{"TUNE.SND", ThreeNotes}});
  ASSERT_EQ(expected.status, 0) << expected.output;
  const auto second = ReadPng(expected.folder / "second.png");
  const auto third = ReadPng(expected.folder / "third.png");
  ASSERT_TRUE(second && third);

  WindowStart start;
  start.files = {{"TUNE.SND", ThreeNotes}};
  WindowProgram program(x_, start);
  ASSERT_TRUE(program.Ready()) << program.Output();
  program.Press(ToTheEditor);
  program.Press({{{"sleep", "1"}, ""}, {{"key", "Down"}, ""}});
  EXPECT_TRUE(program.Shows(*second, "arrow down"));
  program.Press({{{"key", "KP_2"}, ""}});
  EXPECT_TRUE(program.Shows(*third, "keypad 2"));
  // Up is the separate key now and moves nothing; keypad 8 moves back one.
  // Had Up stood in still, the first note would be selected.
  program.Press({{{"key", "Up"}, ""}, {{"key", "KP_8"}, ""}});
  EXPECT_TRUE(program.Shows(*second, "arrow up, then keypad 8"));
  ASSERT_TRUE(x_.Xdotool({"windowclose", std::to_string(program.Window())}));
  EXPECT_EQ(program.Process().WaitForExit(seconds(60)), 0) << program.Output();
}

struct LayoutCase {
  const char* name;
  std::vector<std::string> options;
  // The script host's keys for what the same presses do in the program.
  const char* scriptKeys;
};

class WindowKeyboardLayoutSystemTest : public WindowSystemTest, public ::testing::WithParamInterface<LayoutCase> {};

// On a German keyboard the key in Y's place types Z, which ends a
// recording. Read by their US places, it is Y (A in octave 4, 440 Hz), and
// the key in Z's place (which types Y) ends it.
TEST_P(WindowKeyboardLayoutSystemTest, TheKeyInYsPlace) {
  const LayoutCase& c = GetParam();
  // On the German layout xdotool finds the name's letters where that layout has them.
  const std::vector<Step> toTheRecorder = ChooseWithFile("1", "tune");
  const ScriptRun expected(ScriptOf(toTheRecorder) + "type " + c.scriptKeys + "\nwait 1\nscreen end.png\n");
  ASSERT_EQ(expected.status, 0) << expected.output;
  const auto end = ReadPng(expected.folder / "end.png");
  ASSERT_TRUE(end);

  ASSERT_TRUE(x_.SetLayout("de")) << "setxkbmap is missing (scripts/install-deps.sh installs it)";
  WindowStart start;
  start.options.insert(start.options.end(), c.options.begin(), c.options.end());
  WindowProgram program(x_, start);
  ASSERT_TRUE(program.Ready()) << program.Output();
  program.Press(toTheRecorder);
  // xdotool presses the key that types the character on the server's layout:
  // "z" is the key in Y's place on a German keyboard, "y" the one in Z's.
  program.Press({{{"sleep", "1"}, ""}, {{"key", "z"}, ""}, {{"sleep", "1"}, ""}, {{"key", "y"}, ""}});
  ASSERT_TRUE(program.Shows(*end, c.name));
  ASSERT_TRUE(x_.Xdotool({"windowclose", std::to_string(program.Window())}));
  EXPECT_EQ(program.Process().WaitForExit(seconds(60)), 0) << program.Output();
  EXPECT_EQ(program.Folder().Bytes("TUNE.SND"), expected.folder.Bytes("TUNE.SND"));
}

INSTANTIATE_TEST_SUITE_P(German, WindowKeyboardLayoutSystemTest,
                         ::testing::Values(
                             // The layout's characters: Z ends the recording at once, and the Y
                             // typed after it is a wrong choice at the main menu.
                             LayoutCase{"LayoutCharacters", {}, "zy"},
                             LayoutCase{"UsPositions", {"--keyboard", "us"}, "yz"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cantoplex
