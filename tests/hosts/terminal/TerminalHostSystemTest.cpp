// The terminal host run as a person would run it: in a terminal (a tmux
// pane), typed into and read back from the outside.

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sstream>

#include "flows/FlowFiles.h"
#include "hosts/shared/ContrastColours.h"
#include "support/SampleAnalysis.h"
#include "support/ProgramRun.h"
#include "hosts/terminal/TmuxSession.h"

namespace cantoplex {
namespace {

using testing::Quoted;
using testing::ReadWholeFile;
using testing::TempFolder;
using testing::TmuxSession;

// Runs the program in the terminal and says afterwards how it ended and
// whether the terminal's settings are back as they were.
std::string ProgramCommand(const std::string& environment = "", const std::string& options = "") {
  const std::string program =
      "echo $$ > program.pid; exec " + environment + Quoted(CANTOPLEX_BINARY) + " --terminal" + options;
  return "before=$(stty -g); sh -c " + Quoted(program) +
         "; status=$?; if [ \"$(stty -g)\" = \"$before\" ]; then t=restored; else t=changed; fi;"
         " echo \"ended: status $status, terminal $t\"; sleep 600";
}

constexpr char EndedInOrder[] = "ended: status 0, terminal restored";

// The process id ProgramCommand wrote, without its line end.
std::string ProgramPid(const TempFolder& folder) {
  std::string pid = ReadWholeFile(folder.File("program.pid"));
  while (!pid.empty() && (pid.back() == '\n' || pid.back() == '\r')) pid.pop_back();
  return pid;
}

class TerminalHostSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }

  std::unique_ptr<TmuxSession> Start(const std::string& command, int columns = 100, int rows = 30) {
    auto session = std::make_unique<TmuxSession>(folder.Path(), command, columns, rows);
    EXPECT_TRUE(session->Started());
    return session;
  }

  // From the main menu into Create File, recording into the named file.
  static bool StartRecording(TmuxSession& tmux, const std::string& name) {
    tmux.Type("1");
    tmux.Send("Enter");
    if (!tmux.WaitFor("File name to write to")) return false;
    tmux.Type(name);
    tmux.Send("Enter");
    return tmux.WaitFor("Awaiting input");
  }

  TempFolder folder;
};

TEST_F(TerminalHostSystemTest, RecordsATuneFromTheKeyboard) {
  auto tmux = Start(ProgramCommand());
  ASSERT_TRUE(tmux->WaitFor("Choice?"));
  // In colour: blue text on the light grey background, and the banner's
  // rule as half blocks.
  const std::string coloured = tmux->Capture(true);
  EXPECT_NE(coloured.find("38;2;0;0;170"), std::string::npos);
  EXPECT_NE(coloured.find("48;2;170;170;170"), std::string::npos);
  EXPECT_NE(tmux->Capture().find("\u2580\u2580\u2580"), std::string::npos);

  ASSERT_TRUE(StartRecording(*tmux, "tune"));
  tmux->Type("qwe");
  ASSERT_TRUE(tmux->WaitFor("Note: 4"));
  tmux->Send("F2");
  tmux->Type("rt");
  ASSERT_TRUE(tmux->WaitFor("Octave: 5"));
  ASSERT_TRUE(tmux->WaitFor("Note: 6"));
  tmux->Type("z");
  ASSERT_TRUE(tmux->WaitFor("1) Create File"));

  const std::string screen = tmux->Capture();
  for (const char* text : {"Cantoplex V0.01 - Music File Creator", "1) Create File", "2) Play File", "3) Edit File",
                           "4) Quit to DOS", "Choice?", "Octave: 5     Duration: 20 /100 sec", "Note: 6"}) {
    EXPECT_NE(screen.find(text), std::string::npos) << text << "\n" << screen;
  }

  const std::string file = ReadWholeFile(folder.File("TUNE.SND"));
  EXPECT_TRUE(file.ends_with("262,  20\r\n294,  20\r\n330,  20\r\n698,  20\r\n784,  20\r\n")) << file;
  // The same keys through the script host make the same file.
  const testing::ProgramRun scripted("type 1\nkey Enter\ntype tune\nkey Enter\ntype qwe\nwait 2\nkey F2\ntype rtz\n");
  EXPECT_EQ(file, scripted.File("TUNE.SND"));

  tmux->Type("4");
  tmux->Send("Enter");
  EXPECT_TRUE(tmux->WaitFor(EndedInOrder)) << tmux->Capture();
  EXPECT_EQ(tmux->Capture().find("Choice?"), std::string::npos);  // the program's screen is gone
}

TEST_F(TerminalHostSystemTest, NotesSoundThroughTheAudioDevice) {
  // SDL's disk driver plays into a file, at the pace of a real device.
  const std::string audio = folder.File("audio.raw");
  auto tmux = Start(ProgramCommand("env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + Quoted(audio) + " "));
  ASSERT_TRUE(tmux->WaitFor("Choice?"));
  ASSERT_TRUE(StartRecording(*tmux, "sound"));
  tmux->Type("qwe");
  ASSERT_TRUE(tmux->WaitFor("Note: 4"));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));  // until the last note has sounded
  tmux->Type("z");
  ASSERT_TRUE(tmux->WaitFor("1) Create File"));
  tmux->Type("4");
  tmux->Send("Enter");
  ASSERT_TRUE(tmux->WaitFor(EndedInOrder)) << tmux->Capture();

  // Three notes of 20 hundredths (120 timer periods each), one after the
  // other without a gap.
  const auto samples = ReadRawSamples(audio);
  const auto runs = SoundRuns(samples);
  ASSERT_FALSE(runs.empty());
  const std::size_t note = static_cast<std::size_t>(PeriodsToSamples(120));
  EXPECT_NEAR(static_cast<double>(runs.front().end - runs.front().start), 3.0 * note, 0.01 * note);
  const double expected[] = {262.0, 294.0, 330.0};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t start = runs.front().start + i * note;
    EXPECT_NEAR(PitchHz(samples, start, start + note), expected[i], 4.0) << "note " << i + 1;
  }
}

// One end signal ends the program as Quit does: status 0, the terminal as
// it was, and the file being recorded closed with every note in it.
TEST_F(TerminalHostSystemTest, EndsInOrderOnASignal) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    TempFolder own;
    TmuxSession tmux(own.Path(), ProgramCommand());
    ASSERT_TRUE(tmux.WaitFor("Choice?"));
    ASSERT_TRUE(StartRecording(tmux, "cut"));
    tmux.Type("qw");
    ASSERT_TRUE(tmux.WaitFor("Note: 3"));
    const std::string pid = ProgramPid(own);
    ASSERT_FALSE(pid.empty());
    ASSERT_TRUE(testing::RunCommand("kill -" + std::to_string(signal) + " " + pid).ok);
    EXPECT_TRUE(tmux.WaitFor(EndedInOrder)) << tmux.Capture();
    EXPECT_TRUE(ReadWholeFile(own.File("CUT.SND")).ends_with("; File:CUT.SND\r\n262,  20\r\n294,  20\r\n"));
  }
}

// A second end signal while the program is still ending ends it at once,
// by that signal, and the terminal is put back as it was all the same.
TEST_F(TerminalHostSystemTest, ASecondSignalEndsAtOnceWithTheTerminalRestored) {
  const struct {
    int first;
    int second;
  } pairs[] = {{SIGINT, SIGTERM}, {SIGTERM, SIGHUP}, {SIGHUP, SIGINT}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(strsignal(pair.first)) + ", then " + strsignal(pair.second));
    TempFolder own;
    TmuxSession tmux(own.Path(), ProgramCommand());
    ASSERT_TRUE(tmux.WaitFor("Choice?"));
    ASSERT_TRUE(StartRecording(tmux, "cut"));
    const std::string pid = ProgramPid(own);
    ASSERT_FALSE(pid.empty());
    // Stopped, the program takes both signals as soon as it goes on, before
    // the first can have ended it in order.
    ASSERT_TRUE(testing::RunCommand("kill -STOP " + pid + " && kill -" + std::to_string(pair.first) + " " + pid +
                                    " && kill -" + std::to_string(pair.second) + " " + pid + " && kill -CONT " + pid)
                    .ok);
    ASSERT_TRUE(tmux.WaitFor("terminal restored")) << tmux.Capture();
    const std::string screen = tmux.Capture();
    const auto endedBy = [&](int signal) {
      return screen.find("ended: status " + std::to_string(128 + signal) + ", terminal restored") != std::string::npos;
    };
    EXPECT_TRUE(endedBy(pair.first) || endedBy(pair.second)) << screen;
  }
}

// Ctrl-C typed at a prompt stops the program as Ctrl-Break does, and
// Ctrl+backslash stands in for Ctrl-Break everywhere: both reach the program
// as keys, not as signals.
TEST_F(TerminalHostSystemTest, BreakKeysStopTheProgramThroughItsAbort) {
  const struct {
    const char* key;
    bool recording;
  } cases[] = {{"C-c", false}, {"C-\\", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    TempFolder own;
    TmuxSession tmux(own.Path(), ProgramCommand());
    ASSERT_TRUE(tmux.WaitFor("Choice?"));
    if (c.recording) {
      ASSERT_TRUE(StartRecording(tmux, "stop"));
    }
    tmux.Send(c.key);
    ASSERT_TRUE(tmux.WaitFor("Hit any key to return to system")) << tmux.Capture();
    EXPECT_NE(tmux.Capture().find("*Break*"), std::string::npos);
    // A key typed during the short pause after the message is not the one
    // awaited.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    tmux.Type("x");
    EXPECT_TRUE(tmux.WaitFor(EndedInOrder)) << tmux.Capture();
  }
}

// Where a text first shows in a screen's lines: row and column from 0.
std::optional<std::pair<int, int>> PlaceOf(const std::string& screen, const std::string& text) {
  std::istringstream lines(screen);
  std::string line;
  for (int row = 0; std::getline(lines, line); ++row) {
    if (const auto at = line.find(text); at != std::string::npos) return std::pair(row, static_cast<int>(at));
  }
  return std::nullopt;
}

// The row under the edit screen's heading holds the selected note, from the
// heading's first column on (less the blank before it); wherever the
// picture stands in the terminal.
std::string SelectedNote(TmuxSession& tmux) {
  const std::string screen = tmux.Capture();
  const auto heading = PlaceOf(screen, "Frequency");
  if (!heading) return {};
  std::istringstream lines(screen);
  std::string line;
  for (int row = 0; row <= heading->first + 1; ++row) std::getline(lines, line);
  const auto from = static_cast<std::size_t>(std::max(heading->second - 1, 0));
  return from < line.size() ? line.substr(from) : std::string();
}

TEST_F(TerminalHostSystemTest, KeypadKeysAreToldApartOnceTheTerminalSendsThem) {
  testing::WriteWholeFile(folder.File("TUNE.SND"),
                          testing::MusicFile("TUNE.SND", {"262,  20", "294,  20", "330,  20"}));
  auto tmux = Start(ProgramCommand());
  ASSERT_TRUE(tmux->WaitFor("Choice?"));
  tmux->Type("3");
  tmux->Send("Enter");
  ASSERT_TRUE(tmux->WaitFor("File to Edit"));
  tmux->Type("tune");
  tmux->Send("Enter");
  ASSERT_TRUE(tmux->WaitFor("Frequency"));
  const auto selects = [&](const char* key, const char* note) {
    tmux->Send(key);
    for (int tries = 0; tries < 100 && SelectedNote(*tmux).find(note) != 1; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return SelectedNote(*tmux);
  };
  // Until the terminal has sent a keypad code, the arrows stand in for the
  // keypad's cursor keys.
  EXPECT_EQ(selects("Down", "294").substr(0, 4), " 294");
  EXPECT_EQ(selects("KP2", "330").substr(0, 4), " 330");
  // From then on the separate keys are the separate keys again.
  EXPECT_EQ(selects("Up", "294").substr(0, 4), " 330");
  EXPECT_EQ(selects("KP8", "294").substr(0, 4), " 294");
}

TEST_F(TerminalHostSystemTest, ASmallTerminalSaysSoUntilItIsEnlarged) {
  auto tmux = Start(ProgramCommand(), 70, 20);
  ASSERT_TRUE(tmux->WaitFor("The terminal is too small."));
  EXPECT_NE(tmux->Capture().find("it has 70 and 20"), std::string::npos);
  tmux->Resize(100, 30);
  EXPECT_TRUE(tmux->WaitFor("Choice?"));
  EXPECT_EQ(tmux->Capture().find("too small"), std::string::npos);
}

TEST_F(TerminalHostSystemTest, CtrlZStopsTheProgramAndFgBringsItBack) {
  auto tmux = Start("PS1='$ ' bash --norc --noprofile -i");
  ASSERT_TRUE(tmux->WaitFor("$"));
  tmux->Type(Quoted(CANTOPLEX_BINARY) + " --terminal");
  tmux->Send("Enter");
  ASSERT_TRUE(tmux->WaitFor("Choice?"));
  tmux->Send("C-z");
  ASSERT_TRUE(tmux->WaitFor("Stopped")) << tmux->Capture();
  EXPECT_EQ(tmux->Capture().find("Choice?"), std::string::npos);
  tmux->Type("fg");
  tmux->Send("Enter");
  ASSERT_TRUE(tmux->WaitFor("Choice?")) << tmux->Capture();
  tmux->Type("4");
  tmux->Send("Enter");
  ASSERT_TRUE(tmux->WaitForNo("Choice?"));
  tmux->Type("echo \"status $?\"");
  tmux->Send("Enter");
  EXPECT_TRUE(tmux->WaitFor("status 0")) << tmux->Capture();
}

// In a terminal larger than the picture, the picture stands in the middle:
// the menu's question moves by half of what the terminal has to spare.
TEST_F(TerminalHostSystemTest, ThePictureIsCentredInALargerTerminal) {
  const testing::ProgramRun scripted("", "menu.txt");
  const auto inPicture = PlaceOf(scripted.File("menu.txt"), "Choice?");
  ASSERT_TRUE(inPicture) << scripted.File("menu.txt");
  const struct {
    int columns;
    int rows;
  } sizes[] = {{80, 25}, {100, 30}, {81, 28}, {133, 25}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.columns) + "x" + std::to_string(size.rows));
    TempFolder own;
    TmuxSession tmux(own.Path(), ProgramCommand(), size.columns, size.rows);
    ASSERT_TRUE(tmux.WaitFor("Choice?"));
    const auto shown = PlaceOf(tmux.Capture(), "Choice?");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->first, inPicture->first + (size.rows - 25) / 2);
    EXPECT_EQ(shown->second, inPicture->second + (size.columns - 80) / 2);
    // Larger again, the picture moves to the new middle.
    tmux.Resize(size.columns + 20, size.rows + 6);
    const auto moved = [&] {
      const auto place = PlaceOf(tmux.Capture(), "Choice?");
      return place && *place == std::pair(shown->first + 3, shown->second + 10);
    };
    for (int tries = 0; tries < 100 && !moved(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(moved()) << tmux.Capture();
  }
}

// The Linux console and a VT100 have no alternate screen to give back what
// they showed before: the picture is cleared at the end, not left behind
// the shell's prompt.
TEST_F(TerminalHostSystemTest, ATerminalWithoutAnAlternateScreenIsLeftClean) {
  for (const char* term : {"linux", "vt100"}) {
    SCOPED_TRACE(term);
    TempFolder own;
    TmuxSession tmux(own.Path(), ProgramCommand(std::string("env TERM=") + term + " "));
    ASSERT_TRUE(tmux.WaitFor("Choice?"));
    tmux.Type("4");
    tmux.Send("Enter");
    ASSERT_TRUE(tmux.WaitFor(EndedInOrder)) << tmux.Capture();
    const std::string screen = tmux.Capture();
    // The VT100's clearing asks for a pause ("$<50>"), which is no text to send.
    for (const char* shown : {"Choice?", "Create File", "Music File Creator", "$<"}) {
      EXPECT_EQ(screen.find(shown), std::string::npos) << shown << "\n" << screen;
    }
  }
}

// Behind the notice of a terminal too small, keys would act unseen: they do
// not reach the program. Enlarged again, the terminal's keys do.
TEST_F(TerminalHostSystemTest, KeysTypedBehindTheTooSmallNoticeDoNotReachTheProgram) {
  auto tmux = Start(ProgramCommand());
  ASSERT_TRUE(tmux->WaitFor("Choice?"));
  ASSERT_TRUE(StartRecording(*tmux, "small"));
  tmux->Resize(70, 20);
  ASSERT_TRUE(tmux->WaitFor("The terminal is too small."));
  tmux->Type("qwe");
  // The program reads its keys many times a second; these had their chance.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  tmux->Resize(100, 30);
  ASSERT_TRUE(tmux->WaitFor("Note: 1"));
  tmux->Type("r");
  ASSERT_TRUE(tmux->WaitFor("Note: 2"));
  tmux->Type("z");
  ASSERT_TRUE(tmux->WaitFor("1) Create File"));
  tmux->Type("4");
  tmux->Send("Enter");
  ASSERT_TRUE(tmux->WaitFor(EndedInOrder)) << tmux->Capture();
  const testing::ProgramRun scripted("type 1\nkey Enter\ntype small\nkey Enter\ntype rz\n");
  EXPECT_EQ(ReadWholeFile(folder.File("SMALL.SND")), scripted.File("SMALL.SND"));
}

// The SGR parameters that set a 24-bit colour.
std::string Direct(int code, Rgb colour) {
  return std::to_string(code) + ";2;" + std::to_string(colour.r) + ";" + std::to_string(colour.g) + ";" +
         std::to_string(colour.b);
}

// With --palette contrast the terminal is sent the contrast set's colours:
// the menu's blue text and the ground it stands on, which is white there;
// the PC's light grey is gone.
TEST_F(TerminalHostSystemTest, ContrastSendsTheContrastSetsColours) {
  const struct {
    const char* options;
    const EgaColours& colours;
  } cases[] = {{"", PcColours()}, {" --palette contrast", ContrastColours()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    TempFolder own;
    TmuxSession tmux(own.Path(), ProgramCommand("", c.options));
    ASSERT_TRUE(tmux.WaitFor("Choice?"));
    const std::string coloured = tmux.Capture(true);
    EXPECT_NE(coloured.find(Direct(38, c.colours[1])), std::string::npos) << coloured;
    EXPECT_NE(coloured.find(Direct(48, c.colours[7])), std::string::npos) << coloured;
    if (&c.colours != &PcColours()) {
      EXPECT_EQ(coloured.find(Direct(48, PcColours()[7])), std::string::npos) << coloured;
    }
  }
}

}  // namespace
}  // namespace cantoplex
