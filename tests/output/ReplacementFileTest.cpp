/*
 * Takes ReplacementFile through its steps in a real folder: Create names the target, Write gathers
 * the new bytes, and Commit puts them in the target's place. Without a successful Commit the
 * target must keep its old bytes. Most tests end by listing the folder, so that a leftover working
 * file would show up as an extra entry.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "console/TempFolder.h"
#include "support/FileSizeLimit.h"
#include "output/ReplacementFile.h"

namespace cantoplex {
namespace {

TEST(ReplacementFile, TheOldFileStaysWholeUntilTheNewOneIsCommitted) {
  TempFolder folder;
  folder.Put("tune.mid", "old");
  ::chmod(folder.File("tune.mid").c_str(), 0640);
  ReplacementFile file;
  ASSERT_TRUE(file.Create(folder.File("tune.mid"))) << file.Error();
  ASSERT_TRUE(file.Write("new "));
  ASSERT_TRUE(file.Write("bytes"));
  EXPECT_EQ(folder.Bytes("tune.mid"), "old");
  ASSERT_TRUE(file.Commit()) << file.Error();
  EXPECT_EQ(folder.Bytes("tune.mid"), "new bytes");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"tune.mid"});
  struct stat status {};
  ::stat(folder.File("tune.mid").c_str(), &status);
  // The mask keeps the permission bits and drops the file type that st_mode also carries.
  EXPECT_EQ(status.st_mode & 07777, 0640u);  // the old file's rights carry over
}

TEST(ReplacementFile, AReplacementNeverCommittedLeavesNothing) {
  TempFolder folder;
  folder.Put("kept.wav", "old");
  {
    // Neither Commit nor Abandon is called here, so the destructor at the end of the block has to
    // clean up.
    ReplacementFile file;
    ASSERT_TRUE(file.Create(folder.File("kept.wav")));
    ASSERT_TRUE(file.Write("half"));
  }
  ReplacementFile abandoned;
  ASSERT_TRUE(abandoned.Create(folder.File("new.wav")));
  // The object is still alive when the folder is listed below, so Abandon itself must have removed
  // the working file.
  abandoned.Abandon();
  EXPECT_EQ(folder.Bytes("kept.wav"), "old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"kept.wav"});
}

TEST(ReplacementFile, ThroughALinkTheFileItPointsToIsReplaced) {
  TempFolder folder;
  folder.MakeFolder("real");
  folder.Put("real/tune.mid", "old");
  // A relative link target is resolved from the link's own folder, not from the working directory.
  std::filesystem::create_symlink("real/tune.mid", folder.File("link.mid"));
  ReplacementFile file;
  ASSERT_TRUE(file.Create(folder.File("link.mid")));
  ASSERT_TRUE(file.Write("new"));
  ASSERT_TRUE(file.Commit());
  // Renaming the new file onto link.mid would put a plain file where the link was.
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("link.mid")));
  EXPECT_EQ(folder.Bytes("real/tune.mid"), "new");
}

TEST(ReplacementFile, WhatCannotBeReplacedIsRefusedInOneLineNamingIt) {
  TempFolder folder;
  folder.MakeFolder("folder.wav");
  struct Case {
    std::string target;
    std::string error;
  };
  const Case cases[] = {
      {folder.File("folder.wav"), folder.File("folder.wav") + ": is not a plain file"},
      {"/dev/null", "/dev/null: is not a plain file"},
      {folder.File("none/x.wav"), folder.File("none/x.wav") + ": No such file or directory"},
  };
  for (const Case& c : cases) {
    ReplacementFile file;
    EXPECT_FALSE(file.Create(c.target)) << c.target;
    EXPECT_EQ(file.Error(), c.error);
  }
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"folder.wav"});
}

TEST(ReplacementFile, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
  TempFolder folder;
  folder.Put("big.SND", "old");
  ReplacementFile file;
  ASSERT_TRUE(file.Create(folder.File("big.SND")));
  bool written = true;
  {
    const FileSizeLimit limit(1000);
    written = file.Write(std::string(5000, 'x'));
  }
  EXPECT_FALSE(written);
  EXPECT_NE(file.Error().find("big.SND: File too large"), std::string::npos) << file.Error();
  // The size limit is gone by now, so this fails because the earlier failure is remembered.
  // Otherwise a cut-off file could take the old one's place.
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(folder.Bytes("big.SND"), "old");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"big.SND"});
}

}  // namespace
}  // namespace cantoplex
