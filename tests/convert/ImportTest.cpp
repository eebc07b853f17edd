#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "convert/MidoTunes.h"
#include "flows/FlowFiles.h"
#include "support/ProgramRun.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// Track 2, the melody: a chord, a gap, a note with a higher one laid over
// it, a long gap, and two notes beyond the note table (C1 at 33 Hz is
// below what a tone can sound, G8 above the table). Track 3, on a second
// channel: a lower line that sounds in the gaps, and a percussion note
// (channel 10) above everything that is no pitch at all.
const std::string Song = MidoPrelude + R"(
track(f, [on(0, 60), on(0, 64), on(0, 67), off(240, 60), off(240, 64), quiet(240, 67),
          on(480, 69), on(720, 72), off(840, 72), off(960, 69),
          on(1440, 24), off(1680, 24), on(1680, 115), off(1920, 115)], 2160)
track(f, [on(0, 48, 1), off(480, 48, 1), on(960, 48, 1), off(1200, 48, 1),
          on(0, 81, 9), off(2160, 81, 9)], 1200)
f.save('song.mid')
)";

TEST(Import, AllTracksGiveTheHighestNoteAtEachMomentWithGapsAsRests) {
  TempFolder folder;
  ASSERT_EQ(RunPython(folder, Song), "");
  const Import all(folder, "song.mid song.snd");
  ASSERT_EQ(all.status, 0) << all.errors;
  // Each line ends as near its moment as whole hundredths put it, after
  // what the lines before sound: here the 0.3 s notes and gaps are 29
  // hundredths (174 timer periods, 0.2987 s) and the 0.15 s notes 15, and
  // the track's end leaves a rest.
  EXPECT_EQ(folder.Bytes("song.snd"),
            MusicFile("SONG.SND", {"392,  29", "131,  29", "440,  29", "523,  15", "440,  15", "131,  29", "32000,  29",
                                   "65,  29", "3136,  29", "32000,  29"}));
  EXPECT_EQ(all.errors,
            "cantoplex: song.mid: the percussion channel (10) was left out\n"
            "cantoplex: song.mid: notes out of the note table's reach, moved by octaves into it: 2\n");
}

TEST(Import, OneTrackLeavesTheOthersOut) {
  TempFolder folder;
  ASSERT_EQ(RunPython(folder, Song), "");
  const Import melody(folder, "song.mid Melody.SND --track 2");
  ASSERT_EQ(melody.status, 0) << melody.errors;
  // The gap of 0.6 s after the overlapping notes is 58 hundredths.
  EXPECT_EQ(folder.Bytes("Melody.SND"),
            MusicFile("MELODY.SND", {"392,  29", "32000,  29", "440,  29", "523,  15", "440,  15", "32000,  58",
                                     "65,  29", "3136,  29", "32000,  29"}));
  EXPECT_EQ(melody.errors, "cantoplex: song.mid: notes out of the note table's reach, moved by octaves into it: 2\n");
}

TEST(Import, MoreNotesThanTheEditorHoldsAreWrittenWithAWarning) {
  TempFolder folder;
  ASSERT_EQ(RunPython(folder, MidoPrelude + R"(
track(f, [e for i in range(800) for e in (on(i * 40, 60 + i % 12), off(i * 40 + 40, 60 + i % 12))], 32000)
f.save('long.mid')
)"),
            "");
  const Import run(folder, "long.mid LONG.SND");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, "cantoplex: LONG.SND: written whole with 800 notes; Edit File edits at most 750\n");
  const std::string text = folder.Bytes("LONG.SND");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7 + 800);
}

// An import over a music file keeps the old one as NAME.BAK, as Create File
// does: one generation, found whatever the case of its name.
TEST(Import, ReplacingAMusicFileKeepsTheOldOneAsItsBackup) {
  TempFolder folder;
  ASSERT_EQ(RunPython(folder, Song), "");
  folder.Put("OLD.SND", "the old tune\r\n");
  ASSERT_EQ(Import(folder, "song.mid OLD.SND").status, 0);
  const std::string first = folder.Bytes("OLD.SND");
  EXPECT_EQ(folder.Bytes("OLD.BAK"), "the old tune\r\n");
  ASSERT_EQ(Import(folder, "song.mid OLD.SND --track 2").status, 0);
  EXPECT_EQ(folder.Bytes("OLD.BAK"), first);

  folder.Put("low.snd", "a tune\r\n");
  folder.Put("low.bak", "its backup\r\n");
  ASSERT_EQ(Import(folder, "song.mid LOW.SND").status, 0);
  EXPECT_EQ(folder.Bytes("low.bak"), "a tune\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder.File("LOW.BAK")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("song.bak")));  // a new file has no backup
}

// The file is written under the name Play File opens when the given name
// is typed: cut to eight characters before the extension, in capitals, with
// ".SND"; one line says so when that is not the name given.
TEST(Import, TheFileIsWrittenUnderTheNameTheProgramFindsWhenItIsTyped) {
  TempFolder folder;
  ASSERT_EQ(RunPython(folder, Song), "");
  const struct {
    const char* given;
    const char* written;  // empty when the given name is the one written
  } cases[] = {
      {"test-c-major-scale.SND", "TEST-C-M.SND"},
      {"melody", "MELODY.SND"},
      {"tune.mid.snd", "TUNE.SND"},
      {"Short.snd", ""},
  };
  for (const auto& c : cases) {
    const Import run(folder, std::string("song.mid ") + c.given + " --track 2");
    const std::string written = *c.written ? c.written : c.given;
    ASSERT_EQ(run.status, 0) << c.given << run.errors;
    const std::string said = *c.written ? "cantoplex: " + std::string(c.given) + ": written as " + written +
                                              ", the name the program finds when it is typed\n"
                                        : "";
    EXPECT_EQ(run.errors,
              said + "cantoplex: song.mid: notes out of the note table's reach, moved by octaves into it: 2\n")
        << c.given;
    const std::string text = folder.Bytes(written);
    EXPECT_NE(text.find("; File:" + std::string(*c.written ? c.written : "SHORT.SND") + "\r\n"), std::string::npos)
        << c.given;
  }
  // Play File finds the long name's file when the long name is typed.
  const ProgramRun play({{"TEST-C-M.SND", folder.Bytes("TEST-C-M.SND")}},
                        "type 2\nkey Enter\ntype test-c-major-scale\nkey Enter\nwait 10\n");
  EXPECT_EQ(play.status, 0) << play.errors;
  EXPECT_TRUE(play.tones.starts_with("0.000000 392 ")) << play.tones;
}

// Every way an import can fail: one line, status 1, and the music file
// that was there before is still there as it was, with nothing beside it.
TEST(Import, BadInputIsOneLineAndLeavesTheOldFileAlone) {
  TempFolder folder;
  ASSERT_EQ(RunPython(folder, Song + R"(
g = mido.MidiFile(type=1, ticks_per_beat=480)
track(g, [(0, mido.MetaMessage('set_tempo', tempo=600000))], 480)
g.save('silent.mid')
h = mido.MidiFile(type=0, ticks_per_beat=480)
track(h, [on(0, 38, 9), off(240, 38, 9)], 240)
h.save('drums.mid')
open('truncated.mid', 'wb').write(open('song.mid', 'rb').read()[:60])
)"),
            "");
  folder.Put("text.mid", "262,  20\r\n");
  // The second track's events run off its end.
  folder.Put("damaged.mid", std::string("MThd\0\0\0\6\0\0\0\1\1\xe0MTrk\0\0\0\3\0\x90\x3c", 25));
  folder.Put("huge.mid", std::string("MThd\0\0\0\6\0\0\0\1\1\xe0", 14) + std::string(16u << 20, '\0'));
  folder.MakeFolder("folder.SND");
  struct Case {
    const char* arguments;
    const char* error;
  };
  const Case cases[] = {
      {"text.mid OLD.SND", "text.mid: is not a MIDI file"},
      {"truncated.mid OLD.SND", "truncated.mid: is truncated"},
      {"huge.mid OLD.SND", "huge.mid: is too big for a MIDI file (over 16 MB)"},
      {"damaged.mid OLD.SND", "damaged.mid: is damaged: its events cannot be read"},
      {"silent.mid OLD.SND", "silent.mid: has no notes"},
      {"drums.mid OLD.SND", "drums.mid: has no notes outside the percussion channel"},
      {"song.mid OLD.SND --track 4", "song.mid: has no track 4 (its tracks are 1 to 3)"},
      {"song.mid OLD.SND --track 1", "song.mid: track 1 has no notes"},
      {"none.mid OLD.SND", "none.mid: No such file or directory"},
      {"song.mid no/such/folder/NEW.SND", "no/such/folder/NEW.SND: No such file or directory"},
      {"song.mid folder.SND", "folder.SND: is not a plain file"},
  };
  for (const Case& c : cases) {
    folder.Put("OLD.SND", "the old tune\r\n");
    const Import run(folder, c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments;
    EXPECT_EQ(run.errors, "cantoplex: " + std::string(c.error) + "\n") << c.arguments;
    EXPECT_EQ(folder.Bytes("OLD.SND"), "the old tune\r\n") << c.arguments;
    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{"OLD.SND", "damaged.mid", "drums.mid", "folder.SND", "huge.mid", "import.err",
                                        "python.err", "python.out", "script.py", "silent.mid", "song.mid", "text.mid",
                                        "truncated.mid"}))
        << c.arguments;
  }
}

}  // namespace
}  // namespace cantoplex
