#include "app/web/UploadCheck.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "console/Cp437.h"
#include "console/DosNames.h"
#include "music/Capitals.h"
#include "music/FileNamePrompt.h"
#include "music/MusicLines.h"

namespace cantoplex {
namespace {

constexpr std::size_t LongestBaseName = 8;

// A name in quotes, its control characters shown as "?" so that the
// sentence stays one line of text.
std::string Quoted(std::string_view name) {
  std::string shown(name);
  std::replace_if(
      shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }, '?');
  return "\"" + shown + "\"";
}

UploadVerdict Refused(std::string_view fileName, std::string_view why) {
  return {false, {}, Quoted(fileName) + " " + std::string(why), {}};
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsText(std::string_view contents) {
  return std::none_of(contents.begin(), contents.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 && c != '\t' && c != '\r' && c != '\n';
  });
}

// The length of the UTF-8 character that starts with this byte (1 for a
// byte that starts none, so that a damaged name is still walked through).
std::size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::vector<std::string_view> Characters(std::string_view utf8) {
  std::vector<std::string_view> characters;
  while (!utf8.empty()) {
    const std::size_t length = std::min(CharacterLength(static_cast<unsigned char>(utf8.front())), utf8.size());
    characters.push_back(utf8.substr(0, length));
    utf8.remove_prefix(length);
  }
  return characters;
}

// Why a character cannot stand in a name the program is given, if it cannot.
std::optional<std::string> CharacterProblem(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character.front());
  if (lead == 0) return "has a NUL character, which no file name can have";
  if (lead < 32 || lead == 127)
    return "has a control character (code " + std::to_string(lead) + "), which no file name can have";
  const std::string pc = Utf8ToCp437(character);
  if (pc.size() != 1 || Cp437ToUtf8(pc) != character) {
    return "has " + Quoted(character) + ", a character that the PC's character set does not have";
  }
  if (pc == "/" || pc == "\\" || CheckDosName(pc)) {
    return "has " + Quoted(character) + ", a character that no file name here can have";
  }
  return std::nullopt;
}

struct NameVerdict {
  std::optional<std::string> problem;
  std::string pcBase;  // accepted: the name before .SND in PC characters, cut
  std::string note;    // what was done to the name, if anything
};

// The name as typing it at the prompt gives it: the blanks at its ends
// dropped, cut to its first 8 characters, refused with a dot in those.
NameVerdict CheckName(std::string_view fileName) {
  // A NUL would end the name early on its way to the file system.
  if (fileName.find('\0') != std::string_view::npos) return {CharacterProblem(std::string_view("\0", 1)), {}, {}};
  const std::string_view name = Trimmed(fileName);
  if (!ToCapitals(name).ends_with(MusicExtension)) return {"is not a music file: only .SND files can be added", {}, {}};
  const std::string_view base = Trimmed(name.substr(0, name.size() - MusicExtension.size()));
  if (base.empty()) return {"cannot be a file name here: it has no name before .SND", {}, {}};
  std::vector<std::string_view> characters = Characters(base);
  const bool cut = characters.size() > LongestBaseName;
  if (cut) characters.resize(LongestBaseName);
  std::string pcBase;
  for (const std::string_view character : characters) {
    if (character == ".") return {"cannot be a file name here: it has a dot before .SND", {}, {}};
    if (auto problem = CharacterProblem(character)) return {std::move(problem), {}, {}};
    pcBase += Utf8ToCp437(character);
  }
  std::string note;
  if (cut) {
    note = "the name cut to 8 characters, as a typed name is";
  } else if (base.size() + MusicExtension.size() != fileName.size()) {
    note = "the name without its blanks";
  }
  return {std::nullopt, std::move(pcBase), std::move(note)};
}

}  // namespace

UploadVerdict CheckUpload(std::string_view fileName, std::string_view contents) {
  NameVerdict name = CheckName(fileName);
  if (name.problem) return Refused(fileName, *name.problem);
  if (contents.size() > LargestUploadBytes) {
    return Refused(fileName,
                   "is too large for a music file (at most " + std::to_string(LargestUploadBytes / 1024) + " KB)");
  }
  // A DOS editor may end the text with Ctrl-Z.
  if (!contents.empty() && contents.back() == '\x1A') contents.remove_suffix(1);
  if (contents.find_first_not_of(" \t\r\n") == std::string_view::npos) return Refused(fileName, "is empty");
  if (!IsText(contents)) return Refused(fileName, "is not a music file: it is not text");
  if (const int line = FirstLineNotOfMusic(contents)) {
    return Refused(fileName, "is not a music file: line " + std::to_string(line) +
                                 " is neither a comment (\";...\") nor a note (\"frequency, length\")");
  }
  return {true, Cp437ToUtf8(*CompleteFileName(name.pcBase)), {}, std::move(name.note)};
}

}  // namespace cantoplex
