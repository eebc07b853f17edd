#include "console/private/InputFile.h"

#include "console/private/FileErrors.h"

namespace cantoplex {

namespace {
constexpr int CtrlZ = 26;
}

// A failure to close a file that was only read loses nothing.
InputFile::~InputFile() { fileSystem_.Close(file_); }

int InputFile::Peek() {
  if (next_ == filled_) Fill();
  if (atEnd_) return End;
  const int byte = static_cast<unsigned char>(buffer_[next_]);
  if (byte == CtrlZ) atEnd_ = true;
  return atEnd_ ? End : byte;
}

void InputFile::Fill() {
  if (atEnd_) return;
  const ReadBytes read = fileSystem_.Read(file_, buffer_);
  if (read.error != 0) RaiseFileError(read.error);
  next_ = 0;
  filled_ = read.count;
  atEnd_ = read.count == 0;
}

}  // namespace cantoplex
