/*
 * Gives a test a folder of its own with a unique name, writes and reads files in it by relative
 * path, and removes it with its contents in the destructor. Failures while creating, writing or
 * reading throw, while those during removal are ignored.
 */
#include "console/TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace cantoplex {

TempFolder::TempFolder() {
  // mkdtemp writes the unique name over the six X, so it needs a string it can change.
  std::string pattern = (std::filesystem::temp_directory_path() / "cantoplex-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // Tests take write rights away; give them back so that all can be removed.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // Changing rights follows a link, which could reach a file outside the folder. A subfolder
    // gets its rights here before the iterator steps into it.
    if (!entry.is_symlink()) {
      std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ignored);
    }
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Put(std::string_view relative, std::string_view bytes) const {
  std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write the test file");
}

std::string TempFolder::Bytes(std::string_view relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the test file");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempFolder::MakeFolder(std::string_view relative) const { std::filesystem::create_directories(path_ / relative); }

std::vector<std::string> TempFolder::Entries(std::string_view relative) const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_ / relative)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting lets tests compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace cantoplex
