#pragma once

#include <string_view>

namespace cantoplex {

// The texts that name the program, on the title banner and in the header of
// every music file it writes.
inline constexpr std::string_view ProgramTitle = "Cantoplex V0.01 - Music File Creator";
inline constexpr std::string_view MakerName = "Brasswig";
// Exactly 32 characters and no comma: a comma would split header line 5
// into two fields when a file is read back.
inline constexpr std::string_view RightsNotice = "(C) Copyright 1991 Brasswig Inc.";

static_assert(RightsNotice.size() == 32);
static_assert(RightsNotice.find(',') == std::string_view::npos);

}  // namespace cantoplex
