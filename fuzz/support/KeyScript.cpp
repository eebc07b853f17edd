/*
 * Turns fuzz bytes into the lines of a key script. One byte picks the kind of line, and where that
 * kind needs them, further bytes pick its key, word, character or wait from fixed tables or
 * ranges. All reads go through one cursor, so how many bytes a line takes decides what the later
 * bytes mean.
 */
#include "support/KeyScript.h"

#include <array>
#include <string_view>

namespace cantoplex::fuzz {
namespace {

constexpr std::array<std::string_view, 37> KeyNames = {
    "Enter", "Esc",   "Backspace", "Tab",    "Space",      "F1",     "F2",       "F3",  "F4",   "F5",
    "F6",    "F7",    "F8",        "F9",     "F10",        "F11",    "F12",      "Up",  "Down", "Left",
    "Right", "Home",  "End",       "PgUp",   "PgDn",       "Ins",    "Del",      "KP8", "KP4",  "KP6",
    "KP2",   "Pause", "Shift",     "Return", "Ctrl+Break", "Ctrl+C", "Ctrl+End",
};

// What Ctrl, Alt and Shift are combined with.
constexpr std::array<std::string_view, 30> CombinedKeys = {
    "A", "B",  "C",  "E",  "F",  "H",   "I",    "J",     "K",   "M",    "N",   "R",   "U",   "Z",   "2",
    "6", "F1", "F2", "F3", "F4", "F10", "Left", "Right", "End", "Home", "KP8", "KP2", "KP4", "KP6", "Del",
};
constexpr std::array<std::string_view, 3> Modifiers = {"Ctrl+", "Alt+", "Shift+"};

// Menu choices, the files of the fuzz folder in both cases, names the
// file-name prompt refuses or the file channels reject, note keys, and
// field values at and beyond what Tone takes.
constexpr std::array<std::string_view, 40> Words = {
    "1",   "2",     "3",     "4",     "TUNE",        "tune", "ODD",    "BIG",   "LOW",   "NEW",
    "S",   "s",     "P",     "p",     "Z",           "z",    "qwerty", "2356",  "q2w3e", "440",
    "20",  "0440",  "65535", "-5",    "&HFFFF",      "1E30", "a,b",    "\"q",   "..\\X", "C:TUNE",
    "A+B", "TUNE.", "x.SND", "\\ODD", "abcdefghijk", "36",   "32767",  "32768", "é",     "  7 ",
};

constexpr std::array<std::string_view, 6> LongWaits = {"5", "30", "120", "600", "1800", "3500"};

class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Empty() const { return at_ >= bytes_.size(); }
  // Zero past the end lets a line begun on the last byte still be completed: the lone byte 4 gives
  // "type 1", as entry 0 of Words is "1".
  std::uint8_t Next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  template <typename Table>
  std::string_view From(const Table& table) {
    // The remainder keeps the index in range for a table that is not empty. With the 37 key names,
    // byte 38 picks entry 1, Esc.
    return table[Next() % table.size()];
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace

std::string KeyScriptFromBytes(std::span<const std::uint8_t> input) {
  Bytes bytes(input);
  std::string script;
  // Each pass uses up at least the byte that picks the kind, so the loop ends; empty input gives
  // an empty script.
  while (!bytes.Empty()) {
    switch (bytes.Next() % 10) {
      // Kinds 0 and 1 share a branch, as do 2 and 3, so named keys and single characters get about
      // twice the share of another kind.
      case 0:
      case 1: script += "key " + std::string(bytes.From(KeyNames)) + "\n"; break;
      case 2:
      // Covers the 95 printable ASCII characters, from blank (32) to tilde (byte 94 gives 126), so
      // no line break can split the line.
      case 3: script += "type " + std::string(1, static_cast<char>(' ' + bytes.Next() % 95)) + "\n"; break;
      case 4: script += "type " + std::string(bytes.From(Words)) + "\n"; break;
      // Adding 1 rules out a wait of zero: byte 0 gives 0.01, byte 99 gives 1.00 and byte 255
      // gives 2.56.
      case 5: script += "wait " + std::to_string((bytes.Next() + 1) / 100.0) + "\n"; break;
      case 6: script += "wait " + std::string(bytes.From(LongWaits)) + "\n"; break;
      case 7: script += "key Enter\n"; break;
      case 8: script += "type " + std::to_string(1 + bytes.Next() % 4) + "\nkey Enter\n"; break;
      default:
        script += "key " + std::string(bytes.From(Modifiers)) + std::string(bytes.From(CombinedKeys)) + "\n";
        break;
    }
  }
  return script;
}

}  // namespace cantoplex::fuzz
