// The key script reader on arbitrary text: it reads a script or refuses it
// with a line number, and the moments of the lines it reads never go back.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hosts/script/Script.h"
#include "support/Require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cantoplex;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const std::vector<ScriptLine> lines = ParseScript(text);
    SampleTime last = 0;
    for (const ScriptLine& line : lines) {
      fuzz::Require(line.moment >= last, "moments never go back");
      last = line.moment;
    }
  } catch (const ScriptParseError& error) {
    fuzz::Require(error.lineNumber >= 1, "a refused script names its line");
  }
  return 0;
}
