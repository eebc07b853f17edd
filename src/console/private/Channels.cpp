/*
 * Keeps a table of open files by channel number and turns each request on a number into work on
 * the file behind it. Open resolves the DOS name and fills a slot with a Channel made with either
 * an input or an output file; reading and writing fetch that side through OpenChannel and raise
 * BadFileMode when it is absent. An empty slot marks a free number. New output takes the target's
 * name only through Close, which commits it; emptying a slot without that drops it.
 */
#include "console/private/Channels.h"

#include <cerrno>
#include <cstdio>
#include <exception>

#include "console/private/Channel.h"
#include "console/DosNames.h"
#include "console/private/FieldReader.h"
#include "console/private/FileErrors.h"

namespace cantoplex {
namespace {

// Slot 0 of the array is left unused so that a number is its own index; 0 and 256 both fail.
bool IsChannelNumber(int channel) { return channel >= 1 && channel <= Channels::MaxChannel; }

// A status that cannot be read counts as no identity, not as an error, since the OutputFile made
// later checks an existing target itself.
std::optional<FileStatus> IdentityOf(FileSystem& fileSystem, const HostName& name) {
  if (!name.exists) return std::nullopt;
  const StatusResult found = fileSystem.Status(name.path);
  if (found.error != 0) return std::nullopt;
  return found.status;
}

std::unique_ptr<Channel> OpenForInput(FileSystem& fileSystem, const HostName& name) {
  if (!name.exists) Raise(ErrorNumber::FileNotFound);
  const StatusResult found = fileSystem.Status(name.path);
  if (found.error != 0) RaiseFileError(found.error, MissingEntry::File);
  // POSIX systems let a folder be opened for reading and fail only at the first read, so it is
  // refused before that.
  if (found.status.isFolder) RaiseFileError(EISDIR);
  const OpenedFile opened = fileSystem.OpenForReading(name.path);
  if (opened.error != 0) RaiseFileError(opened.error, MissingEntry::File);
  return std::make_unique<Channel>(name.path, found.status, std::make_unique<InputFile>(fileSystem, opened.handle),
                                   nullptr);
}

std::unique_ptr<Channel> OpenForOutput(FileSystem& fileSystem, const HostName& name,
                                       const std::optional<FileStatus>& identity, std::optional<HostName> backup) {
  return std::make_unique<Channel>(name.path, identity, nullptr,
                                   std::make_unique<OutputFile>(fileSystem, name, std::move(backup)));
}

// A file about to be replaced is kept as NAME.BAK beside it, one generation.
// The name is found now, though the output file decides only as it closes
// whether a file stands there to be kept.
std::optional<HostName> BackupOf(FileSystem& fileSystem, const std::string& startFolder, std::string_view name,
                                 const HostName& target) {
  HostName backup = ResolveDosName(fileSystem, startFolder, BackupDosName(name));
  if (backup.path == target.path) return std::nullopt;  // the file is itself a backup
  return backup;
}

}  // namespace

Channels::Channels(FileSystem& fileSystem, std::string startFolder, std::function<void(std::string_view)> tell)
    : fileSystem_(fileSystem),
      startFolder_(startFolder.empty() ? "." : std::move(startFolder)),
      tell_(std::move(tell)) {}

Channels::~Channels() { CloseEveryChannelAtEnd(); }

void Channels::CloseEveryChannelAtEnd() {
  for (int channel = 1; channel <= MaxChannel; ++channel) {
    if (!IsOpen(channel)) continue;
    try {
      CloseAtEnd(channel);
    } catch (const ConsoleError& error) {
      Tell(channel, ErrorMessage(error.number));
    } catch (const std::exception& error) {
      Tell(channel, error.what());
    }
  }
}

void Channels::Tell(int channel, std::string_view problem) const {
  if (tell_)
    tell_("cantoplex: a file on channel " + std::to_string(channel) +
          " could not be completed: " + std::string(problem));
}

void Channels::Open(std::string_view name, int channel, FileMode mode) {
  if (!IsChannelNumber(channel)) Raise(ErrorNumber::BadFileNameOrNumber);
  if (const std::optional<ErrorNumber> bad = CheckDosName(name)) Raise(*bad);
  if (IsOpen(channel)) Raise(ErrorNumber::FileAlreadyOpen);
  const HostName hostName = ResolveDosName(fileSystem_, startFolder_, name);
  // Input returns before the scan below, so a file can be read while another channel holds it.
  if (mode == FileMode::Input) {
    channels_[channel] = OpenForInput(fileSystem_, hostName);
    return;
  }
  // One file can be reached by two paths, so its status goes into the comparison beside the path.
  const std::optional<FileStatus> identity = IdentityOf(fileSystem_, hostName);
  for (const std::unique_ptr<Channel>& other : channels_) {
    if (other && other->Holds(hostName.path, identity)) Raise(ErrorNumber::FileAlreadyOpen);
  }
  channels_[channel] =
      OpenForOutput(fileSystem_, hostName, identity, BackupOf(fileSystem_, startFolder_, name, hostName));
}

void Channels::WriteLine(int channel, std::string_view text) {
  OutputFile* const output = OpenChannel(channel).Output();
  if (!output) Raise(ErrorNumber::BadFileMode);
  // A failed write has already given up the new file; the channel is
  // freed before the error is raised, so that nothing is left half open.
  try {
    // Text is held back in a buffer, so an error here may come from earlier lines, and one in this
    // line may show only at Close.
    output->Write(text);
    output->Write(LineEnd);
  } catch (const ConsoleError&) {
    channels_[channel].reset();
    throw;
  }
}

std::string Channels::ReadField(int channel) {
  InputFile* const input = OpenChannel(channel).Input();
  if (!input) Raise(ErrorNumber::BadFileMode);
  return cantoplex::ReadField(*input);
}

bool Channels::AtEndOfFile(int channel) {
  InputFile* const input = OpenChannel(channel).Input();
  if (!input) Raise(ErrorNumber::BadFileMode);
  // Blanks count as data here: with two blanks left this is false, while NoFieldLeft takes them
  // and answers true.
  return input->Peek() == InputFile::End;
}

bool Channels::NoFieldLeft(int channel) {
  InputFile* const input = OpenChannel(channel).Input();
  if (!input) Raise(ErrorNumber::BadFileMode);
  return cantoplex::NoFieldLeft(*input);
}

void Channels::Close(int channel) {
  if (!IsOpen(channel)) return;
  // The number is free whatever the close brings.
  const std::unique_ptr<Channel> closing = std::move(channels_[channel]);
  if (OutputFile* const output = closing->Output()) output->Commit();
}

void Channels::CloseAtEnd(int channel) {
  // The reset destroys the output file uncommitted, and its destructor removes the replacement, so
  // the target is not touched.
  if (IsOpen(channel) && channels_[channel]->WholeOrNothing()) {
    channels_[channel].reset();
    return;
  }
  Close(channel);
}

void Channels::SetWholeOrNothing(int channel) {
  Channel& open = OpenChannel(channel);
  if (!open.Output()) Raise(ErrorNumber::BadFileMode);
  open.SetWholeOrNothing();
}

void Channels::CloseAll() {
  std::optional<ConsoleError> firstFailure;
  for (int channel = 1; channel <= MaxChannel; ++channel) {
    try {
      CloseAtEnd(channel);
    } catch (const ConsoleError& error) {
      // If channels 2 and 5 both fail, the error of 2 is raised, and only after channel 255 has
      // had its turn.
      if (!firstFailure) firstFailure = error;
    }
  }
  if (firstFailure) throw *firstFailure;
}

// Gives the lowest free number without reserving it: with 1, 2 and 4 open it is 3, and stays 3
// until Open fills that slot.
int Channels::FreeChannel() const {
  for (int channel = 1; channel <= MaxChannel; ++channel) {
    if (!IsOpen(channel)) return channel;
  }
  Raise(ErrorNumber::TooManyFiles);
}

// The range test comes first and keeps a number such as 300 from indexing past the array.
bool Channels::IsOpen(int channel) const { return IsChannelNumber(channel) && channels_[channel] != nullptr; }

Channel& Channels::OpenChannel(int channel) {
  if (!IsOpen(channel)) Raise(ErrorNumber::BadFileNameOrNumber);
  return *channels_[channel];
}

}  // namespace cantoplex
