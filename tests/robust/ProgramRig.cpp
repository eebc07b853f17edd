/*
 * Drives the program in-process from a parsed key script, and builds music file text in memory for
 * tests to store.
 */
#include "robust/ProgramRig.h"

#include "support/ScreenRows.h"
#include "music/MusicFileWriter.h"
#include "program/RunProgram.h"

namespace cantoplex::testing {

// The console is constructed from host_, so host_ must stay declared before console_.
ProgramRig::ProgramRig(std::string_view script, FileSystem& fileSystem, const std::string& folder)
    : host_(ParseScript(script), {}), console_(host_, fileSystem, folder) {}

int ProgramRig::Run() { return RunProgram(console_); }

std::string ProgramRig::Row(int row) const { return testing::Row(console_.GetScreen(), row); }

std::string CreatedMusicFile(std::string_view name, int notes) {
  std::string text;
  for (const std::string& line : MusicHeaderLines(std::string(name))) text += line + "\r\n";
  // Zero notes leaves just the header, to which callers can append their own.
  for (int note = 0; note < notes; ++note) text += "262,  20\r\n";
  return text;
}

}  // namespace cantoplex::testing
