#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "console/FileMode.h"
#include "console/FileSystem.h"

namespace cantoplex {

class Channel;  // one open file: its mode, buffer and position

// The numbered file channels 1 to 255 with DOS-style names. Every failure is
// thrown as a ConsoleError with its number; a channel stays closed after a
// failed open.
//
// An output channel never writes into the file it replaces: it writes a new
// file beside it and puts that in the old one's place when the channel is
// closed, so the old contents stay whole until the new ones are complete.
// Just before, the old file is copied to NAME.BAK beside it the same way. A
// write or a close that fails gives the new file up and frees the channel
// before its error is raised; the old file and its backup are left as they
// were.
class Channels {
 public:
  static constexpr int MaxChannel = 255;

  // Names resolve against startFolder, the folder the program was started in;
  // a drive letter and a leading separator both name that folder.
  // tell hears of a channel that could not be closed at the end.
  Channels(FileSystem& fileSystem, std::string startFolder, std::function<void(std::string_view line)> tell = {});
  ~Channels();  // closes every channel as the end of the program does

  void Open(std::string_view name, int channel, FileMode mode);
  void WriteLine(int channel, std::string_view text);
  std::string ReadField(int channel);
  bool AtEndOfFile(int channel);
  bool NoFieldLeft(int channel);
  void Close(int channel);
  // Closes every channel; each file is synced with its folder as it closes.
  void CloseAll();
  // Closes a channel as the end of the program does: like Close, except that
  // a whole-or-nothing channel's new contents are dropped.
  void CloseAtEnd(int channel);
  // CloseAtEnd of every open channel; a failure is told, and the others
  // are closed all the same.
  void CloseEveryChannelAtEnd();
  // Makes an output channel whole-or-nothing: its new contents replace the
  // old file only through Close of that channel, never through CloseAll or
  // the end of the program, which leave the old file as it was.
  void SetWholeOrNothing(int channel);
  int FreeChannel() const;
  bool IsOpen(int channel) const;

 private:
  Channel& OpenChannel(int channel);
  void Tell(int channel, std::string_view problem) const;

  FileSystem& fileSystem_;
  std::string startFolder_;
  std::function<void(std::string_view)> tell_;
  std::array<std::unique_ptr<Channel>, MaxChannel + 1> channels_;
};

}  // namespace cantoplex
