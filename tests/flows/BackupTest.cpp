#include <gtest/gtest.h>

#include <string>

#include "flows/FlowFiles.h"
#include "support/ProgramRun.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

const std::string OldTune = MusicFile("TUNE.SND", {"440,  20", "494,  20"});
const std::string CreateTune = "type 1\nkey Enter\ntype tune\nkey Enter\ntype q\nwait 0.5\ntype z\nwait 0.5\n";
const std::string EditAndSave =
    "type 3\nkey Enter\ntype TUNE\nkey Enter\nwait 0.1\nkey Enter\ntype 999\nkey Enter\n"
    "wait 0.1\ntype s\nwait 0.5\n";

// A file replaced by Create File or the Editor's save is kept as NAME.BAK,
// one generation: the next replace keeps the file as it was then.
TEST(Backup, AReplacedFileIsKeptAsItsBackup) {
  const ProgramRun created({{"TUNE.SND", OldTune}}, CreateTune);
  EXPECT_EQ(created.File("TUNE.SND"), MusicFile("TUNE.SND", {"262,  20"}));
  EXPECT_EQ(created.File("TUNE.BAK"), OldTune);

  const ProgramRun twice({{"TUNE.SND", OldTune}}, CreateTune + EditAndSave);
  EXPECT_EQ(twice.File("TUNE.SND"), MusicFile("TUNE.SND", {"999, 20"}));
  EXPECT_EQ(twice.File("TUNE.BAK"), MusicFile("TUNE.SND", {"262,  20"}));  // Create File's, not the first one
}

TEST(Backup, ANewFileHasNoBackupAndTheScreensDoNotChange) {
  const ProgramRun fresh(CreateTune);
  const ProgramRun replacing({{"TUNE.SND", OldTune}}, CreateTune);
  EXPECT_FALSE(std::filesystem::exists(fresh.folder.File("TUNE.BAK")));
  EXPECT_EQ(fresh.screen, replacing.screen);
}

// A backup found whatever the case of its name is the one replaced.
TEST(Backup, AnExistingBackupIsFoundWhateverItsCase) {
  const ProgramRun run({{"tune.snd", OldTune}, {"tune.bak", "old backup"}}, CreateTune);
  EXPECT_EQ(run.File("tune.snd"), MusicFile("TUNE.SND", {"262,  20"}));
  EXPECT_EQ(run.File("tune.bak"), OldTune);
  EXPECT_FALSE(std::filesystem::exists(run.folder.File("TUNE.BAK")));
}

}  // namespace
}  // namespace cantoplex
