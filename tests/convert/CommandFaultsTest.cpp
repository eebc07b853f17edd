// A full disk or a failing device at any call that render and import make
// of the files: the command says so in one line and ends with status 1, the
// file it was to replace is as it was, and nothing is left beside it.

#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console/FaultyFileSystem.h"
#include "console/TempFolder.h"
#include "convert/Import.h"
#include "convert/Render.h"

namespace cantoplex {
namespace {

using Names = std::vector<std::string>;

constexpr std::string_view OldContents = "the old file";
constexpr std::string_view Tune = "; a tune\r\n440, 20\r\n32000, 10\r\n262, 50\r\n";

struct Command {
  const char* name;
  const char* output;
  std::function<int(const TempFolder&, FileSystem&)> run;
};

void PrintTo(const Command& command, std::ostream* out) { *out << command.name; }

int Render(const TempFolder& folder, const char* output, FileSystem& fileSystem) {
  return RenderMusicFile(folder.File("TUNE.SND"), folder.File(output), {}, fileSystem);
}

const Command Commands[] = {
    {"RenderWav", "out.wav", [](const TempFolder& f, FileSystem& s) { return Render(f, "out.wav", s); }},
    {"RenderFlac", "out.flac", [](const TempFolder& f, FileSystem& s) { return Render(f, "out.flac", s); }},
    {"RenderMidi", "out.mid", [](const TempFolder& f, FileSystem& s) { return Render(f, "out.mid", s); }},
    {"Import", "OUT.SND",
     [](const TempFolder& f, FileSystem& s) {
       return ImportMidiFile(f.File("tune.mid"), f.File("OUT.SND"), std::nullopt, s);
     }},
};

class CommandFaultsTest : public ::testing::TestWithParam<Command> {
 protected:
  void SetUp() override {
    folder_.Put("TUNE.SND", Tune);
    ASSERT_EQ(RenderMusicFile(folder_.File("TUNE.SND"), folder_.File("tune.mid")), 0);
  }

  // Runs the command over the old file; its status and what it said.
  std::pair<int, std::string> Run(FileSystem& fileSystem) {
    folder_.Put(GetParam().output, OldContents);
    std::filesystem::remove(folder_.Path() / "OUT.BAK");
    ::testing::internal::CaptureStderr();
    const int status = GetParam().run(folder_, fileSystem);
    return {status, ::testing::internal::GetCapturedStderr()};
  }

  Names Before() const {
    Names names{"TUNE.SND", "tune.mid", GetParam().output};
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder_;
};

TEST_P(CommandFaultsTest, AnyFailingCallIsOneLineAndLeavesTheOldFileAsItWas) {
  // A run without faults, to learn which calls the command makes and how often.
  FaultyFileSystem counting;
  ASSERT_EQ(Run(counting).first, 0);
  ASSERT_NE(folder_.Bytes(GetParam().output), OldContents);
  int failures = 0;
  for (std::size_t kind = 0; kind < FileCallCount; ++kind) {
    const auto call = static_cast<FileCall>(kind);
    const int calls = counting.Calls(call);
    // The first, a middle and the last call of each kind; a failing removal
    // only follows another failure.
    if (calls == 0 || call == FileCall::Remove) continue;
    for (const int succeeding : std::set<int>{0, calls / 2, calls - 1}) {
      for (const SystemError error : {ENOSPC, EIO}) {
        SCOPED_TRACE(::testing::Message() << "call " << kind << " after " << succeeding << ", errno " << error);
        FaultyFileSystem failing;
        failing.Fail(call, error, succeeding);
        const auto [status, said] = Run(failing);
        ++failures;
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(said.starts_with("cantoplex: ")) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // Import keeps the old file as OUT.BAK before it puts the new one in
        // place, so a backup may stand beside it: the old file, whole.
        Names after = folder_.Entries();
        if (std::erase(after, "OUT.BAK") > 0) {
          EXPECT_EQ(folder_.Bytes("OUT.BAK"), OldContents);
        }
        EXPECT_EQ(after, Before());
        // Only a failure of the last step, which makes the rename durable,
        // comes after the new file is in place; it is still reported.
        if (call != FileCall::SyncFolder) {
          EXPECT_EQ(folder_.Bytes(GetParam().output), OldContents);
        }
      }
    }
  }
  EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandFaultsTest, ::testing::ValuesIn(Commands),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cantoplex
