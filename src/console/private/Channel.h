#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/private/Channels.h"
#include "console/FileSystem.h"
#include "console/private/InputFile.h"
#include "console/private/OutputFile.h"

namespace cantoplex {

// One open channel: the file it reads or is writing, and which file that is,
// so that a file being written is never opened a second time.
class Channel {
 public:
  Channel(std::string hostPath, std::optional<FileStatus> identity, std::unique_ptr<InputFile> input,
          std::unique_ptr<OutputFile> output)
      : hostPath_(std::move(hostPath)), identity_(identity), input_(std::move(input)), output_(std::move(output)) {}

  FileMode Mode() const { return output_ ? FileMode::Output : FileMode::Input; }
  InputFile* Input() { return input_.get(); }
  OutputFile* Output() { return output_.get(); }
  // The new contents replace the file only when the channel itself is
  // closed; an end of the program in the middle drops them.
  bool WholeOrNothing() const { return wholeOrNothing_; }
  void SetWholeOrNothing() { wholeOrNothing_ = true; }

  // Whether this channel has the file of that host path and status open.
  bool Holds(const std::string& hostPath, const std::optional<FileStatus>& identity) const {
    if (hostPath == hostPath_) return true;
    return identity && identity_ && identity->device == identity_->device && identity->inode == identity_->inode;
  }

 private:
  std::string hostPath_;
  std::optional<FileStatus> identity_;  // none for a file that is still to be made
  std::unique_ptr<InputFile> input_;
  std::unique_ptr<OutputFile> output_;
  bool wholeOrNothing_ = false;
};

}  // namespace cantoplex
