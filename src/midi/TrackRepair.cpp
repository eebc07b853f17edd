#include "midi/TrackRepair.h"

#include <cstdint>

#include "midi/MidiChunks.h"

namespace cantoplex {
namespace {

constexpr int FirstStatus = 0x80;
constexpr int SystemExclusive = 0xF0;
constexpr int SystemExclusiveGoesOn = 0xF7;
constexpr int MetaEvent = 0xFF;
constexpr int EndOfTrack = 0x2F;
constexpr int NumberBytes = 4;
constexpr std::uint64_t LargestNumber = 0x0FFFFFFF;
// An empty text event: carries a delta time too long for one number.
constexpr std::string_view EmptyText{"\xFF\x01\x00", 3};
constexpr std::string_view EndEvent{"\xFF\x2F\x00", 3};

// Program change and channel pressure carry one data byte, the other
// channel messages two.
int ChannelDataBytes(int status) {
  const int kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The data bytes of the system messages of the wire: song position two,
// time code and song select one, the rest none.
int SystemDataBytes(int status) {
  if (status == 0xF2) return 2;
  return status == 0xF1 || status == 0xF3 ? 1 : 0;
}

class EventReader {
 public:
  explicit EventReader(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return at_ >= bytes_.size(); }
  bool NextIsData() const { return !AtEnd() && Peek() < FirstStatus; }
  int Peek() const { return static_cast<unsigned char>(bytes_[at_]); }

  std::optional<int> Byte() {
    if (AtEnd()) return std::nullopt;
    return static_cast<unsigned char>(bytes_[at_++]);
  }

  // A variable-length number: seven bits to a byte, the high bit set on
  // all but the last.
  std::optional<std::uint32_t> Number() {
    std::uint32_t value = 0;
    for (int i = 0; i < NumberBytes; ++i) {
      const std::optional<int> byte = Byte();
      if (!byte) return std::nullopt;
      value = value << 7 | static_cast<std::uint32_t>(*byte & 0x7F);
      if (*byte < FirstStatus) return value;
    }
    return std::nullopt;
  }

  std::optional<std::string_view> Take(std::uint32_t count) {
    if (count > bytes_.size() - at_) return std::nullopt;
    const std::string_view taken = bytes_.substr(at_, count);
    at_ += count;
    return taken;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The repaired events, each written with the time since the one before,
// which includes the time of the events left out between them.
class EventWriter {
 public:
  void Wait(std::uint32_t ticks) { waitingTicks_ += ticks; }

  void Put(std::string_view event) {
    for (; waitingTicks_ > LargestNumber; waitingTicks_ -= LargestNumber) {
      PutVariableLength(bytes_, static_cast<std::uint32_t>(LargestNumber));
      bytes_ += EmptyText;
    }
    PutVariableLength(bytes_, static_cast<std::uint32_t>(waitingTicks_));
    bytes_ += event;
    waitingTicks_ = 0;
  }

  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
  std::uint64_t waitingTicks_ = 0;
};

// Reads one track's events after another. The running status is the last
// channel message's status byte; the MIDI file standard has meta and
// system exclusive events end it, but files rely on it going on, and
// players let it.
class Repair {
 public:
  Repair(std::string_view events, int track, ReadFaults& faults) : reader_(events), track_(track), faults_(faults) {}

  std::optional<std::string> Run() {
    while (!reader_.AtEnd()) {
      const std::optional<std::uint32_t> delta = reader_.Number();
      const std::optional<int> status = reader_.Byte();
      if (!delta || !status) return std::nullopt;
      writer_.Wait(*delta);
      if (*status == MetaEvent) {
        const std::optional<int> type = reader_.Byte();
        if (!type) return std::nullopt;
        if (*type == EndOfTrack) return End();
        if (!Meta(*type)) return std::nullopt;
      } else if (*status == SystemExclusive || *status == SystemExclusiveGoesOn) {
        if (!SkipSystemExclusive()) return std::nullopt;
      } else if (*status > SystemExclusive) {
        SkipSystemMessage(*status);
      } else if (!Channel(*status)) {
        return std::nullopt;
      }
    }
    faults_.tracksWithoutEnd.push_back(track_);
    writer_.Put(EndEvent);
    return writer_.Take();
  }

 private:
  // The end event carries no data; what follows it is not the track's.
  std::string End() {
    if (const std::optional<std::uint32_t> length = reader_.Number()) reader_.Take(*length);
    if (!reader_.AtEnd()) faults_.tracksGoingOnAfterEnd.push_back(track_);
    writer_.Put(EndEvent);
    return writer_.Take();
  }

  bool Meta(int type) {
    const std::optional<std::uint32_t> length = reader_.Number();
    if (!length) return false;
    const std::optional<std::string_view> data = reader_.Take(*length);
    if (!data) return false;
    std::string event{static_cast<char>(MetaEvent), static_cast<char>(type)};
    PutVariableLength(event, *length);
    event += *data;
    writer_.Put(event);
    afterOtherEvent_ = true;
    return true;
  }

  bool SkipSystemExclusive() {
    const std::optional<std::uint32_t> length = reader_.Number();
    afterOtherEvent_ = true;
    return length && reader_.Take(*length);
  }

  // A message of the wire, not of a file: its status byte and the data
  // bytes it carries, as many as there are.
  void SkipSystemMessage(int status) {
    faults_.systemBytes.insert(status);
    for (int i = 0; i < SystemDataBytes(status) && reader_.NextIsData(); ++i) reader_.Byte();
  }

  bool Channel(int first) {
    std::string message;
    if (first >= FirstStatus) {
      runningStatus_ = first;
      message += static_cast<char>(first);
    } else {
      if (runningStatus_ == 0) return false;
      if (afterOtherEvent_) faults_.runningStatusCarried = true;
      message += static_cast<char>(runningStatus_);
      message += static_cast<char>(first);
    }
    while (static_cast<int>(message.size()) < 1 + ChannelDataBytes(runningStatus_)) {
      if (!reader_.NextIsData()) return false;
      message += static_cast<char>(*reader_.Byte());
    }
    writer_.Put(message);
    afterOtherEvent_ = false;
    return true;
  }

  EventReader reader_;
  EventWriter writer_;
  int track_;
  ReadFaults& faults_;
  int runningStatus_ = 0;
  bool afterOtherEvent_ = false;
};

}  // namespace

std::optional<std::string> RepairedTrack(std::string_view events, int track, ReadFaults& faults) {
  return Repair(events, track, faults).Run();
}

}  // namespace cantoplex
