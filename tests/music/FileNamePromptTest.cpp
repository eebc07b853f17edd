/*
 * Checks the two ways a typed name becomes a file name, with no console involved. CompleteFileName
 * returns an optional, which is empty when it refuses the name; CompleteEditFileName has no way to
 * refuse and puts .SND behind whatever was typed.
 */
#include <gtest/gtest.h>

#include "music/FileNamePrompt.h"

namespace cantoplex {
namespace {

TEST(CompleteFileName, CutsToEightCapitalisesAndAddsTheExtension) {
  const struct {
    std::string_view typed;
    std::string_view name;
  } cases[] = {
      {"song", "SONG.SND"},
      {"Song1", "SONG1.SND"},
      {"verylongname", "VERYLONG.SND"},
      {"ABCDEFGHI.X", "ABCDEFGH.SND"},  // the dot falls beyond the cut
      {"my song", "MY SONG.SND"},
      {"", ".SND"},
      {"a-b_c+9", "A-B_C+9.SND"},
      {"\x82t\xe9", "\x82T\xe9.SND"},  // bytes above 127 stay as typed
  };
  for (const auto& c : cases) {
    const auto name = CompleteFileName(c.typed);
    // Stops the test on a refusal, because the next line dereferences the optional.
    ASSERT_TRUE(name.has_value()) << c.typed;
    EXPECT_EQ(*name, c.name) << c.typed;
  }
}

// "ABCDEFG." has its dot in eighth place, the last one that still refuses a name.
TEST(CompleteFileName, RefusesADotWithinTheFirstEight) {
  for (std::string_view typed : {"a.b", "tune.snd", ".", "ABCDEFG.", "x.verylongname"}) {
    EXPECT_FALSE(CompleteFileName(typed).has_value()) << typed;
  }
}

TEST(CompleteEditFileName, TakesTheNameAsTyped) {
  const struct {
    std::string_view typed;
    std::string_view name;
  } cases[] = {
      {"tune", "tune.SND"},
      {"tune.snd", "tune.snd.SND"},
      {"my song", "my song.SND"},
      {"verylongname", "verylongname.SND"},
      {"", ".SND"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompleteEditFileName(c.typed), c.name) << c.typed;
}

}  // namespace
}  // namespace cantoplex
