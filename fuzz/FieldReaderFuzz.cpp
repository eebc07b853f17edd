// The field reader on arbitrary bytes, held against a model of the field
// rules that works on the whole file at once. The first input byte chooses
// how many bytes each read of the file hands out, so that fields, line ends
// and Ctrl-Z bytes fall on every kind of buffer boundary.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/Errors.h"
#include "console/private/FieldReader.h"
#include "console/private/InputFile.h"
#include "support/MemoryFileSystem.h"
#include "support/ReferenceFields.h"
#include "support/Require.h"

namespace cantoplex::fuzz {
namespace {

void CheckFields(std::string_view bytes, std::size_t chunkBytes) {
  const ReferenceFile reference(bytes);
  MemoryFileSystem fileSystem(bytes, chunkBytes);
  {
    InputFile file(fileSystem, fileSystem.OpenForReading(MemoryFileSystem::FilePath()).handle);
    for (const ReferenceField& expected : reference.Fields()) {
      Require(!NoFieldLeft(file), "a field is left where the model has one");
      const std::string field = ReadField(file);
      Require(field == expected.text, "field " + Shown(field) + " is " + Shown(expected.text) + " in the model");
      Require((file.Peek() == InputFile::End) == reference.AtEnd(expected.end),
              "the end of the file comes after the same field");
    }
    Require(NoFieldLeft(file), "no field is left after the model's last");
    bool raised = false;
    try {
      ReadField(file);
    } catch (const ConsoleError& error) {
      raised = error.number == ErrorNumber::InputPastEndOfFile;
    }
    Require(raised, "reading past the last field raises 62");
  }
  Require(fileSystem.OpenCount() == 0, "the reader closes its file");
}

}  // namespace
}  // namespace cantoplex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  cantoplex::fuzz::CheckFields(bytes, cantoplex::fuzz::MemoryFileSystem::ChunkBytesFor(data[0]));
  return 0;
}
