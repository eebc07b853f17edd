#include "console/DosNames.h"

#include <algorithm>
#include <vector>

#include "console/Cp437.h"
#include "console/private/FileErrors.h"

namespace cantoplex {
namespace {

constexpr std::string_view ForbiddenCharacters = "\"+,:;<=>[]|*?";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':' && IsAsciiLetter(name[0]); }

// Only the ASCII letters have a case here; bytes above 127 are compared as
// they are, which also keeps UTF-8 sequences whole.
std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::vector<std::string_view> SplitParts(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start) parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

// The entry of the folder whose name is `wanted` ignoring case: the one
// spelt exactly so if there is one, else the first in byte order, so that
// the same name always finds the same file.
std::optional<std::string> FindEntry(FileSystem& fileSystem, const std::string& folder, const std::string& wanted) {
  FolderListing listing = fileSystem.ListFolder(folder);
  if (listing.error != 0) RaiseFileError(listing.error);
  std::optional<std::string> found;
  for (std::string& entry : listing.names) {
    if (entry == wanted) return entry;
    if (AsciiUpper(entry) == wanted && (!found || entry < *found)) found = std::move(entry);
  }
  return found;
}

}  // namespace

std::optional<ErrorNumber> CheckDosName(std::string_view name) {
  if (name.empty()) return ErrorNumber::BadFileNameOrNumber;
  const std::string_view path = HasDrive(name) ? name.substr(2) : name;
  for (const char c : path) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || ForbiddenCharacters.find(c) != std::string_view::npos) {
      return ErrorNumber::BadFileName;
    }
  }
  return std::nullopt;
}

std::string CutToDosName(std::string_view part) {
  const std::size_t dot = part.find('.');
  std::string cut(part.substr(0, std::min<std::size_t>(dot, 8)));
  if (dot != std::string_view::npos) {
    std::string_view extension = part.substr(dot + 1);
    extension = extension.substr(0, std::min<std::size_t>(extension.find('.'), 3));
    if (!extension.empty()) {
      cut += '.';
      cut += extension;
    }
  }
  return AsciiUpper(cut);
}

std::string BackupDosName(std::string_view name) {
  const std::size_t separator = name.find_last_of("\\/:");
  const std::size_t partStart = separator == std::string_view::npos ? 0 : separator + 1;
  std::string cut = CutToDosName(name.substr(partStart));
  cut = cut.substr(0, cut.find('.'));
  return std::string(name.substr(0, partStart)) + cut + ".BAK";
}

HostName ResolveDosName(FileSystem& fileSystem, const std::string& startFolder, std::string_view name) {
  const std::string_view path = HasDrive(name) ? name.substr(2) : name;
  const std::vector<std::string_view> parts = SplitParts(path);
  // The host names of the folders below the start folder, outermost first.
  std::vector<std::string> below;
  HostName result{startFolder, true};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    if (parts[i] == "..") {
      if (below.empty()) Raise(ErrorNumber::PathNotFound);
      below.pop_back();
    } else if (parts[i] != ".") {
      const std::string wanted = Cp437ToUtf8(CutToDosName(parts[i]));
      // Only dots, such as "...": nothing of it is left to name an entry.
      if (wanted.empty()) Raise(ErrorNumber::BadFileName);
      const std::optional<std::string> entry = FindEntry(fileSystem, result.path, wanted);
      if (last) return {JoinPath(result.path, entry.value_or(wanted)), entry.has_value()};
      if (!entry) Raise(ErrorNumber::PathNotFound);
      below.push_back(*entry);
      const StatusResult status = fileSystem.Status(JoinPath(result.path, *entry));
      if (status.error != 0) RaiseFileError(status.error);
      if (!status.status.isFolder) Raise(ErrorNumber::PathNotFound);
    }
    result.path = startFolder;
    for (const std::string& folder : below) result.path = JoinPath(result.path, folder);
  }
  // The name ends in a separator, ".", or "..": it names a folder.
  return result;
}

}  // namespace cantoplex
