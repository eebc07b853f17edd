// The division of a music file into comments and notes, by the Player's and
// the Editor's reader, on arbitrary bytes: both must give exactly the items
// that a model of the rules gives, and then keep giving the end.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/Errors.h"
#include "music/MusicFileReader.h"
#include "support/MemoryFileSystem.h"
#include "support/QuietHost.h"
#include "support/ReferenceFields.h"
#include "support/Require.h"

namespace cantoplex::fuzz {
namespace {

// Turns each fuzz input into a file in memory and reads it twice, under the Player's rules and
// under the Editor's. The first input byte sets how much each read hands out, and the rest is the
// file's content. The expected items are computed from the whole content, then each reader is
// stepped through its own list. Both channels are open before either reader starts, so the
// Player's run to the end must leave the Editor's position alone.
constexpr int PlayerChannel = 2;
constexpr int EditorChannel = 1;

ReferenceItemKind ModelKind(MusicItemKind kind) {
  switch (kind) {
    case MusicItemKind::Comment: return ReferenceItemKind::Comment;
    case MusicItemKind::Skipped: return ReferenceItemKind::Skipped;
    // End would land here too and pass for a note, so CheckReader rules it out before asking.
    default: return ReferenceItemKind::Note;
  }
}

void CheckReader(Console& console, int channel, MusicReaderKind kind, const std::vector<ReferenceItem>& expected) {
  MusicFileReader reader(console, channel, kind);
  for (const ReferenceItem& item : expected) {
    const MusicItem got = reader.Next();
    Require(got.kind != MusicItemKind::End, "the reader goes on as long as the model");
    Require(ModelKind(got.kind) == item.kind, "the item is of the model's kind");
    Require(got.field == item.text, "item field " + Shown(got.field) + " is " + Shown(item.text) + " in the model");
    Require(got.durationField == item.duration,
            "duration " + Shown(got.durationField) + " is " + Shown(item.duration) + " in the model");
  }
  // With no expected items the loop above does nothing, and the very first call must already give
  // the end.
  for (int again = 0; again < 3; ++again) {
    Require(reader.Next().kind == MusicItemKind::End, "the reader ends where the model ends, and stays ended");
  }
}

void CheckDivision(std::string_view bytes, std::size_t chunkBytes) {
  const ReferenceFile reference(bytes);
  MemoryFileSystem fileSystem(bytes, chunkBytes);
  QuietHost host;
  {
    // The console lives in this inner block so that it is gone before the open files are counted,
    // while the host and file system it uses outlive it.
    Console console(host, fileSystem, std::string(MemoryFileSystem::Folder));
    // No error may reach a handler: the readers never read past the end.
    console.SetErrorHandler([](ErrorNumber number) {
      Require(false, "no error is raised while a file is divided, got " + std::to_string(NumberOf(number)));
    });
    console.OpenFile(MemoryFileSystem::FileName, PlayerChannel, FileMode::Input);
    console.OpenFile(MemoryFileSystem::FileName, EditorChannel, FileMode::Input);
    // The flag selects the model's rules: false for the Player, true for the Editor.
    CheckReader(console, PlayerChannel, MusicReaderKind::Player, ReferenceItems(reference, false));
    CheckReader(console, EditorChannel, MusicReaderKind::Editor, ReferenceItems(reference, true));
    console.CloseFile(PlayerChannel);
    console.CloseFile(EditorChannel);
  }
  Require(fileSystem.OpenCount() == 0, "the channels close their files");
}

}  // namespace
}  // namespace cantoplex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no byte to choose the read size; a single byte still runs, as an empty
  // file.
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  cantoplex::fuzz::CheckDivision(bytes, cantoplex::fuzz::MemoryFileSystem::ChunkBytesFor(data[0]));
  return 0;
}
