#include "shell/Banner.h"

#include <string>

#include "shell/Colours.h"
#include "shell/ProgramText.h"

namespace cantoplex {

namespace {

using namespace colour;

// A white edge on the top and left, a dark grey one on the right and
// bottom, each two pixels wide, so the panel looks raised.
void DrawPanel(Console& console) {
  console.DrawLine(0, 0, 639, 349, White, LineShape::FilledBox);
  console.DrawLine(2, 2, 637, 347, LightGrey, LineShape::FilledBox);
  console.DrawLine(639, 349, 639, 0, DarkGrey, LineShape::Line);
  console.DrawLine(638, 349, 638, 1, DarkGrey, LineShape::Line);
  console.DrawLine(639, 349, 0, 349, DarkGrey, LineShape::Line);
  console.DrawLine(639, 348, 1, 348, DarkGrey, LineShape::Line);
}

void WriteTitle(Console& console) {
  console.Locate(2, 2);
  console.SetColor(Blue, LightGrey);
  // Nine blanks put the notice at the end of a 77-character line.
  const std::string title = std::string(ProgramTitle) + std::string(9, ' ') + std::string(RightsNotice);
  console.PrintText(title, true);
  console.Locate(3, 2);
  console.PrintText("By:", false);
  console.SetColor(Red, LightGrey);
  console.PrintText(MakerName, false);
}

// A dark band over a white one, two pixel rows each; the opposite colour at
// the outer tips makes the rule look cut into the panel.
void DrawRule(Console& console) {
  float top = 56.0f;
  float bottom = 57.0f;
  console.DrawLine(0.0f, top, 639.0f, bottom, DarkGrey, LineShape::FilledBox);
  console.SetPixel(0.0f, top, White);
  top += 2.0f;
  bottom += 2.0f;
  console.DrawLine(0.0f, top, 639.0f, bottom, White, LineShape::FilledBox);
  console.SetPixel(639.0f, bottom, DarkGrey);
}

}  // namespace

void ShowBanner(Console& console) {
  console.ClearScreen();
  DrawPanel(console);
  WriteTitle(console);
  console.SetColor(Blue, LightGrey);
  DrawRule(console);
}

}  // namespace cantoplex
