/*
 * Builds the hidden sibling name for a file's replacement by splitting the host path at its last
 * slash.
 */
#include "console/HiddenNames.h"

#include <cstdio>

namespace cantoplex {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string HiddenReplacementName(const std::string& target, std::uint32_t tag) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "~%08x", static_cast<unsigned>(tag));
  std::string folder = FolderOf(target);
  if (folder.back() != '/') folder += '/';
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  return folder + "." + target.substr(target.rfind('/') + 1) + suffix;
}

}  // namespace cantoplex
