#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace cantoplex::testing {

// One line of the script host's tone log.
struct LoggedTone {
  double startSeconds = 0;
  int frequencyHz = 0;  // 0 with stop
  int periods = 0;
  bool stop = false;
};

inline std::vector<LoggedTone> ParseToneLog(const std::string& log) {
  std::vector<LoggedTone> tones;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    LoggedTone tone;
    std::string second;
    words >> tone.startSeconds >> second;
    if (second == "stop") {
      tone.stop = true;
    } else {
      tone.frequencyHz = std::stoi(second);
      words >> tone.periods;
    }
    tones.push_back(tone);
  }
  return tones;
}

// The frequencies and lengths alone, as "262/120 294/120 stop", for
// comparing what sounded without the moments.
inline std::string ToneSummary(const std::string& log) {
  std::string summary;
  for (const LoggedTone& tone : ParseToneLog(log)) {
    if (!summary.empty()) summary += ' ';
    summary += tone.stop ? "stop" : std::to_string(tone.frequencyHz) + "/" + std::to_string(tone.periods);
  }
  return summary;
}

}  // namespace cantoplex::testing
