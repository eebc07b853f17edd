// Every file the program writes outside its menus refuses a read-only
// target, as Create File does, for an ordinary user: one line naming the
// file, status 1, and the file as it was. The commands run as an ordinary
// user here, since the superuser may write a read-only file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ConsoleRig.h"
#include "support/RunCommand.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;
namespace fs = std::filesystem;

constexpr uid_t OrdinaryUser = 65534;  // nobody
constexpr std::string_view OldContents = "the old file";

// The program in the folder, as an ordinary user even when the tests run as
// the superuser.
CommandRun RunAsOrdinaryUser(const TempFolder& folder, const std::string& arguments) {
  const std::string as = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  return RunCommand(folder, arguments, "errors.err", as);
}

TEST(ReadOnlyTargets, EveryWriterRefusesAReadOnlyFileAndLeavesItAsItWas) {
  const struct {
    const char* target;
    const char* arguments;
    const char* said;  // before the file's name
  } cases[] = {
      {"out.wav", "render TUNE.SND out.wav", ""},
      {"out.ogg", "render TUNE.SND out.ogg", ""},
      {"out.mid", "render TUNE.SND out.mid", ""},
      {"OLD.SND", "import tune.mid OLD.SND", ""},
      {"end.png", "--script script.txt --screen end.png", ""},
      {"end.txt", "--script script.txt --screen end.txt", ""},
      {"run.wav", "--script script.txt --wav run.wav", "cannot write the sound file "},
      {"tones.log", "--script script.txt --tones tones.log", "cannot write the tone log "},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    folder.Put("TUNE.SND", "440, 20\r\n");
    folder.Put("script.txt", "type 2\nkey Enter\ntype TUNE\nkey Enter\nwait 1\n");
    ASSERT_EQ(RunCommand(folder, "render TUNE.SND tune.mid").status, 0);
    std::filesystem::remove(folder.File("command.err"));
    folder.Put(c.target, OldContents);
    fs::permissions(folder.Path() / c.target, fs::perms(0444));
    if (::geteuid() == 0) {
      for (const auto& entry : fs::directory_iterator(folder.Path())) {
        ASSERT_EQ(::chown(entry.path().c_str(), OrdinaryUser, OrdinaryUser), 0);
      }
      ASSERT_EQ(::chown(folder.Path().c_str(), OrdinaryUser, OrdinaryUser), 0);
    }
    const std::vector<std::string> before = folder.Entries();
    const CommandRun run = RunAsOrdinaryUser(folder, c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(run.errors, "cantoplex: " + std::string(c.said) + std::string(c.target) + ": Permission denied\n")
        << c.arguments;
    EXPECT_EQ(folder.Bytes(c.target), OldContents) << c.arguments;
    std::vector<std::string> after = folder.Entries();
    std::erase(after, "errors.err");
    EXPECT_EQ(after, before) << c.arguments;
  }
}

}  // namespace
}  // namespace cantoplex
