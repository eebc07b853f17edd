/*
 * Runs the program with scripts that answer a file-name question with nothing, or with a folder
 * alone, and checks the prompt, the exit status and the files. The extension is still added, so
 * the answer names the file .SND. Writing then creates it, while reading one that is missing asks
 * again; a missing folder instead ends the program with an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "flows/FlowFiles.h"
#include "support/ProgramRun.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// A stray Enter at a file-name question gives the name ".SND", an ordinary
// name: writing makes that file, reading one that is not there asks again.
TEST(EmptyName, CreateFileMakesTheFileOfTheEmptyName) {
  const ProgramRun run("type 1\nkey Enter\nkey Enter\nwait 0.1\ntype q\nwait 0.5\ntype z\nwait 0.5\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.File(".SND"), MusicFile(".SND", {"262,  20"}));
}

TEST(EmptyName, PlayFileAndEditFileAskAgainForAMissingOne) {
  const std::string tune = MusicFile("TUNE.SND", {"440,  20"});
  for (const char* choice : {"2", "3"}) {
    const ProgramRun run({{"TUNE.SND", tune}}, std::string("type ") + choice +
                                                   "\nkey Enter\nkey Enter\nwait 0.1\nscreen ask.txt\ntype tune\n"
                                                   "key Enter\nwait 0.5\ntype s\nwait 0.5\n");
    const auto ask = run.Screen("ask.txt");
    EXPECT_EQ(ask[6], " File name to read from?") << choice;
    EXPECT_EQ(ask[7], " Bad File Name") << choice;
    EXPECT_EQ(run.status, 0) << choice;
    // The editor saves one blank after the comma, which shows that s reached it; Play File must
    // leave the two blanks as they were.
    EXPECT_EQ(run.File("TUNE.SND"), std::string(choice) == "2" ? tune : MusicFile("TUNE.SND", {"440, 20"})) << choice;
  }
}

// "SUB\" asks for the file ".SND" in the folder SUB.
TEST(EmptyName, ANameEndingInAFolderSeparatorNamesTheEmptyNameThere) {
  const std::string script = "type 2\nkey Enter\ntype SUB\\\nkey Enter\nwait 0.1\nscreen ask.txt\n";
  const ProgramRun missingFolder(script);
  EXPECT_EQ(missingFolder.status, 1);
  EXPECT_EQ(missingFolder.screen[1], "Error : 76");
  EXPECT_EQ(missingFolder.errors, "cantoplex: error 76: Path not found\n");

  // OTHER.SND is there just to make the folder exist, so that the file alone is missing and the
  // question is asked again.
  const ProgramRun missingFile({{"SUB/OTHER.SND", ""}}, script);
  EXPECT_EQ(missingFile.status, 0);
  ASSERT_FALSE(missingFile.Screen("ask.txt").empty());
  EXPECT_EQ(missingFile.Screen("ask.txt")[7], " Bad File Name");

  const ProgramRun found({{"SUB/.SND", MusicFile(".SND", {"523,  20"})}}, script + "wait 1\n");
  ASSERT_FALSE(found.Screen("ask.txt").empty());
  EXPECT_EQ(found.Screen("ask.txt")[6], " File:SUB\\.SND");
}

}  // namespace
}  // namespace cantoplex
