#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/Errors.h"
#include "console/FileSystem.h"

namespace cantoplex {

class OutputFile;

// A file of any bytes written whole or not at all, the way the program's
// own channels write music files: the bytes go to a hidden file beside the
// target, which is synced and renamed into its place only at Commit, and the
// rename made durable; until then, and after any failure, an old file of
// the name stays as it was and no new file is left behind. A read-only
// target, and one that is not a plain file (a folder, a device), is
// refused. Failures raise the console's numbered errors (ConsoleError).
//
// For what the program makes outside its channels: sound and MIDI files,
// screens and the tone log of a key script.
class WholeFile {
 public:
  // Checks the target and creates the hidden file; the paths are the
  // host's. With a backup named, a file replaced is first copied there,
  // whole or not at all, as the program keeps NAME.BAK.
  WholeFile(FileSystem& fileSystem, const std::string& path, std::optional<std::string> backup = std::nullopt);
  ~WholeFile();  // abandons the new file unless it was committed
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  void Write(std::string_view bytes);
  // Writes over bytes written before, for a format whose header is filled
  // in once the rest is known; past the end it raises error 5.
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  std::uint64_t Size() const;
  void Commit();

 private:
  std::unique_ptr<OutputFile> file_;
};

// The one line that tells why a file outside the program could not be
// written: "PATH: " and the system's reason ("No such file or directory",
// "is not a plain file"), or the error's message where the system gave none.
std::string FileErrorLine(const std::string& path, const ConsoleError& error);

// Writes the bytes as the whole file. Empty when it worked, else the line
// FileErrorLine gives.
std::string WriteWholeFile(FileSystem& fileSystem, const std::string& path, std::string_view bytes);

}  // namespace cantoplex
