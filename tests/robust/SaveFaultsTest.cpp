// A full disk (ENOSPC) and a failing device (EIO) at every write and at the
// close of the two flows that write music files, Create File and the
// Editor's save, each replacing an existing file: the error reaches the
// program's error handler with its number (61 or 57), the program ends on
// the handler's text screen, and the old file is left whole, with no new
// file beside it.

#include <gtest/gtest.h>

#include <cerrno>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "console/FaultyFileSystem.h"
#include "console/TempFolder.h"
#include "robust/ProgramRig.h"

namespace cantoplex::testing {
namespace {

using Names = std::vector<std::string>;

constexpr int DiskFull = 61;
constexpr int DeviceIoError = 57;

struct SavingFlow {
  const char* name;
  std::string script;     // replaces TUNE.SND
  int oldNotes;           // in the TUNE.SND it replaces
  std::string firstNote;  // the first note line of the new file
  int newNotes;           // and the number of note lines in it
};

void PrintTo(const SavingFlow& flow, std::ostream* out) { *out << flow.name; }

std::string NoteKeys(int count) {
  constexpr std::string_view Keys = "qwertyu2356";
  std::string keys;
  for (int i = 0; i < count; ++i) keys += Keys[static_cast<std::size_t>(i) % Keys.size()];
  return keys;
}

// Create File records 200 notes over TUNE.SND: about 2 KB, written out in
// four pieces of 512 bytes and a last one at the close.
const SavingFlow CreateFile{"CreateFile", "type 1\nkey Enter\ntype TUNE\nkey Enter\ntype " + NoteKeys(200) + "z\n", 3,
                            "262,  20", 200};

// The Editor loads 750 notes, changes the first frequency and saves: about
// 7 KB in fourteen pieces.
const SavingFlow EditorSave{"EditorSave",
                            "type 3\nkey Enter\ntype TUNE\nkey Enter\nkey Enter\ntype 999\nkey Enter\ntype s\n", 750,
                            "999, 20", 750};

struct Fault {
  FileCall call;
  int succeeding;  // calls of that kind that work before it fails
  SystemError error;
  int expected;  // the error number the handler shows
};

class SaveFaultsTest : public ::testing::TestWithParam<SavingFlow> {
 protected:
  std::string OldFile() const { return CreatedMusicFile("TUNE.SND", GetParam().oldNotes); }

  // A fresh folder holding the old file.
  std::unique_ptr<TempFolder> FolderWithOldFile() const {
    auto folder = std::make_unique<TempFolder>();
    folder->Put("TUNE.SND", OldFile());
    return folder;
  }
};

TEST_P(SaveFaultsTest, WithoutFaultsTheFlowReplacesTheFile) {
  const auto folder = FolderWithOldFile();
  FaultyFileSystem fileSystem;
  ProgramRig rig(GetParam().script, fileSystem, folder->Path().string());
  EXPECT_EQ(rig.Run(), 0);
  EXPECT_EQ(rig.Mode(), 9);  // back at the main menu when the script ran out
  const std::string saved = folder->Bytes("TUNE.SND");
  constexpr int HeaderLines = 7;
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = saved.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(saved.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(HeaderLines + GetParam().newNotes));
  EXPECT_EQ(lines[0], "; This file was created with the");
  EXPECT_EQ(lines[6], "; File:TUNE.SND");
  EXPECT_EQ(lines[HeaderLines], GetParam().firstNote);
  EXPECT_EQ(folder->Bytes("TUNE.BAK"), OldFile());
  EXPECT_EQ(folder->Entries(), (Names{"TUNE.BAK", "TUNE.SND"}));
  EXPECT_GE(fileSystem.Calls(FileCall::Write), 5);
}

TEST_P(SaveFaultsTest, AnyFailingWriteOrCloseEndsOnTheErrorScreenAndKeepsTheOldFile) {
  // The calls a clean run makes, so that each can be made to fail in turn;
  // the close of the new file is the last Close, Sync and Rename of a run.
  FaultyFileSystem counting;
  {
    const auto folder = FolderWithOldFile();
    ProgramRig rig(GetParam().script, counting, folder->Path().string());
    ASSERT_EQ(rig.Run(), 0);
  }
  const int writes = counting.Calls(FileCall::Write);
  std::vector<Fault> faults;
  for (int write = 0; write < writes; ++write) {
    faults.push_back({FileCall::Write, write, ENOSPC, DiskFull});
    faults.push_back({FileCall::Write, write, EIO, DeviceIoError});
  }
  for (const FileCall call : {FileCall::Sync, FileCall::Close}) {
    faults.push_back({call, counting.Calls(call) - 1, ENOSPC, DiskFull});
    faults.push_back({call, counting.Calls(call) - 1, EIO, DeviceIoError});
  }
  faults.push_back({FileCall::Rename, counting.Calls(FileCall::Rename) - 1, EIO, DeviceIoError});
  faults.push_back({FileCall::CreateNew, 0, ENOSPC, DiskFull});

  int intact = 0;
  for (const Fault& fault : faults) {
    SCOPED_TRACE(::testing::Message() << "call " << static_cast<int>(fault.call) << " after " << fault.succeeding
                                      << ", errno " << fault.error);
    const auto folder = FolderWithOldFile();
    FaultyFileSystem fileSystem;
    fileSystem.Fail(fault.call, fault.error, fault.succeeding);
    ProgramRig rig(GetParam().script, fileSystem, folder->Path().string());
    EXPECT_EQ(rig.Run(), 1);
    EXPECT_EQ(rig.Mode(), 0);
    EXPECT_EQ(rig.Row(1), "Error : " + std::to_string(fault.expected));
    EXPECT_EQ(rig.Row(2), "Attempting to return to dos...");
    // The backup is made just before the swap; a failure after it leaves it
    // as a whole copy of the file, which is itself still as it was.
    const Names entries = folder->Entries();
    const bool backupWhole = entries == Names{"TUNE.SND"} ||
                             (entries == Names{"TUNE.BAK", "TUNE.SND"} && folder->Bytes("TUNE.BAK") == OldFile());
    const bool whole = folder->Bytes("TUNE.SND") == OldFile() && backupWhole;
    EXPECT_TRUE(whole) << "the old file was not left as it was";
    intact += whole;
  }
  RecordProperty("trials", static_cast<int>(faults.size()));
  RecordProperty("intact", intact);
  std::cout << GetParam().name << ": " << faults.size() << " faults (" << writes << " writes, the close), " << intact
            << " old files whole\n";
}

// The backup is made at the close, from the old file, after the new one is
// on the disk: a failure of any step of it ends on the error screen with
// the file and its earlier backup both as they were.
TEST_P(SaveFaultsTest, AFailingBackupLeavesTheFileAndItsBackupAsTheyWere) {
  const std::string olderBackup = "an older backup\r\n";
  FaultyFileSystem counting;
  {
    const auto folder = FolderWithOldFile();
    folder->Put("TUNE.BAK", olderBackup);
    ProgramRig rig(GetParam().script, counting, folder->Path().string());
    ASSERT_EQ(rig.Run(), 0);
  }
  // The backup is the last file read and the last one created, written and
  // synced; its swap is the last rename but the file's own.
  const auto last = [&](FileCall call) { return counting.Calls(call) - 1; };
  const Fault faults[] = {
      {FileCall::OpenForReading, last(FileCall::OpenForReading), EIO, DeviceIoError},
      {FileCall::Read, last(FileCall::Read), EIO, DeviceIoError},
      {FileCall::CreateNew, last(FileCall::CreateNew), ENOSPC, DiskFull},
      {FileCall::Write, last(FileCall::Write), ENOSPC, DiskFull},
      {FileCall::Sync, last(FileCall::Sync), EIO, DeviceIoError},
      {FileCall::Rename, last(FileCall::Rename) - 1, EIO, DeviceIoError},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(::testing::Message() << "call " << static_cast<int>(fault.call) << " after " << fault.succeeding);
    const auto folder = FolderWithOldFile();
    folder->Put("TUNE.BAK", olderBackup);
    FaultyFileSystem fileSystem;
    fileSystem.Fail(fault.call, fault.error, fault.succeeding);
    ProgramRig rig(GetParam().script, fileSystem, folder->Path().string());
    EXPECT_EQ(rig.Run(), 1);
    EXPECT_EQ(rig.Row(1), "Error : " + std::to_string(fault.expected));
    EXPECT_EQ(folder->Bytes("TUNE.SND"), OldFile());
    EXPECT_EQ(folder->Bytes("TUNE.BAK"), olderBackup);
    EXPECT_EQ(folder->Entries(), (Names{"TUNE.BAK", "TUNE.SND"}));
  }
}

INSTANTIATE_TEST_SUITE_P(WritingFlows, SaveFaultsTest, ::testing::Values(CreateFile, EditorSave),
                         [](const ::testing::TestParamInfo<SavingFlow>& info) { return info.param.name; });

}  // namespace
}  // namespace cantoplex::testing
