#pragma once

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "console/TempFolder.h"
#include "support/ConsoleRig.h"
#include "support/SampleAnalysis.h"

namespace cantoplex::testing {

// Programs of Debian's own that read and write the files the program
// makes, so that each format is checked by an implementation other than
// the one that wrote it.

// Runs a shell command; its exit status (-1 when it did not exit).
inline int CommandStatus(const std::string& command) {
  const int result = std::system(command.c_str());
  return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

// Runs a Python script with Debian's Python, which has python3-mido; its
// standard output, or the error text after "FAILED: ".
inline std::string RunPython(const TempFolder& folder, const std::string& script) {
  WriteWholeFile(folder.File("script.py"), script);
  const std::string command =
      "cd '" + folder.Path().string() + "' && /usr/bin/python3 script.py >python.out 2>python.err";
  if (CommandStatus(command) != 0) return "FAILED: " + ReadWholeFile(folder.File("python.err"));
  return ReadWholeFile(folder.File("python.out"));
}

// A sound file decoded to 16-bit mono samples at 48 000 Hz: Opus by
// opusdec, every other format by sox. Empty when decoding failed.
inline std::vector<std::int16_t> DecodeSound(const TempFolder& folder, const std::string& soundFile) {
  std::string input = soundFile;
  if (soundFile.ends_with(".opus")) {
    input = folder.File("decoded-opus.wav");
    if (CommandStatus("opusdec --quiet --rate 48000 '" + soundFile + "' '" + input + "' 2>/dev/null") != 0) return {};
  }
  const std::string raw = folder.File("decoded.raw");
  const std::string command =
      "sox '" + input + "' -t raw -e signed-integer -b 16 -c 1 -r 48000 '" + raw + "' 2>/dev/null";
  if (CommandStatus(command) != 0) return {};
  return ReadRawSamples(raw);
}

// One MIDI message as mido reads it, at its moment in seconds from the
// start (tempo applied), with its fields by name ("note", "pitch", "text").
struct MidoMessage {
  double seconds = 0;
  std::string type;
  std::string fields;  // "note=60 velocity=100 channel=0"
  std::string text;    // of a text event
  int Field(const std::string& name) const {
    std::istringstream words(fields);
    for (std::string word; words >> word;) {
      if (word.starts_with(name + "=")) return std::stoi(word.substr(name.size() + 1));
    }
    return -1;
  }
};

// Every message of a MIDI file in playing order, all tracks merged; empty
// when mido cannot read it.
inline std::vector<MidoMessage> ReadWithMido(const TempFolder& folder, const std::string& midiFile) {
  const std::string listing = RunPython(folder, R"(import mido
seconds = 0.0
for message in mido.MidiFile(')" + midiFile + R"('):
    seconds += message.time
    fields = message.dict()
    text = fields.pop('text', None)
    fields.pop('time')
    kind = fields.pop('type')
    print('%.6f %s %s' % (seconds, kind, ' '.join('%s=%s' % item for item in fields.items())))
    if text is not None:
        print('text ' + text)
)");
  std::vector<MidoMessage> messages;
  if (listing.starts_with("FAILED")) return messages;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("text ")) {
      messages.back().text = line.substr(5);
      continue;
    }
    std::istringstream words(line);
    MidoMessage message;
    words >> message.seconds >> message.type;
    std::getline(words, message.fields);
    messages.push_back(message);
  }
  return messages;
}

}  // namespace cantoplex::testing
