#pragma once

#include <string>
#include <string_view>

namespace cantoplex {

// The extension of a path's last part in lower case, its dot included
// ("Tune.WAV" gives ".wav"); empty when the name has no dot after its first
// character.
std::string LowerCaseExtension(std::string_view path);

}  // namespace cantoplex
