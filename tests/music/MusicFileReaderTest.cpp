/*
 * Runs MusicFileReader over small files in a scratch folder and compares the items it gives,
 * flattened to strings, with one list for each reader kind. The same bytes go through both kinds,
 * since they differ in what may start a note: the player takes a field that does not start with a
 * semicolon, the editor only one that starts with 1 to 9. Either kind then takes the next field as
 * the duration, so one stray field shifts the pairs after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "music/MusicFileReader.h"
#include "shell/ShellRig.h"

namespace cantoplex {
namespace {

using testing::ShellRig;
using testing::WriteWholeFile;

// Every item the reader gives for the file, up to End: "C:" a comment,
// "N:" a note with its two fields, "S:" a skipped field.
std::vector<std::string> Items(std::string_view bytes, MusicReaderKind kind) {
  ShellRig rig("");
  WriteWholeFile(rig.folder.File("TUNE.SND"), bytes);
  std::vector<std::string> items;
  rig.Run([&] {
    rig.console.OpenFile("TUNE.SND", 2, FileMode::Input);
    MusicFileReader reader(rig.console, 2, kind);
    // A reader that never reports End would loop for ever; after 100 items the list gets "(no
    // end)", which no case expects.
    for (int guard = 0; guard < 100; ++guard) {
      const MusicItem item = reader.Next();
      switch (item.kind) {
        // Returns from the lambda only, past the "(no end)" mark, and Items still hands back the
        // list.
        case MusicItemKind::End: return;
        case MusicItemKind::Comment: items.push_back("C:" + item.field); break;
        case MusicItemKind::Note: items.push_back("N:" + item.field + "|" + item.durationField); break;
        case MusicItemKind::Skipped: items.push_back("S:" + item.field); break;
      }
    }
    items.push_back("(no end)");
  });
  return items;
}

using ItemList = std::vector<std::string>;

// None of these lines holds a comma, so each reads as a single field.
const std::string Header =
    "; This file was created with the\r\n;\r\n; CANTOPLEX V0.01 - MUSIC FILE CREATOR\r\n; By:Brasswig\r\n"
    "; (C) Copyright 1991 Brasswig Inc.\r\n;\r\n; File:TUNE.SND\r\n";

// The last field of a file comes out only as the duration of a note. With the blank line the
// player sees 440, 20, an empty field, 262, 20, 330, 20: it pairs 440 with 20, the empty field
// with 262 and 20 with 330, and the final 20 has no partner and is dropped. With the leading zero
// the editor skips 0440, pairs 20 with 262 and drops the 30.
TEST(MusicFileReader, DividesFilesIntoCommentsNotesAndSkippedFields) {
  const struct {
    const char* name;
    std::string bytes;
    ItemList player;
    ItemList editor;
  } cases[] = {
      {"empty file", "", {}, {}},
      {"header only: its last line stands alone and is dropped",
       Header,
       {"C:; This file was created with the", "C:;", "C:; CANTOPLEX V0.01 - MUSIC FILE CREATOR", "C:; By:Brasswig",
        "C:; (C) Copyright 1991 Brasswig Inc.", "C:;"},
       {"S:; This file was created with the", "S:;", "S:; CANTOPLEX V0.01 - MUSIC FILE CREATOR", "S:; By:Brasswig",
        "S:; (C) Copyright 1991 Brasswig Inc.", "S:;"}},
      {"lines of both writers read alike",
       "262,  20\r\n32000, 20\r\n294,  0\r\n",
       {"N:262|20", "N:32000|20", "N:294|0"},
       {"N:262|20", "N:32000|20", "N:294|0"}},
      {"a comma ends a comment; the rest pairs with the next line",
       "; first, second\r\n;\r\n440, 20\r\n",
       {"C:; first", "N:second|;", "N:440|20"},
       {"S:; first", "S:second", "S:;", "N:440|20"}},
      {"the part after a comma is a note for the editor when it starts with 1 to 9",
       "; (C), 1991 X\r\n;\r\n440, 20\r\n",
       {"C:; (C)", "N:1991 X|;", "N:440|20"},
       {"S:; (C)", "N:1991 X|;", "N:440|20"}},
      {"a blank line puts the player out of step; the editor skips it",
       "440, 20\r\n\r\n262, 20\r\n330, 20\r\n",
       {"N:440|20", "N:|262", "N:20|330"},
       {"N:440|20", "S:", "N:262|20", "N:330|20"}},
      {"a leading zero: a note for the player, skipped by the editor",
       "0440, 20\r\n262, 30\r\n",
       {"N:0440|20", "N:262|30"},
       {"S:0440", "N:20|262"}},
      {"a lone last number is dropped", "440, 20\r\n262\r\n", {"N:440|20"}, {"N:440|20"}},
      {"a last comment is dropped; earlier ones are not",
       "; tune\r\n440, 20\r\n; end\r\n",
       {"C:; tune", "N:440|20"},
       {"S:; tune", "N:440|20"}},
      // Blanks after the last field hold no field: the file ends there.
      {"blanks after the last line", "440, 20\r\n   ", {"N:440|20"}, {"N:440|20"}},
      {"blanks where the duration should be", "262, 20\r\n440,   ", {"N:262|20"}, {"N:262|20"}},
      {"blanks after a comment",
       "; x\r\n440, 20\r\n; y,  ",
       {"C:; x", "N:440|20", "C:; y"},
       {"S:; x", "N:440|20", "S:; y"}},
      {"no line end after the last line", "440, 20\r\n262, 20", {"N:440|20", "N:262|20"}, {"N:440|20", "N:262|20"}},
      {"a note may span lines: pairs go by position only",
       "440\r\n20\r\n262, 20, 99\r\n",
       {"N:440|20", "N:262|20"},
       {"N:440|20", "N:262|20"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Items(c.bytes, MusicReaderKind::Player), c.player) << c.name;
    EXPECT_EQ(Items(c.bytes, MusicReaderKind::Editor), c.editor) << c.name;
  }
}

}  // namespace
}  // namespace cantoplex
