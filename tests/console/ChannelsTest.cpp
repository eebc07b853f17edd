/*
 * Tests Channels, which ties numbered channels to files, on real files in a temporary folder. An
 * opened output channel collects lines, and its file takes the name when the channel is closed;
 * the file it replaces stays as a .BAK. Failures are compared as numbers: ErrorOf runs a step and
 * gives the number it raised, with 0 for none. FaultyFileSystem serves here as a recorder, of the
 * sizes of writes and the count of folder syncs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/private/Channels.h"
#include "support/ErrorOf.h"
#include "console/FaultyFileSystem.h"
#include "console/TempFolder.h"

namespace cantoplex {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class ChannelsTest : public ::testing::Test {
 protected:
  TempFolder folder_;
  FaultyFileSystem fileSystem_;
  // Declared last because it is built from the other two. It is therefore destroyed first, and
  // since its end completes files left open, the folder must still be there.
  Channels channels_{fileSystem_, folder_.Path().string()};
};

TEST_F(ChannelsTest, OpenChecksInItsOrderAndLeavesTheChannelClosed) {
  folder_.Put("TUNE.SND", "x");
  folder_.MakeFolder("MUSIC");
  // Channel 3 stays open through the whole table, for the rows that need a channel or a file in
  // use.
  channels_.Open("TUNE.SND", 3, FileMode::Input);
  // Rows with two faults fix the order of the checks: the channel's range comes before the name
  // (A+B.SND on 0), the name before a channel in use (A+B.SND on 3), and that before a missing
  // file (MISSING.SND on 3).
  const struct {
    std::string_view name;
    int channel;
    FileMode mode;
    ErrorNumber expected;
  } cases[] = {
      {"TUNE.SND", 0, FileMode::Input, ErrorNumber::BadFileNameOrNumber},
      {"TUNE.SND", 256, FileMode::Output, ErrorNumber::BadFileNameOrNumber},
      {"TUNE.SND", -1, FileMode::Input, ErrorNumber::BadFileNameOrNumber},
      {"", 1, FileMode::Input, ErrorNumber::BadFileNameOrNumber},
      {"A+B.SND", 0, FileMode::Input, ErrorNumber::BadFileNameOrNumber},
      {"A+B.SND", 1, FileMode::Input, ErrorNumber::BadFileName},  // not 53
      {"A+B.SND", 3, FileMode::Input, ErrorNumber::BadFileName},  // before the channel check
      {"MISSING.SND", 3, FileMode::Input, ErrorNumber::FileAlreadyOpen},
      {"MISSING.SND", 1, FileMode::Input, ErrorNumber::FileNotFound},
      {"NOWHERE\\TUNE.SND", 1, FileMode::Input, ErrorNumber::PathNotFound},
      {"NOWHERE\\TUNE.SND", 1, FileMode::Output, ErrorNumber::PathNotFound},
      {"..\\TUNE.SND", 1, FileMode::Output, ErrorNumber::PathNotFound},
      {"MUSIC", 1, FileMode::Input, ErrorNumber::PathFileAccessError},
      {"MUSIC", 1, FileMode::Output, ErrorNumber::PathFileAccessError},
      {"C:", 1, FileMode::Output, ErrorNumber::PathFileAccessError},
      {"tune.snd", 1, FileMode::Output, ErrorNumber::FileAlreadyOpen},  // open on 3
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { channels_.Open(c.name, c.channel, c.mode); }), NumberOf(c.expected))
        << c.name << " on " << c.channel;
    EXPECT_FALSE(channels_.IsOpen(1)) << c.name;
  }
  // Channel 1 is still the lowest free one, so no refused open has claimed it.
  EXPECT_EQ(channels_.FreeChannel(), 1);
  EXPECT_EQ(folder_.Entries(), (Names{"MUSIC", "TUNE.SND"}));  // no file left behind
}

// An empty answer to a file-name question becomes ".SND"; a name that ends
// in a folder separator becomes one in that folder. Both are names like any
// other: missing for reading, made by writing.
TEST_F(ChannelsTest, ANameWithNothingBeforeItsExtensionIsAnOrdinaryName) {
  folder_.MakeFolder("SUB");
  const struct {
    std::string_view name;
    FileMode mode;
    ErrorNumber expected;
  } refused[] = {
      {".SND", FileMode::Input, ErrorNumber::FileNotFound},
      {"SUB\\.SND", FileMode::Input, ErrorNumber::FileNotFound},
      {"NOSUB\\.SND", FileMode::Input, ErrorNumber::PathNotFound},
      {"NOSUB\\.SND", FileMode::Output, ErrorNumber::PathNotFound},
      {"...", FileMode::Output, ErrorNumber::BadFileName},  // nothing left once cut
  };
  for (const auto& c : refused) {
    EXPECT_EQ(ErrorOf([&] { channels_.Open(c.name, 1, c.mode); }), NumberOf(c.expected)) << c.name;
  }
  // The last two names lead to the same file: either separator and either case will do. The third
  // pass therefore replaces what the second wrote, and SUB/.SND ends up holding the third
  // spelling.
  for (const std::string_view name : {".SND", "SUB\\.SND", "sub/.snd"}) {
    channels_.Open(name, 1, FileMode::Output);
    channels_.WriteLine(1, name);
    channels_.Close(1);
    channels_.Open(name, 1, FileMode::Input);
    EXPECT_EQ(channels_.ReadField(1), name) << name;
    channels_.Close(1);
  }
  EXPECT_EQ(folder_.Entries(), (Names{".SND", "SUB"}));
  EXPECT_EQ(folder_.Bytes("SUB/.SND"), "sub/.snd\r\n");
}

// A file open on any channel cannot be opened for output on another, whether it is being written
// or read. The reverse is allowed: a later test reads the old contents while the new ones are
// written. The check must see through spelling, as C:\NEW.SND and new.snd are one file.
TEST_F(ChannelsTest, AFileBeingWrittenIsOpenNowhereElse) {
  channels_.Open("new.snd", 1, FileMode::Output);
  EXPECT_EQ(ErrorOf([&] { channels_.Open("C:\\NEW.SND", 2, FileMode::Output); }),
            NumberOf(ErrorNumber::FileAlreadyOpen));
  folder_.Put("OLD.SND", "x");
  channels_.Open("old.snd", 2, FileMode::Input);
  EXPECT_EQ(ErrorOf([&] { channels_.Open("OLD.SND", 3, FileMode::Output); }), NumberOf(ErrorNumber::FileAlreadyOpen));
  EXPECT_FALSE(channels_.IsOpen(3));
}

// Comparing names would miss this one; the link has to be followed, or the output would replace
// the file that channel 1 is reading.
TEST_F(ChannelsTest, ALinkToAFileBeingReadIsTheSameFile) {
  folder_.Put("REAL.SND", "x");
  fs::create_symlink("REAL.SND", folder_.Path() / "LINK.SND");
  channels_.Open("REAL.SND", 1, FileMode::Input);
  EXPECT_EQ(ErrorOf([&] { channels_.Open("LINK.SND", 2, FileMode::Output); }), NumberOf(ErrorNumber::FileAlreadyOpen));
}

TEST_F(ChannelsTest, OutputReplacesAnExistingFileWithExactlyWhatWasWritten) {
  // The old file is far longer than the five bytes that replace it, so any part of it left behind
  // would show.
  folder_.Put("TUNE.SND", std::string(3000, 'o'));
  channels_.Open("tune.snd", 1, FileMode::Output);
  channels_.WriteLine(1, "abc");
  channels_.Close(1);
  EXPECT_EQ(folder_.Bytes("TUNE.SND"), "abc\r\n");
  EXPECT_EQ(folder_.Bytes("TUNE.BAK"), std::string(3000, 'o'));  // the file it replaced, kept
  EXPECT_EQ(folder_.Entries(), (Names{"TUNE.BAK", "TUNE.SND"}));
}

TEST_F(ChannelsTest, LinesAreWrittenUnchangedAcrossTheHoldingBack) {
  // The line of 1300 characters is longer than two pieces of 512, so it has to be split, and
  // pieces end in the middle of lines.
  const std::string lines[] = {"",
                               "; \"quoted\", commas, \t tabs",
                               "\x82\xff\x1a\0 bytes",
                               std::string(1300, 'L'),
                               "512",
                               std::string(509, 'e')};
  channels_.Open("new.snd", 7, FileMode::Output);
  std::string expected;
  for (const std::string& line : lines) {
    channels_.WriteLine(7, line);
    expected += line + "\r\n";
  }
  channels_.Close(7);
  EXPECT_EQ(folder_.Bytes("NEW.SND"), expected);  // made in capitals
  // The bytes leave in pieces of 512 and the rest at the close.
  std::vector<std::size_t> pieces(expected.size() / 512, 512);
  // The lines leave a remainder, which is the last, shorter piece. A change that made the total a
  // multiple of 512 would put a piece of 0 bytes in this list.
  pieces.push_back(expected.size() % 512);
  EXPECT_EQ(fileSystem_.WriteSizes(), pieces);
}

TEST_F(ChannelsTest, TheOldFileStaysWholeWhileTheChannelIsOpen) {
  folder_.Put("TUNE.SND", "old\r\n");
  channels_.Open("TUNE.SND", 1, FileMode::Output);
  // 40 lines of 100 characters and a line end make 4080 bytes: seven pieces of 512 leave before
  // the close and 496 bytes wait for it. The next check makes sure that something was really
  // written while the old file stood unchanged.
  for (int i = 0; i < 40; ++i) channels_.WriteLine(1, std::string(100, 'n'));
  EXPECT_GT(fileSystem_.WriteSizes().size(), 0u);
  EXPECT_EQ(folder_.Bytes("TUNE.SND"), "old\r\n");
  // Other channels still read the old contents.
  channels_.Open("TUNE.SND", 2, FileMode::Input);
  EXPECT_EQ(channels_.ReadField(2), "old");
  // Channel 2 is still open for reading here, and that does not stop the replacement.
  channels_.Close(1);
  EXPECT_EQ(folder_.Bytes("TUNE.SND").size(), 40u * 102u);
}

TEST_F(ChannelsTest, TheReplacementKeepsTheRightsOfTheFileItReplaces) {
  folder_.Put("TUNE.SND", "old");
  // Rights that differ from the 0644 a new file gets under the common mask 022, so that keeping
  // them can be told from making the file afresh.
  fs::permissions(folder_.Path() / "TUNE.SND", fs::perms(0640));
  channels_.Open("TUNE.SND", 1, FileMode::Output);
  channels_.Close(1);
  EXPECT_EQ(fs::status(folder_.Path() / "TUNE.SND").permissions(), fs::perms(0640));
}

TEST_F(ChannelsTest, ANewFileGetsTheUsualRights) {
  // The mask can be read only by setting another, so the old one is put back at once. With a mask
  // of 022 the file gets 0644.
  const mode_t mask = ::umask(022);
  ::umask(mask);
  channels_.Open("NEW.SND", 1, FileMode::Output);
  channels_.Close(1);
  EXPECT_EQ(fs::status(folder_.Path() / "NEW.SND").permissions(), fs::perms(0666 & ~mask));
}

TEST_F(ChannelsTest, WritingThroughALinkReplacesTheFileItPointsTo) {
  folder_.MakeFolder("STORE");
  folder_.Put("STORE/REAL.SND", "old");
  fs::create_symlink("STORE/REAL.SND", folder_.Path() / "LINK.SND");
  channels_.Open("link.snd", 1, FileMode::Output);
  channels_.WriteLine(1, "new");
  channels_.Close(1);
  // Moving the new file onto the link's own name would turn the link into a plain file and leave
  // STORE/REAL.SND with its old contents.
  EXPECT_TRUE(fs::is_symlink(folder_.Path() / "LINK.SND"));
  EXPECT_EQ(folder_.Bytes("STORE/REAL.SND"), "new\r\n");
}

TEST_F(ChannelsTest, AReadOnlyFileOrFolderIsRefusedAtTheOpen) {
  folder_.Put("LOCKED.SND", "old");
  fs::permissions(folder_.Path() / "LOCKED.SND", fs::perms(0444));
  folder_.MakeFolder("SHUT");
  folder_.Put("SHUT/TUNE.SND", "old");
  // Done after TUNE.SND is put there, since the folder then takes no new files.
  fs::permissions(folder_.Path() / "SHUT", fs::perms(0555));
  // Three separate reasons: a read-only file in a writable folder, a file in a read-only folder,
  // and a new name in such a folder. The first needs a look at the file's own rights, because on
  // POSIX systems renaming over a file asks only for rights to the folder.
  for (const std::string_view name : {"LOCKED.SND", "SHUT\\TUNE.SND", "SHUT\\NEW.SND"}) {
    EXPECT_EQ(ErrorOf([&] { channels_.Open(name, 1, FileMode::Output); }), NumberOf(ErrorNumber::PathFileAccessError))
        << name;
    EXPECT_FALSE(channels_.IsOpen(1));
  }
  EXPECT_EQ(folder_.Bytes("LOCKED.SND"), "old");
  EXPECT_EQ(folder_.Bytes("SHUT/TUNE.SND"), "old");
  EXPECT_EQ(folder_.Entries("SHUT"), (Names{"TUNE.SND"}));
  channels_.Open("LOCKED.SND", 1, FileMode::Input);  // reading is still allowed
  EXPECT_EQ(channels_.ReadField(1), "old");
}

// What a file replaces, and so what its backup keeps, is what stands under
// its name when it is closed: a file that arrived while it was written (from
// another program, or another tab of the page) is kept as NAME.BAK, and one
// that arrived read-only is refused and left as it came.
TEST_F(ChannelsTest, AFileThatTakesTheNameWhileTheNewOneIsWrittenIsKeptAsTheBackup) {
  // The rows share one folder, so the entries of the second include what the first left behind.
  const struct {
    const char* name;
    fs::perms arrivedRights;
    int error;
    Names entries;
  } cases[] = {
      {"ARRIVED", fs::perms(0644), 0, {"ARRIVED.BAK", "ARRIVED.SND"}},
      {"LOCKED",
       fs::perms(0444),
       NumberOf(ErrorNumber::PathFileAccessError),
       {"ARRIVED.BAK", "ARRIVED.SND", "LOCKED.SND"}},
  };
  for (const auto& c : cases) {
    const std::string file = std::string(c.name) + ".SND";
    channels_.Open(file, 1, FileMode::Output);
    channels_.WriteLine(1, "new");
    // Nothing stood under the name at the open, so the backup and the refusal both depend on a
    // look at the folder during the close.
    folder_.Put(file, "arrived");
    fs::permissions(folder_.Path() / file, c.arrivedRights);
    EXPECT_EQ(ErrorOf([&] { channels_.Close(1); }), c.error) << c.name;
    EXPECT_EQ(folder_.Bytes(file), c.error == 0 ? "new\r\n" : "arrived") << c.name;
    // The refused close leaves neither a LOCKED.BAK nor an unfinished file.
    EXPECT_EQ(folder_.Entries(), c.entries) << c.name;
  }
  EXPECT_EQ(folder_.Bytes("ARRIVED.BAK"), "arrived");
  EXPECT_EQ(fs::status(folder_.Path() / "ARRIVED.SND").permissions(), fs::perms(0644));
}

TEST_F(ChannelsTest, ChannelsInTheWrongStateRaiseTheirNumbers) {
  folder_.Put("IN.SND", "x");
  channels_.Open("IN.SND", 1, FileMode::Input);
  channels_.Open("OUT.SND", 2, FileMode::Output);
  // Channel 1 reads, channel 2 writes and 3 is closed. Numbers out of range, such as 0 and 999,
  // raise the same error as a closed channel; an open channel used the wrong way raises
  // BadFileMode.
  const struct {
    const char* what;
    std::function<void()> step;
    ErrorNumber expected;
  } cases[] = {
      {"write, not open", [&] { channels_.WriteLine(3, "x"); }, ErrorNumber::BadFileNameOrNumber},
      {"write, 0", [&] { channels_.WriteLine(0, "x"); }, ErrorNumber::BadFileNameOrNumber},
      {"write, input", [&] { channels_.WriteLine(1, "x"); }, ErrorNumber::BadFileMode},
      {"read, not open", [&] { channels_.ReadField(3); }, ErrorNumber::BadFileNameOrNumber},
      {"read, 999", [&] { channels_.ReadField(999); }, ErrorNumber::BadFileNameOrNumber},
      {"read, output", [&] { channels_.ReadField(2); }, ErrorNumber::BadFileMode},
      {"end, not open", [&] { channels_.AtEndOfFile(3); }, ErrorNumber::BadFileNameOrNumber},
      {"end, output", [&] { channels_.AtEndOfFile(2); }, ErrorNumber::BadFileMode},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.step), NumberOf(c.expected)) << c.what;
  EXPECT_TRUE(channels_.IsOpen(1));
  EXPECT_TRUE(channels_.IsOpen(2));
}

TEST_F(ChannelsTest, ClosingANumberThatIsNotOpenDoesNothing) {
  folder_.Put("IN.SND", "x");
  channels_.Open("IN.SND", 1, FileMode::Input);
  // 2 and 255 are valid but closed; the others are outside the range, so Close must cope with them
  // without raising an error.
  for (const int channel : {-5, 0, 2, 255, 256}) channels_.Close(channel);
  EXPECT_TRUE(channels_.IsOpen(1));
  channels_.Close(1);
  channels_.Close(1);
  EXPECT_FALSE(channels_.IsOpen(1));
}

TEST_F(ChannelsTest, FreeChannelGivesTheLowestClosedNumber) {
  folder_.Put("IN.SND", "x");
  EXPECT_EQ(channels_.FreeChannel(), 1);
  channels_.Open("IN.SND", 1, FileMode::Input);
  EXPECT_EQ(channels_.FreeChannel(), 2);
  channels_.Open("IN.SND", 3, FileMode::Input);
  EXPECT_EQ(channels_.FreeChannel(), 2);
  // Fills the gaps, passing over 1 and 3 because opening a channel in use is an error. One file
  // can be read on every channel at once.
  for (int channel = 2; channel <= Channels::MaxChannel; ++channel) {
    if (!channels_.IsOpen(channel)) channels_.Open("IN.SND", channel, FileMode::Input);
  }
  EXPECT_EQ(ErrorOf([&] { channels_.FreeChannel(); }), NumberOf(ErrorNumber::TooManyFiles));
  channels_.Close(200);
  EXPECT_EQ(channels_.FreeChannel(), 200);
}

TEST_F(ChannelsTest, CloseAllFinishesEveryChannelEachSyncedWithItsFolder) {
  channels_.Open("A.SND", 1, FileMode::Output);
  channels_.Open("B.SND", 255, FileMode::Output);
  channels_.WriteLine(1, "a");
  channels_.WriteLine(255, "b");
  channels_.CloseAll();
  EXPECT_FALSE(channels_.IsOpen(1));
  EXPECT_FALSE(channels_.IsOpen(255));
  EXPECT_EQ(folder_.Bytes("A.SND"), "a\r\n");
  EXPECT_EQ(folder_.Bytes("B.SND"), "b\r\n");
  // One sync for each file closed, even though both lie in the same folder. A rename is sure to
  // survive a crash only once its folder is synced.
  EXPECT_EQ(fileSystem_.Calls(FileCall::SyncFolder), 2);
  channels_.CloseAll();  // with nothing open it has nothing to sync
  EXPECT_EQ(fileSystem_.Calls(FileCall::SyncFolder), 2);
}

TEST(ChannelsEnd, TheEndOfTheProgramCompletesFilesLeftOpen) {
  TempFolder folder;
  folder.Put("TUNE.SND", "old");
  FaultyFileSystem fileSystem;
  {
    // The inner scope ends with no Close, so the destructor has to finish both files. Each holds
    // just 5 bytes, far less than a piece of 512, so without that last write they would be lost.
    Channels channels(fileSystem, folder.Path().string());
    channels.Open("TUNE.SND", 1, FileMode::Output);
    channels.Open("NEW.SND", 2, FileMode::Output);
    channels.WriteLine(1, "one");
    channels.WriteLine(2, "two");
  }
  EXPECT_EQ(folder.Bytes("TUNE.SND"), "one\r\n");
  EXPECT_EQ(folder.Bytes("NEW.SND"), "two\r\n");
  EXPECT_EQ(folder.Bytes("TUNE.BAK"), "old");
  EXPECT_EQ(folder.Entries(), (Names{"NEW.SND", "TUNE.BAK", "TUNE.SND"}));
}

TEST(ChannelsStart, AnyStartFolderIsTheDriveRoot) {
  TempFolder folder;
  folder.MakeFolder("HOME");
  folder.Put("TOP.SND", "top");
  folder.Put("HOME/TUNE.SND", "tune");
  FaultyFileSystem fileSystem;
  Channels channels(fileSystem, (folder.Path() / "HOME").string());
  channels.Open("C:\\TUNE.SND", 1, FileMode::Input);
  EXPECT_EQ(channels.ReadField(1), "tune");
  // TOP.SND does exist one folder up, so a path that climbed above the start folder would open it
  // instead of failing.
  EXPECT_EQ(ErrorOf([&] { channels.Open("\\..\\TOP.SND", 2, FileMode::Input); }), NumberOf(ErrorNumber::PathNotFound));
}

}  // namespace
}  // namespace cantoplex
