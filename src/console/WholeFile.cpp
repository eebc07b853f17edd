#include "console/WholeFile.h"

#include <cerrno>
#include <cstring>

#include "console/private/OutputFile.h"

namespace cantoplex {
namespace {

// Sound files run to megabytes: they go out in larger pieces than the
// program's own text files.
constexpr std::size_t WholeFileHoldBackBytes = 64 * 1024;

HostName HostNameOf(FileSystem& fileSystem, const std::string& path) {
  // Whether the name is taken is only a first look: the output file looks
  // again as it is put in place.
  return {path, fileSystem.Status(path).error != ENOENT};
}

}  // namespace

WholeFile::WholeFile(FileSystem& fileSystem, const std::string& path, std::optional<std::string> backup)
    : file_(
          std::make_unique<OutputFile>(fileSystem, HostNameOf(fileSystem, path),
                                       backup ? std::optional<HostName>(HostNameOf(fileSystem, *backup)) : std::nullopt,
                                       std::nullopt, WholeFileHoldBackBytes)) {}

WholeFile::~WholeFile() = default;

void WholeFile::Write(std::string_view bytes) { file_->Write(bytes); }

void WholeFile::WriteAt(std::uint64_t offset, std::string_view bytes) { file_->WriteAt(offset, bytes); }

std::uint64_t WholeFile::Size() const { return file_->Size(); }

void WholeFile::Commit() { file_->Commit(); }

std::string FileErrorLine(const std::string& path, const ConsoleError& error) {
  if (error.systemError == NotAPlainFile) return path + ": is not a plain file";
  if (error.systemError > 0) return path + ": " + std::strerror(error.systemError);
  return path + ": " + std::string(ErrorMessage(error.number));
}

std::string WriteWholeFile(FileSystem& fileSystem, const std::string& path, std::string_view bytes) {
  try {
    WholeFile file(fileSystem, path);
    file.Write(bytes);
    file.Commit();
  } catch (const ConsoleError& error) {
    return FileErrorLine(path, error);
  }
  return {};
}

}  // namespace cantoplex
