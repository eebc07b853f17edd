#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace cantoplex {

// Streams mono 16-bit samples at the console's sample rate into a WAV file
// as they are made, so a long run needs no more memory than one block of
// samples. The header's sizes are filled in by Close.
class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  // Closes an open file, ignoring failures: a caller that cares calls Close.
  ~WavWriter();

  // Each returns false on failure, with the reason in Error(); after a
  // failure the file is closed and every later call fails.
  bool Open(const std::string& path);
  bool Write(std::span<const std::int16_t> samples);
  bool Close();

  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& what);
  bool WriteHeader(std::uint32_t dataBytes);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::uint32_t dataBytes_ = 0;
  std::string error_;
};

}  // namespace cantoplex
