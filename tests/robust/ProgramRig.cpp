#include "robust/ProgramRig.h"

#include "console/Errors.h"
#include "music/MusicFileWriter.h"
#include "shell/RunProgram.h"

namespace cantoplex::testing {

ProgramRig::ProgramRig(std::string_view script, FileSystem& fileSystem, const std::string& folder)
    : host_(ParseScript(script), {}), console_(host_, fileSystem, folder) {}

int ProgramRig::Run() {
  try {
    RunProgram(console_);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

std::string ProgramRig::Row(int row) const {
  std::string text;
  for (int column = 1; column <= Screen::Columns; ++column) {
    text += static_cast<char>(console_.GetScreen().CharacterAt(row, column));
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string CreatedMusicFile(std::string_view name, int notes) {
  std::string text;
  for (const std::string& line : MusicHeaderLines(std::string(name))) text += line + "\r\n";
  for (int note = 0; note < notes; ++note) text += "262,  20\r\n";
  return text;
}

}  // namespace cantoplex::testing
