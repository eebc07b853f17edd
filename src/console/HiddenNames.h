#pragma once

#include <cstdint>
#include <string>

namespace cantoplex {

// The folder part of a host path ("." for a bare name, "/" at the root).
std::string FolderOf(const std::string& path);

// The hidden name a replacement of a file is written under, in the same
// folder, so that the rename that puts it in place never crosses a file
// system: "TUNE.SND" is written as ".TUNE.SND~1a2b3c4d". A DOS name can
// neither start with a dot nor be that long, so no name the program opens
// can meet it.
std::string HiddenReplacementName(const std::string& target, std::uint32_t tag);

}  // namespace cantoplex
