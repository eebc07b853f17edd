/*
 * Renders tunes to MIDI and checks that pitches, moments and comments survive, that importing the
 * result gives the same music file back, and that a failed render changes nothing on disk. Two
 * tests first record a tune through a scripted run of the program and work in that run's folder;
 * the other two write their tunes by hand. The MIDI files are read back through mido, and expected
 * moments are built by adding up timer periods, not by adding rounded lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "convert/Render.h"
#include "flows/FlowFiles.h"
#include "support/OtherTools.h"
#include "support/ProgramRun.h"
#include "support/ToneLog.h"

namespace cantoplex {
namespace {

using namespace cantoplex::testing;

// One period is 2048 counts of the 1193180 Hz timer, about 1.716 ms.
constexpr double PeriodMs = 2048.0 * 1000.0 / 1193180.0;

// The inner division is between integers, as the timer takes a whole count: 880 Hz gives 1355,
// which sounds at 880.58 Hz. The frequency must not be 0.
double TimerPitchOf(int frequencyHz) { return 1193180.0 / (1193180 / frequencyHz); }

// The note lines of a tune recorded in Create File: three octaves, three
// lengths, rests between notes.
const std::string RecordingScript =
    "type 1\nkey Enter\ntype tune\nkey Enter\ntype qwe\nwait 1\n" + Repeat("key F4\nwait 0.05\n", 5) +
    "type prt\nwait 1\nkey F2\nwait 0.3\ntype yu\nwait 1\nkey F1\nwait 0.1\nkey F1\nwait 0.3\ntype 23p\nwait 1\n" +
    Repeat("key F3\nwait 0.05\n", 10) + "type 5q\nwait 1\ntype z\nwait 0.5\n";

// Lines of 32000 are the rests. Five presses of F4 lengthen the notes from 20 to 25, and ten of F3
// shorten them to 15.
const std::string RecordedTune =
    MusicFile("TUNE.SND", {"262,  20", "294,  20", "330,  20", "32000,  25", "349,  25", "392,  25", "880,  25",
                           "988,  25", "139,  25", "156,  25", "32000,  25", "185,  15", "131,  15"});

// The command runs during construction, so its status and errors can be checked on the next line;
// file names in the arguments are relative to the folder.
struct Command : CommandRun {
  Command(const TempFolder& folder, const std::string& arguments) : CommandRun(RunCommand(folder, arguments)) {}
};

TEST(MidiRender, ATuneFromCreateFileComesBackFromMidiUnchanged) {
  ProgramRun recording(RecordingScript);
  // Checked first, so that a recording gone wrong is not taken for a fault of the round trip.
  ASSERT_EQ(recording.File("TUNE.SND"), RecordedTune);
  const TempFolder& folder = recording.folder;
  const Command render(folder, "render TUNE.SND tune.mid");
  ASSERT_EQ(render.status, 0) << render.errors;
  // The import needs a folder of its own: written beside the source, it would share the name
  // TUNE.SND and the last comparison could pass on the untouched original.
  folder.MakeFolder("back");
  const Command import(folder, "import tune.mid back/TUNE.SND");
  ASSERT_EQ(import.status, 0) << import.errors;
  EXPECT_EQ(import.errors, "");
  EXPECT_EQ(folder.Bytes("back/TUNE.SND"), RecordedTune);
}

TEST(MidiRender, OneSquareLeadWithEveryToneAtItsTimerPitchAndMoment) {
  ProgramRun recording(RecordingScript);
  const TempFolder& folder = recording.folder;
  ASSERT_EQ(RenderMusicFile(folder.File("TUNE.SND"), folder.File("tune.mid")), 0);
  const std::vector<MidoMessage> messages = ReadWithMido(folder, folder.File("tune.mid"));
  ASSERT_FALSE(messages.empty());

  // The set-up: General MIDI's square lead (program 81, 80 counted from
  // 0), and a bend range of 2 semitones through registered parameter 0.
  std::vector<std::string> setUp;
  for (const MidoMessage& m : messages) {
    // Stopping at the first note means the set-up counts only if it comes before any sound.
    if (m.type == "note_on") break;
    if (m.type == "program_change") setUp.push_back("program " + std::to_string(m.Field("program")));
    if (m.type == "control_change") {
      setUp.push_back(std::to_string(m.Field("control")) + "=" + std::to_string(m.Field("value")));
    }
  }
  // The order matters: 101 and 100 select the parameter, 6 and 38 set it to 2 semitones and 0
  // cents, and 127 in both deselects it, so later data entry cannot alter the range.
  EXPECT_EQ(setUp, (std::vector<std::string>{"program 80", "101=0", "100=0", "6=2", "38=0", "101=127", "100=127"}));

  // The tones Create File sounded, rests left out, each where the periods
  // before it put it, to the nearest millisecond.
  struct Expected {
    int frequencyHz;
    double startMs;
    double endMs;
  };
  std::vector<Expected> expected;
  long periods = 0;
  for (const LoggedTone& tone : ParseToneLog(recording.tones)) {
    if (tone.frequencyHz != 32000) {
      expected.push_back(
          {tone.frequencyHz, std::round(periods * PeriodMs), std::round((periods + tone.periods) * PeriodMs)});
    }
    // Rests advance the clock too, or the tones after them would be expected too early.
    periods += tone.periods;
  }
  // Thirteen recorded lines less two rests.
  ASSERT_EQ(expected.size(), 11u);

  // A bend stays in force until the next one, so it is carried from message to message.
  int bend = 0;
  std::size_t next = 0;
  for (const MidoMessage& m : messages) {
    if (m.type == "pitchwheel") bend = m.Field("pitch");
    if (m.type == "note_on") {
      ASSERT_LT(next, expected.size());
      // A full bend of 8192 is 2 semitones, hence 4096 to a semitone, and key 69 is 440 Hz: key 69
      // with a bend of 4096 is heard as key 70, about 466.16 Hz.
      const double heardHz = 440.0 * std::pow(2.0, (m.Field("note") + bend / 4096.0 - 69) / 12);
      // The difference is in cents, hundredths of a semitone.
      EXPECT_LT(std::abs(1200 * std::log2(heardHz / TimerPitchOf(expected[next].frequencyHz))), 1.0) << next;
      EXPECT_NEAR(m.seconds * 1000, expected[next].startMs, 1e-3) << next;
      EXPECT_EQ(m.Field("channel"), 0);
    }
    // The index moves on at the note's end, so where two tones touch, the off must precede the
    // next on; otherwise the new note would be compared with the old tone.
    if (m.type == "note_off") {
      EXPECT_NEAR(m.seconds * 1000, expected[next].endMs, 1e-3) << next;
      ++next;
    }
  }
  EXPECT_EQ(next, expected.size());
}

TEST(MidiRender, ALongTuneKeepsEveryMomentToTheMillisecondAndItsComments) {
  TempFolder folder;
  // 20 hundredths sound for 120 timer periods (205.95 ms) and 7 for 42
  // (72.09 ms): lengths rounded one by one would drift by 45 ms over the tune.
  std::string tune = "; the start\r\n";
  for (int i = 0; i < 3000; ++i) {
    tune += i % 2 == 0 ? "262, 20\r\n" : "294, 7\r\n";
    // Counting from 0, i = 499 is note 500, so comments follow notes 500, 1000 and so on up to
    // 3000.
    if (i % 500 == 499) tune += "; after note " + std::to_string(i + 1) + "\r\n";
  }
  folder.Put("LONG.SND", tune);
  ASSERT_EQ(RenderMusicFile(folder.File("LONG.SND"), folder.File("long.mid")), 0);
  const std::vector<MidoMessage> messages = ReadWithMido(folder, folder.File("long.mid"));
  int notes = 0;
  long periods = 0;
  std::vector<std::string> texts;
  // Starts before any possible moment, so the first note passes only if a text has been read at
  // time 0.
  double lastTextSeconds = -1;
  for (const MidoMessage& m : messages) {
    if (m.type == "text") {
      texts.push_back(m.text);
      lastTextSeconds = m.seconds;
    }
    if (m.type != "note_on") continue;
    ASSERT_NEAR(m.seconds * 1000, std::round(periods * PeriodMs), 1e-3) << notes;
    // A comment stands where the note after it begins.
    if (notes % 500 == 0) {
      EXPECT_EQ(lastTextSeconds, m.seconds) << notes;
    }
    // The two lengths alternate as written above; 1500 pairs of 162 periods end the track at
    // period 243000, about 417.09 s.
    periods += notes % 2 == 0 ? 120 : 42;
    ++notes;
  }
  EXPECT_EQ(notes, 3000);
  std::vector<std::string> comments = {"; the start"};
  for (int i = 500; i < 3000; i += 500) comments.push_back("; after note " + std::to_string(i));
  // The last comment is the file's last field, which Play File never shows.
  EXPECT_EQ(texts, comments);
  EXPECT_NEAR(messages.back().seconds * 1000, std::round(periods * PeriodMs), 1e-3);  // the end of the track
}

TEST(MidiRender, AFailedRenderLeavesTheOldFileAlone) {
  TempFolder folder;
  // The first note is valid, so the failure comes at the second one.
  folder.Put("LOW.SND", "440, 20\r\n30, 20\r\n");
  folder.Put("old.mid", "the old file");
  const Command run(folder, "render LOW.SND old.mid");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "cantoplex: LOW.SND: note 2 cannot be sounded: Illegal function call\n");
  EXPECT_EQ(folder.Bytes("old.mid"), "the old file");
  // The list is exact, so a partly written file left behind would fail here; command.err comes
  // from running the command.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"LOW.SND", "command.err", "old.mid"}));
}

}  // namespace
}  // namespace cantoplex
