/*
 * Turns script text into timed entries. ParseScript takes it line by line, splits off the verb,
 * and stamps each entry with a running moment that only wait moves on, so entries between two
 * waits share one moment. Key names go through PressForKeyName. The helpers report errors through
 * Fail with line number 0, and ParseScript puts in the real number as the exception passes.
 */
#include "hosts/script/Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "console/Cp437.h"
#include "console/PcKeys.h"

namespace cantoplex {
namespace {

[[noreturn]] void Fail(std::string message) { throw ScriptParseError{0, std::move(message)}; }

// A run of spaces separates like a single one, so no word is empty; tabs stay part of a word.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    const std::size_t end = text.find(' ', at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    if (stop > at) words.push_back(text.substr(at, stop - at));
    at = stop;
  }
  return words;
}

// The clock counts samples in 64 bits. A script reaches at most a billion
// seconds (about 32 years) ahead, far beyond any tune, so that no moment, nor
// the host's hour of grace after the last one, can overflow.
constexpr double LongestScriptSeconds = 1e9;

double ParseSeconds(std::string_view text) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // from_chars accepts "inf" and "nan", hence the finite test, and stops at the first character it
  // cannot use, so "1.5s" fails the end test.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds < 0) {
    Fail("wait needs a number of seconds, not \"" + std::string(text) + "\"");
  }
  if (seconds > LongestScriptSeconds) Fail("wait is longer than a billion seconds: \"" + std::string(text) + "\"");
  return seconds;
}

}  // namespace

KeyPress PressForKeyName(std::string_view name) {
  Modifiers modifiers;
  std::string_view rest = name;
  for (;;) {
    const auto plus = rest.find('+');
    // A plus in last place is the key itself: "Ctrl++" loses "Ctrl+" and leaves "+".
    if (plus == std::string_view::npos || plus + 1 >= rest.size()) break;
    const std::string_view prefix = rest.substr(0, plus);
    if (prefix == "Ctrl")
      modifiers.ctrl = true;
    else if (prefix == "Alt")
      modifiers.alt = true;
    else if (prefix == "Shift")
      modifiers.shift = true;
    else
      break;
    rest = rest.substr(plus + 1);
  }
  // Ctrl only selects Break here, so the press is made without modifiers.
  if (rest == "Break" && modifiers.ctrl) return PressForKey(PcKey::Break, {});
  if (const auto key = PcKeyByName(rest)) return PressForKey(*key, modifiers);
  const std::string pc = Utf8ToCp437(rest);
  if (pc.size() == 1) {
    char c = pc[0];
    // Shift alone picks the shifted character, so "Shift+a" gives "A"; with Ctrl or Alt the
    // character stays as written.
    if (modifiers.shift && !modifiers.ctrl && !modifiers.alt) {
      c = std::isalpha(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                                                      : UsShiftedSign(c);
    }
    if (const auto press = PressForCharacter(static_cast<std::uint8_t>(c), modifiers)) return *press;
  }
  Fail("unknown key name \"" + std::string(name) + "\"");
}

std::vector<ScriptLine> ParseScript(std::string_view text) {
  std::vector<ScriptLine> lines;
  SampleTime moment = 0;
  int lineNumber = 0;
  std::size_t at = 0;
  while (at <= text.size()) {
    // After the last line end find gives npos, which min turns into the text's size; at then
    // passes that size and ends the loop even where a continue skips the break below.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t space = line.find(' ');
    const std::string_view verb = line.substr(0, space);
    // Only the first space is dropped, so further ones belong to the text typed or the file name.
    const std::string_view argument = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    try {
      if (verb == "type") {
        ScriptLine::Keys keys;
        for (const char c : Utf8ToCp437(argument)) {
          keys.presses.push_back(*PressForCharacter(static_cast<std::uint8_t>(c), {}));
        }
        lines.push_back({moment, keys, lineNumber});
      } else if (verb == "key") {
        ScriptLine::Keys keys;
        for (const std::string_view name : Words(argument)) keys.presses.push_back(PressForKeyName(name));
        if (keys.presses.empty()) Fail("key needs at least one key name");
        lines.push_back({moment, keys, lineNumber});
      } else if (verb == "wait") {
        moment += SecondsToSamples(ParseSeconds(argument));
        // Checked after every wait, so the sum never exceeds twice the limit before it is refused.
        if (moment > SecondsToSamples(LongestScriptSeconds)) Fail("the waits add up to more than a billion seconds");
      } else if (verb == "screen") {
        if (argument.empty()) Fail("screen needs a file name");
        lines.push_back({moment, ScriptLine::ScreenDump{std::string(argument)}, lineNumber});
      } else if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; })) {
        continue;
      } else {
        Fail("unknown script line \"" + std::string(line) + "\"");
      }
    } catch (ScriptParseError& error) {
      error.lineNumber = lineNumber;
      throw;
    }
    if (end == text.size()) break;
  }
  return lines;
}

}  // namespace cantoplex
