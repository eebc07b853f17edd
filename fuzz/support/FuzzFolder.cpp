/*
 * Builds a temporary folder of music files for one run and takes it down again. The constructor
 * has the system make a uniquely named folder, then writes four texts that share one comment
 * header; a step that is seen to fail aborts the process through Require. The destructor deletes
 * the whole tree, so HiddenEntries has to be asked while the object is still alive.
 */
#include "support/FuzzFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "support/Require.h"

namespace cantoplex::fuzz {
namespace {

constexpr std::string_view Header =
    "; This file was created with the\r\n;\r\n; CANTOPLEX V0.01 - MUSIC FILE CREATOR\r\n; By:Brasswig\r\n"
    "; (C) Copyright 1991 Brasswig Inc.\r\n;\r\n";

std::string Tune() {
  return std::string(Header) + "; File:TUNE.SND\r\n262,  20\r\n294,  20\r\n32000,  10\r\n330,  40\r\n";
}

std::string Odd() {
  return std::string(Header) +
         "; File:ODD.SND\r\n; a comment, with a comma\r\n;\r\n\r\n 440 , 20 \r\n0440,020\r\n\"262\", \"10\"\r\n"
         "2.5,-20\r\n\t330\t,\t5\r\n4 4, 1\r\n\x1A; after the end\r\n";
}

std::string Big() {
  std::string text = std::string(Header) + "; File:BIG.SND\r\n";
  for (int note = 0; note < 760; ++note) text += "523,  1\r\n";
  return text;
}

std::string Low() { return std::string(Header) + "; File:LOW.SND\r\n262,  5\r\n20,  5\r\n"; }

void Put(const std::string& folder, std::string_view name, const std::string& bytes) {
  // Binary mode keeps the carriage returns and the Ctrl-Z byte exactly as spelled on platforms
  // that would translate text.
  std::ofstream out(folder + "/" + std::string(name), std::ios::binary);
  out << bytes;
  Require(static_cast<bool>(out), "the fuzz folder's files can be written");
}

}  // namespace

FuzzFolder::FuzzFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cantoplex-fuzz-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so pattern holds the real path only after
  // this call.
  Require(::mkdtemp(pattern.data()) != nullptr, "a fuzz folder can be made");
  path_ = pattern;
  Put(path_, "TUNE.SND", Tune());
  Put(path_, "ODD.SND", Odd());
  Put(path_, "BIG.SND", Big());
  Put(path_, "LOW.SND", Low());
}

FuzzFolder::~FuzzFolder() {
  // With an error_code, a failed removal is reported by value instead of as a filesystem_error
  // thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> FuzzFolder::HiddenEntries() const {
  std::vector<std::string> hidden;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    const std::string name = entry.path().filename().string();
    // The shortest match has 11 characters: in .x~0123abcd the tilde stands at index 2, which is
    // 11 - 9.
    const bool tagged = name.size() > 10 && name[name.size() - 9] == '~';
    if (name.front() == '.' && tagged) hidden.push_back(name);
  }
  return hidden;
}

}  // namespace cantoplex::fuzz
