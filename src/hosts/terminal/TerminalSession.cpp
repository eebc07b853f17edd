#include "hosts/terminal/TerminalSession.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ncursesw/curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "hosts/terminal/TerminfoEntry.h"

namespace cantoplex {
namespace {

// Long enough for the rest of a key sequence to arrive over ssh, short
// enough that Esc does not feel late.
constexpr int EscapeDelayMs = 25;

constexpr char KittyQuery[] = "\x1b[?u\x1b[c";  // flags, then device attributes
constexpr char KittyPush[] = "\x1b[>1u";        // disambiguate escape codes
constexpr char KittyPop[] = "\x1b[<u";
constexpr char ResetRendition[] = "\x1b[0m";

// A string capability, or empty when the terminal has none.
std::string Capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

bool TerminfoTakesRgb() {
  for (const char* flag : {"RGB", "Tc"}) {
    if (tigetflag(flag) > 0) return true;
  }
  return false;
}

// A capability's text without its padding ("$<50>"), which only a slow
// terminal of old needed and which a plain write would show.
std::string WithoutPadding(std::string text) {
  for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end - at + 1);
  }
  return text;
}

// A capability as this host writes it out itself, past ncurses.
std::string SentCapability(const char* name) { return WithoutPadding(Capability(name)); }

// A terminal with an alternate screen gives back what it showed before; on
// one without (the Linux console, a VT100) the picture would stay behind
// the shell's prompt, so it is cleared instead.
std::string ClearingWithoutAlternateScreen() {
  if (!Capability("smcup").empty()) return {};
  const std::string clear = SentCapability("clear");
  return clear.empty() ? "\x1b[H\x1b[2J" : clear;
}

KeyCodeTable AskKeyCodes() {
  KeyCodeTable table;
  for (const std::string& name : KeyCapabilityNames()) {
    const std::string sequence = Capability(name.c_str());
    if (sequence.empty()) continue;
    const int code = key_defined(sequence.c_str());
    if (code <= 0) continue;
    if (const auto key = KeyForCapability(name)) table.emplace(code, *key);
  }
  return table;
}

}  // namespace

TerminalSession::TerminalSession() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO) || tcgetattr(STDIN_FILENO, &original_) != 0) {
    throw HostUnavailable{"standard input and output are not a terminal"};
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') throw HostUnavailable{"TERM is not set"};
  if (!TerminfoKnowsTerminal() || (screen_ = newterm(nullptr, stdout, stdin)) == nullptr) {
    throw HostUnavailable{std::string("the terminal type \"") + term + "\" is not known"};
  }
  if (Capability("cup").empty()) {
    endwin();
    delscreen(screen_);
    throw HostUnavailable{"the terminal cannot place its cursor"};
  }
  const char* colorTerm = std::getenv("COLORTERM");
  depth_ = ChooseColourDepth(colorTerm ? colorTerm : "", tigetnum("colors"), TerminfoTakesRgb());
  clearAtEnd_ = ClearingWithoutAlternateScreen();
  SetUpModes();
  // ncurses knows the key sequences only once keypad mode is on.
  keyCodes_ = AskKeyCodes();
}

TerminalSession::~TerminalSession() {
  Leave();
  delscreen(screen_);
}

void TerminalSession::SetUpModes() {
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(EscapeDelayMs);
  refresh();
  curs_set(0);
}

TerminalSize TerminalSession::Size() const {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    return {size.ws_col, size.ws_row};
  }
  return {COLS, LINES};
}

std::optional<CursesInput> TerminalSession::NextInput() {
  wint_t value = 0;
  const int result = get_wch(&value);
  if (result == ERR) return std::nullopt;
  return CursesInput{result == KEY_CODE_YES, static_cast<int>(value)};
}

bool TerminalSession::IsResize(CursesInput input) { return input.keyCode && input.value == KEY_RESIZE; }

void TerminalSession::Write(std::string_view text) {
  std::fflush(stdout);
  while (!text.empty()) {
    const auto written = ::write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the terminal has gone; nothing to show it on
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TerminalSession::Resized() {
  const TerminalSize size = Size();
  resizeterm(size.rows, size.columns);
  Resync();
}

void TerminalSession::Resync() {
  clearok(curscr, TRUE);
  refresh();
}

void TerminalSession::AskForKittyKeyboard() { Write(KittyQuery); }

void TerminalSession::UseKittyKeyboard() {
  if (kitty_) return;
  kitty_ = true;
  Write(KittyPush);
}

void TerminalSession::Leave() {
  if (left_) return;
  left_ = true;
  if (kitty_) Write(KittyPop);
  Write(ResetRendition);
  endwin();
  Write(clearAtEnd_);
}

void TerminalSession::Resume() {
  if (!left_) return;
  left_ = false;
  refresh();
  curs_set(0);
  if (kitty_) Write(KittyPush);
}

std::string TerminalSession::RestoreText() const {
  std::string text = kitty_ ? KittyPop : "";
  text += ResetRendition;
  text += SentCapability("rmkx");
  text += SentCapability("cnorm");
  text += SentCapability("rmcup");
  text += clearAtEnd_;
  return text;
}

}  // namespace cantoplex
