// How fast the screen model draws: every screen of the program starts with a
// cleared panel and rows of text, and the window shows every changed frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "console/Screen.h"

namespace cantoplex {
namespace {

void FullScreenBoxAndTextRows(benchmark::State& state) {
  Screen screen;
  screen.SetMode(9);
  const std::string row(80, 'M');
  for (auto _ : state) {
    screen.Clear();
    screen.DrawLine(0, 0, 639, 349, 15, LineShape::FilledBox);
    screen.DrawLine(2, 2, 637, 347, 7, LineShape::FilledBox);
    for (int r = 1; r <= 25; ++r) {
      screen.Locate(r, 1);
      screen.PrintChars(row);
    }
    benchmark::DoNotOptimize(screen.Attributes());
  }
}
BENCHMARK(FullScreenBoxAndTextRows)->Unit(benchmark::kMicrosecond);

void FrameToRgb(benchmark::State& state) {
  Screen screen;
  screen.SetMode(9);
  screen.DrawLine(0, 0, 639, 349, 7, LineShape::FilledBox);
  std::vector<std::uint8_t> rgb(Screen::Width * Screen::Height * 3);
  for (auto _ : state) {
    screen.RenderRgb(rgb.data());
    benchmark::DoNotOptimize(rgb.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rgb.size()));
}
BENCHMARK(FrameToRgb)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cantoplex
