#include "midi/MidiFileReader.h"

#include <fcntl.h>
#include <smf.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cmath>
#include <cstring>

#include "midi/LibsmfMessages.h"
#include "midi/MidiBytes.h"
#include "midi/MidiChunks.h"
#include "midi/TrackRepair.h"

namespace cantoplex {
namespace {

// A file the library has not read in this long is taken as one it cannot read.
constexpr unsigned ChildSeconds = 120;

constexpr int SingleTrack = 0;
constexpr int IndependentSequences = 2;
constexpr const char* DamagedEvents = "is damaged: its events cannot be read";

// No real tune is anywhere near this long (about 115 days); a moment past it
// comes from a damaged tempo or delta time.
constexpr double LatestMomentSeconds = 1e7;

// What the child sends back over its pipe: plain records, read by the same
// program that wrote them.
enum class RecordKind : std::int32_t { Key = 1, TrackEnd = 2 };
struct Record {
  RecordKind kind = RecordKind::Key;
  std::int32_t track = 0;
  std::int32_t channel = 0;
  std::int32_t key = 0;
  std::int32_t pressed = 0;
  std::int64_t atUs = 0;
};

[[noreturn]] void Fail(const std::string& reason) { throw MidiReadError{reason}; }

std::string ReadWhole(const std::string& path) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) Fail(std::strerror(errno));
  struct stat status {};
  if (::fstat(file, &status) != 0 || S_ISDIR(status.st_mode)) {
    ::close(file);
    Fail("is a folder, not a MIDI file");
  }
  // Room for the file as it stands, and at most one byte more than the
  // largest file, to see that it is too big (or grew while being read).
  const std::size_t room =
      std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) + 1, LargestMidiFileBytes + 1);
  std::string bytes(room, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > LargestMidiFileBytes) break;
      bytes.resize(std::min<std::size_t>(bytes.size() * 2, LargestMidiFileBytes + 1));
    }
    const ssize_t count = ::read(file, bytes.data() + filled, bytes.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      ::close(file);
      Fail(std::strerror(error));
    }
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  ::close(file);
  if (filled > LargestMidiFileBytes) {
    Fail("is too big for a MIDI file (over " + std::to_string(LargestMidiFileBytes >> 20) + " MB)");
  }
  bytes.resize(filled);
  return bytes;
}

bool WriteAll(int pipe, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t count = ::write(pipe, bytes, size);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

// In the child: loads one file and sends its key events and track ends,
// numbering the tracks on from those sent before. Whether the library read
// it without complaint.
bool SendEvents(const std::string& bytes, int pipe, std::int32_t& tracksSent) {
  const LibsmfMessages quiet;
  smf_t* smf = smf_load_from_memory(bytes.data(), static_cast<int>(bytes.size()));
  if (smf == nullptr || quiet.SawError()) return false;
  for (int inFile = 1; inFile <= smf->number_of_tracks; ++inFile) {
    smf_track_t* track = smf_get_track_by_number(smf, inFile);
    if (track == nullptr) return false;
    const std::int32_t number = ++tracksSent;
    Record end{RecordKind::TrackEnd, number, 0, 0, 0, 0};
    for (int index = 1; index <= track->number_of_events; ++index) {
      const smf_event_t* event = smf_track_get_event_by_number(track, index);
      if (event == nullptr || !(event->time_seconds >= 0 && event->time_seconds <= LatestMomentSeconds)) return false;
      end.atUs = std::llround(event->time_seconds * 1e6);
      if (event->midi_buffer_length < 3) continue;
      const int status = event->midi_buffer[0] & ~midi::ChannelBits;
      if (status != midi::NoteOn && status != midi::NoteOff) continue;
      const Record key{RecordKind::Key,
                       number,
                       (event->midi_buffer[0] & midi::ChannelBits) + 1,
                       event->midi_buffer[1],
                       status == midi::NoteOn && event->midi_buffer[2] > 0,
                       end.atUs};
      if (!WriteAll(pipe, &key, sizeof key)) return false;
    }
    if (!WriteAll(pipe, &end, sizeof end)) return false;
  }
  return true;
}

struct Received {
  MidiFileContents contents;
  bool keyDamaged = false;
};

// Each track's key events come before its end, and a key is 7 bits; a data
// byte of 128 or more in a note message is damage the library lets through.
void Take(const Record& record, Received& received) {
  if (record.kind == RecordKind::TrackEnd) {
    received.contents.trackEndUs.push_back(record.atUs);
  } else if (record.key < 0 || record.key > midi::HighestKey) {
    received.keyDamaged = true;
  } else {
    received.contents.keys.push_back({record.track, record.channel, record.key, record.pressed != 0, record.atUs});
  }
}

// Records are taken as they arrive, so the file's events are held once;
// the pipe is read to its end, so the child never waits on a full pipe.
Received Receive(int pipe) {
  Received received;
  char block[sizeof(Record) * 2048];
  std::size_t held = 0;
  for (;;) {
    const ssize_t count = ::read(pipe, block + held, sizeof block - held);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    held += static_cast<std::size_t>(count);
    const std::size_t whole = held / sizeof(Record) * sizeof(Record);
    for (std::size_t at = 0; at < whole; at += sizeof(Record)) {
      Record record;
      std::memcpy(&record, block + at, sizeof record);
      Take(record, received);
    }
    std::memmove(block, block + whole, held - whole);
    held -= whole;
  }
  return received;
}

// The files the library reads: the one file, or for independent sequences
// each sequence as a file of its own, so that each keeps its own tempo.
std::vector<std::string> LibraryFiles(const MidiChunks& chunks, const std::vector<std::string>& tracks) {
  if (chunks.format != IndependentSequences) return {MidiFileOf(chunks.format, chunks.division, tracks)};
  std::vector<std::string> files;
  for (const std::string& track : tracks) files.push_back(MidiFileOf(SingleTrack, chunks.division, {track}));
  return files;
}

// A child the library stops leaves no core file and no message of its own:
// the parent says what happened. Handlers the process had installed for
// fatal signals are not the child's to run.
void QuietenChild() {
  for (const int fatal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(fatal, SIG_DFL);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  if (const int nothing = ::open("/dev/null", O_WRONLY); nothing >= 0) ::dup2(nothing, STDERR_FILENO);
  ::alarm(ChildSeconds);
}

// In the child: every file in turn, its tracks numbered on.
bool SendAllEvents(const std::vector<std::string>& files, int pipe) {
  std::int32_t tracksSent = 0;
  for (const std::string& file : files) {
    if (!SendEvents(file, pipe, tracksSent)) return false;
  }
  return true;
}

// The child has the files' bytes from before the fork; it only writes.
MidiFileContents ParseInChild(const std::vector<std::string>& files) {
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) Fail(std::strerror(errno));
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(pipe[0]);
    ::close(pipe[1]);
    Fail(std::strerror(error));
  }
  if (child == 0) {
    ::close(pipe[0]);
    QuietenChild();
    // _exit: the child leaves the parent's buffers and exit handlers alone.
    ::_exit(SendAllEvents(files, pipe[1]) ? 0 : 1);
  }
  ::close(pipe[1]);
  Received received = Receive(pipe[0]);
  ::close(pipe[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(DamagedEvents);
  if (received.keyDamaged) Fail("is damaged: a note message holds no key");
  return std::move(received.contents);
}

}  // namespace

MidiFileContents ReadMidiFile(const std::string& path) {
  const std::string bytes = ReadWhole(path);
  const MidiChunks chunks = ChunksOf(bytes);
  if (chunks.problem) Fail(*chunks.problem);
  ReadFaults faults;
  faults.unknownChunks = chunks.otherChunks;
  std::vector<std::string> tracks;
  for (const std::string_view events : chunks.tracks) {
    std::optional<std::string> repaired = RepairedTrack(events, static_cast<int>(tracks.size()) + 1, faults);
    if (!repaired) Fail(DamagedEvents);
    tracks.push_back(std::move(*repaired));
  }
  MidiFileContents contents = ParseInChild(LibraryFiles(chunks, tracks));
  contents.independentSequences = chunks.format == IndependentSequences;
  contents.faults = std::move(faults);
  return contents;
}

}  // namespace cantoplex
