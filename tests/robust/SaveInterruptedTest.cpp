// The Editor's save cut off in the middle by the ways a user can end the
// program from anywhere (F10, Ctrl-Break, closing the window): the file
// keeps its old contents instead of being replaced by the part written so far.

#include <gtest/gtest.h>

#include "console/FaultyFileSystem.h"
#include "console/PcKeys.h"
#include "console/TempFolder.h"
#include "robust/ProgramRig.h"

namespace cantoplex::testing {
namespace {

struct Interruption {
  const char* name;
  PcKey key;
  const char* afterKey;  // the script once the key has been pressed
};

class SaveInterrupted : public ::testing::TestWithParam<Interruption> {};

TEST_P(SaveInterrupted, LeavesTheOldFileWhole) {
  TempFolder folder;
  const std::string old = CreatedMusicFile("TUNE.SND", 750);
  folder.Put("TUNE.SND", old);
  FaultyFileSystem fileSystem;
  ProgramRig rig("type 3\nkey Enter\ntype TUNE\nkey Enter\nwait 1\ntype s\nwait 1\n" + std::string(GetParam().afterKey),
                 fileSystem, folder.Path().string());
  int writes = 0;
  // The key comes while the save is halfway: after a few buffers are out.
  fileSystem.BeforeEachWrite([&] {
    if (++writes == 5) rig.GetKeyboard().Press(PressForKey(GetParam().key, {}));
  });
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_EQ(writes, 5);  // the program ended at the step after the key, halfway through the save
  EXPECT_EQ(folder.Bytes("TUNE.SND"), old);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"TUNE.SND"}));
}

INSTANTIATE_TEST_SUITE_P(Keys, SaveInterrupted,
                         ::testing::Values(Interruption{"F10", PcKey::F10, ""},
                                           Interruption{"CtrlBreak", PcKey::Break, "key x\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cantoplex::testing
