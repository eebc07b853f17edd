#include "app/web/UploadCheck.h"

#include <algorithm>
#include <optional>

#include "console/Cp437.h"
#include "console/DosNames.h"
#include "music/Capitals.h"
#include "music/MusicLines.h"

namespace cantoplex {
namespace {

constexpr std::size_t LongestBaseName = 8;

std::string Quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

UploadVerdict Refused(std::string_view fileName, std::string_view why) {
  return {false, {}, Quoted(fileName) + " " + std::string(why)};
}

bool IsText(std::string_view contents) {
  return std::none_of(contents.begin(), contents.end(), [](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 && c != '\t' && c != '\r' && c != '\n';
  });
}

std::optional<std::string> NameProblem(std::string_view fileName) {
  if (!ToCapitals(fileName).ends_with(MusicExtension)) {
    return "is not a music file: only .SND files can be added";
  }
  const std::string pc = Utf8ToCp437(fileName);
  if (Cp437ToUtf8(pc) != fileName || pc.find_first_of("/\\:") != std::string::npos || CheckDosName(pc)) {
    return "cannot be a file name here: it has a character that no file name here can have ( \" + , : ; < = > [ ] | * "
           "? / \\ )";
  }
  const std::size_t base = pc.size() - MusicExtension.size();
  if (base == 0 || base > LongestBaseName || pc.find('.') != base) {
    return "cannot be a file name here: at most 8 characters before .SND, and no other dot";
  }
  return std::nullopt;
}

}  // namespace

UploadVerdict CheckUpload(std::string_view fileName, std::string_view contents) {
  if (const auto problem = NameProblem(fileName)) return Refused(fileName, *problem);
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
  return {true, Cp437ToUtf8(CutToDosName(Utf8ToCp437(fileName))), {}};
}

}  // namespace cantoplex
