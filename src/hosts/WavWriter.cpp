/*
 * Streams 16-bit mono samples to disk behind a header that is written twice: by Open with sizes of
 * zero, and by Close once the byte count is known. Write converts the samples through a small
 * block on the stack and adds to the count that Close puts in the header. A failed open, seek,
 * write or close goes through Fail, which leaves no file open, so a later Write fails too.
 */
#include "hosts/WavWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "console/Clock.h"

namespace cantoplex {
namespace {

constexpr std::uint32_t HeaderBytes = 44;
constexpr std::uint16_t BytesPerSample = 2;
// The RIFF size field counts everything after itself in 32 bits.
constexpr std::uint32_t MaxDataBytes = (0xFFFFFFFFu - (HeaderBytes - 8)) & ~1u;

// WAV fields are little-endian whatever the machine.
class LittleEndian {
 public:
  explicit LittleEndian(unsigned char* out) : out_(out) {}
  void Tag(const char (&tag)[5]) { Bytes(tag, 4); }
  void U16(std::uint16_t v) {
    Byte(v & 0xFF);
    Byte(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  std::size_t Written() const { return written_; }

 private:
  void Byte(unsigned v) { out_[written_++] = static_cast<unsigned char>(v); }
  void Bytes(const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) Byte(static_cast<unsigned char>(p[i]));
  }

  unsigned char* out_;
  std::size_t written_ = 0;
};

std::string SystemError() { return std::strerror(errno); }

}  // namespace

WavWriter::~WavWriter() {
  if (file_ != nullptr) Close();
}

bool WavWriter::Open(const std::string& path) {
  if (file_ != nullptr) Close();
  path_ = path;
  error_.clear();
  dataBytes_ = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return Fail(SystemError());
  // Sizes of 0 until Close knows them; a reader of an unfinished file sees
  // an empty sound rather than garbage.
  return WriteHeader(0);
}

bool WavWriter::Write(std::span<const std::int16_t> samples) {
  if (file_ == nullptr) return Fail("no WAV file is open");
  // Dividing the room left avoids a sum that could overflow 32 bits; dataBytes_ never passes
  // MaxDataBytes, so the subtraction cannot wrap.
  if (samples.size() > (MaxDataBytes - dataBytes_) / BytesPerSample) {
    return Fail("too many samples for a WAV file");
  }
  std::array<unsigned char, 8192> block;
  while (!samples.empty()) {
    const std::size_t count = std::min(samples.size(), block.size() / BytesPerSample);
    LittleEndian out(block.data());
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is stored as FE FF.
    for (std::size_t i = 0; i < count; ++i) out.U16(static_cast<std::uint16_t>(samples[i]));
    if (std::fwrite(block.data(), 1, out.Written(), file_) != out.Written()) return Fail(SystemError());
    dataBytes_ += static_cast<std::uint32_t>(out.Written());
    samples = samples.subspan(count);
  }
  return true;
}

bool WavWriter::Close() {
  // After a failure the file is already closed, so this repeats the failure; a writer that was
  // never opened gives true.
  if (file_ == nullptr) return error_.empty();
  if (std::fseek(file_, 0, SEEK_SET) != 0) return Fail(SystemError());
  if (!WriteHeader(dataBytes_)) return false;
  const int closed = std::fclose(file_);
  // Cleared before the result is checked: fclose ends the stream even when it fails, and Fail
  // would otherwise close it a second time.
  file_ = nullptr;
  if (closed != 0) return Fail(SystemError());
  return true;
}

bool WavWriter::Fail(const std::string& what) {
  // The first reason is kept, since later failures only follow from it.
  if (error_.empty()) error_ = path_.empty() ? what : path_ + ": " + what;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  return false;
}

bool WavWriter::WriteHeader(std::uint32_t dataBytes) {
  std::array<unsigned char, HeaderBytes> header;
  LittleEndian out(header.data());
  out.Tag("RIFF");
  // For 1000 samples this is 36 + 2000 = 2036.
  out.U32(HeaderBytes - 8 + dataBytes);
  out.Tag("WAVE");
  out.Tag("fmt ");
  out.U32(16);  // the size of the PCM format block
  out.U16(1);   // PCM
  out.U16(1);   // mono
  out.U32(SampleRateHz);
  out.U32(SampleRateHz * BytesPerSample);
  out.U16(BytesPerSample);
  out.U16(8 * BytesPerSample);
  out.Tag("data");
  out.U32(dataBytes);
  if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) return Fail(SystemError());
  return true;
}

}  // namespace cantoplex
