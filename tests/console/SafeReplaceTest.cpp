/*
 * Tests that replacing a file through a channel keeps the old contents until the new ones are
 * complete. The fixture puts one tune in a temporary folder, and the channels under test reach it
 * through a file system that can be told to fail a chosen call. A test arms a fault with Fail,
 * opens, writes and closes, then checks the error number and what is left in the folder. Heal must
 * come before a step that is meant to work.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "console/private/Channels.h"
#include "support/ErrorOf.h"
#include "console/FaultyFileSystem.h"
#include "console/TempFolder.h"

namespace cantoplex {
namespace {

using Names = std::vector<std::string>;

constexpr std::string_view OldContents = "; the old tune\r\n440,20\r\n";
constexpr int Lines = 13;  // of 100 bytes with the line end: written out at 6, 11 and the close
constexpr int AtClose = Lines + 1;

class SafeReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Put("TUNE.SND", OldContents); }

  // Writes the new tune; the error raised and the step that raised it
  // (1 to Lines for a line, AtClose for the close), or {0, 0}.
  std::pair<int, int> WriteNewTune() {
    channels_.Open("TUNE.SND", 1, FileMode::Output);
    for (int line = 1; line <= Lines; ++line) {
      if (const int error = ErrorOf([&] { channels_.WriteLine(1, std::string(98, 'n')); })) {
        return {error, line};
      }
    }
    // An error of 0 is still paired with AtClose, so a run without a fault gives {0, 14}.
    return {ErrorOf([&] { channels_.Close(1); }), AtClose};
  }

  // Compares the whole listing, so a leftover backup fails the check as well. It can hold only
  // while TUNE.SND is the one file in the folder.
  void ExpectOldFileUntouched() {
    EXPECT_EQ(folder_.Bytes("TUNE.SND"), OldContents);
    EXPECT_EQ(folder_.Entries(), Names{"TUNE.SND"});  // the new file is gone
  }

  // Declaration order matters: channels_ is built from the other two and must be destroyed before
  // them.
  TempFolder folder_;
  FaultyFileSystem fileSystem_;
  Channels channels_{fileSystem_, folder_.Path().string()};
};

TEST_F(SafeReplaceTest, AFailureAtAnyWriteOrAtTheCloseLeavesTheOldFileWhole) {
  const struct {
    FileCall call;
    int succeeding;
    SystemError error;
    ErrorNumber expected;
    int failingStep;
  } cases[] = {
      {FileCall::Write, 0, ENOSPC, ErrorNumber::DiskFull, 6},
      {FileCall::Write, 1, ENOSPC, ErrorNumber::DiskFull, 11},
      {FileCall::Write, 2, ENOSPC, ErrorNumber::DiskFull, AtClose},
      {FileCall::Write, 0, EDQUOT, ErrorNumber::DiskFull, 6},
      {FileCall::Write, 1, EIO, ErrorNumber::DeviceIoError, 11},
      {FileCall::Write, 2, EIO, ErrorNumber::DeviceIoError, AtClose},
      {FileCall::Write, 0, EFBIG, ErrorNumber::PathFileAccessError, 6},
      {FileCall::Write, 0, EAGAIN, ErrorNumber::PermissionDenied, 6},
      {FileCall::SetPermissions, 0, EPERM, ErrorNumber::PathFileAccessError, AtClose},
      {FileCall::Sync, 0, EIO, ErrorNumber::DeviceIoError, AtClose},
      {FileCall::Sync, 0, ENOSPC, ErrorNumber::DiskFull, AtClose},
      {FileCall::Close, 0, EIO, ErrorNumber::DeviceIoError, AtClose},
      {FileCall::Close, 0, EDQUOT, ErrorNumber::DiskFull, AtClose},
      {FileCall::Rename, 0, EIO, ErrorNumber::DeviceIoError, AtClose},
      {FileCall::Rename, 0, EROFS, ErrorNumber::PathFileAccessError, AtClose},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "call " << static_cast<int>(c.call) << " after " << c.succeeding << ", errno "
                                    << c.error);
    // The cases share one fixture, so each must leave the folder and channel 1 ready for the next.
    fileSystem_.Fail(c.call, c.error, c.succeeding);
    EXPECT_EQ(WriteNewTune(), std::make_pair(NumberOf(c.expected), c.failingStep));
    // Healed first, so that the probes that follow show the state of the channel and not the armed
    // fault.
    fileSystem_.Heal();
    // The channel was closed and freed before the error came.
    EXPECT_FALSE(channels_.IsOpen(1));
    EXPECT_EQ(ErrorOf([&] { channels_.WriteLine(1, "x"); }), NumberOf(ErrorNumber::BadFileNameOrNumber));
    EXPECT_EQ(ErrorOf([&] { channels_.Close(1); }), 0);
    ExpectOldFileUntouched();
  }
  EXPECT_EQ(WriteNewTune(), std::make_pair(0, AtClose));
  EXPECT_EQ(folder_.Bytes("TUNE.SND").size(), Lines * 100u);
}

TEST_F(SafeReplaceTest, AFailedNewFileLeavesNothingBehind) {
  // Seven bytes stay below the amount that causes the first write, so WriteLine passes and the
  // full disk shows only at Close.
  fileSystem_.Fail(FileCall::Write, ENOSPC);
  channels_.Open("NEW.SND", 2, FileMode::Output);
  channels_.WriteLine(2, "short");
  EXPECT_EQ(ErrorOf([&] { channels_.Close(2); }), NumberOf(ErrorNumber::DiskFull));
  ExpectOldFileUntouched();
}

TEST_F(SafeReplaceTest, OpenFailuresRaiseTheirNumbersAndLeaveTheChannelClosed) {
  // The number depends on the call as well as on errno: ENOENT is PathNotFound from CreateNew and
  // ListFolder but FileNotFound from OpenForReading.
  const struct {
    FileCall call;
    SystemError error;
    FileMode mode;
    ErrorNumber expected;
  } cases[] = {
      {FileCall::CreateNew, EMFILE, FileMode::Output, ErrorNumber::TooManyFiles},
      {FileCall::CreateNew, ENFILE, FileMode::Output, ErrorNumber::TooManyFiles},
      {FileCall::CreateNew, EACCES, FileMode::Output, ErrorNumber::PathFileAccessError},
      {FileCall::CreateNew, EROFS, FileMode::Output, ErrorNumber::PathFileAccessError},
      {FileCall::CreateNew, ENOENT, FileMode::Output, ErrorNumber::PathNotFound},
      {FileCall::CreateNew, ENOSPC, FileMode::Output, ErrorNumber::DiskFull},
      {FileCall::CreateNew, EIO, FileMode::Output, ErrorNumber::DeviceIoError},
      {FileCall::CreateNew, EEXIST, FileMode::Output, ErrorNumber::PathFileAccessError},
      {FileCall::CheckWritable, EACCES, FileMode::Output, ErrorNumber::PathFileAccessError},
      {FileCall::CheckWritable, EROFS, FileMode::Output, ErrorNumber::PathFileAccessError},
      {FileCall::CheckWritable, ETXTBSY, FileMode::Output, ErrorNumber::PermissionDenied},
      {FileCall::OpenForReading, ENOENT, FileMode::Input, ErrorNumber::FileNotFound},
      {FileCall::OpenForReading, EACCES, FileMode::Input, ErrorNumber::PathFileAccessError},
      {FileCall::OpenForReading, EPERM, FileMode::Input, ErrorNumber::PathFileAccessError},
      {FileCall::OpenForReading, EAGAIN, FileMode::Input, ErrorNumber::PermissionDenied},
      {FileCall::OpenForReading, EBUSY, FileMode::Input, ErrorNumber::PermissionDenied},
      {FileCall::OpenForReading, EMFILE, FileMode::Input, ErrorNumber::TooManyFiles},
      {FileCall::OpenForReading, EIO, FileMode::Input, ErrorNumber::DeviceIoError},
      {FileCall::OpenForReading, ENOMEDIUM, FileMode::Input, ErrorNumber::DiskNotReady},
      {FileCall::ListFolder, EIO, FileMode::Input, ErrorNumber::DeviceIoError},
      {FileCall::ListFolder, EACCES, FileMode::Output, ErrorNumber::PathFileAccessError},
      {FileCall::ListFolder, ENOENT, FileMode::Input, ErrorNumber::PathNotFound},
  };
  for (const auto& c : cases) {
    fileSystem_.Fail(c.call, c.error);
    EXPECT_EQ(ErrorOf([&] { channels_.Open("tune.snd", 1, c.mode); }), NumberOf(c.expected))
        << "call " << static_cast<int>(c.call) << ", errno " << c.error;
    fileSystem_.Heal();
    EXPECT_FALSE(channels_.IsOpen(1));
    ExpectOldFileUntouched();
  }
}

TEST_F(SafeReplaceTest, CloseAllClosesEveryChannelAndRaisesTheFirstFailure) {
  folder_.Put("OTHER.SND", OldContents);
  channels_.Open("NEW.SND", 1, FileMode::Output);
  channels_.Open("TUNE.SND", 2, FileMode::Output);
  channels_.Open("OTHER.SND", 3, FileMode::Output);
  for (const int channel : {1, 2, 3}) channels_.WriteLine(channel, "new");
  // One rename goes through and the later ones fail: NEW.SND is completed, while TUNE.SND and
  // OTHER.SND keep their old bytes. Channel 3 must be closed even though channel 2 failed before
  // it.
  fileSystem_.Fail(FileCall::Rename, EIO, 1);
  EXPECT_EQ(ErrorOf([&] { channels_.CloseAll(); }), NumberOf(ErrorNumber::DeviceIoError));
  EXPECT_EQ(channels_.FreeChannel(), 1);
  EXPECT_FALSE(channels_.IsOpen(3));
  EXPECT_EQ(folder_.Bytes("NEW.SND"), "new\r\n");
  EXPECT_EQ(folder_.Bytes("OTHER.SND"), OldContents);
  EXPECT_EQ(folder_.Bytes("TUNE.SND"), OldContents);
  EXPECT_EQ(folder_.Entries(), (Names{"NEW.SND", "OTHER.SND", "TUNE.SND"}));
  EXPECT_GE(fileSystem_.Calls(FileCall::SyncFolder), 1);  // the file completed is durable
}

TEST_F(SafeReplaceTest, AFailureAtTheEndOfTheProgramStillLeavesTheOldFileWhole) {
  {
    Channels channels(fileSystem_, folder_.Path().string());
    channels.Open("TUNE.SND", 1, FileMode::Output);
    channels.WriteLine(1, "new");
    // Armed just before the brace, where the destructor of the local Channels runs. An exception
    // leaving it would end the program, so the check is on the folder alone.
    fileSystem_.Fail(FileCall::Sync, EIO);
  }
  ExpectOldFileUntouched();
}

// The first swap made durable is the backup's; the second is the file's.
TEST_F(SafeReplaceTest, AFailedSwapOfTheFolderIsReportedAfterTheFileIsInPlace) {
  // The 1 lets the backup's folder sync pass and fails the file's. Unlike in the earlier tests,
  // the error comes with the new 1300 bytes already in TUNE.SND, and TUNE.BAK stays beside it.
  fileSystem_.Fail(FileCall::SyncFolder, EIO, 1);
  EXPECT_EQ(WriteNewTune(), std::make_pair(NumberOf(ErrorNumber::DeviceIoError), AtClose));
  EXPECT_EQ(folder_.Bytes("TUNE.SND").size(), Lines * 100u);
  EXPECT_EQ(folder_.Entries(), (Names{"TUNE.BAK", "TUNE.SND"}));
}

}  // namespace
}  // namespace cantoplex
