/*
 * Finds the extension by searching backwards, first for the last slash and then for the last dot
 * after it.
 */
#include "output/FileExtension.h"

#include <algorithm>
#include <cctype>

namespace cantoplex {

std::string LowerCaseExtension(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // Without this cut, "songs.old/tune" would give ".old/tune".
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string extension(name.substr(dot));
  // tolower is undefined for negative values, hence the unsigned char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace cantoplex
