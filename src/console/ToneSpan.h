#pragma once

#include "console/Clock.h"

namespace cantoplex {

// One tone as the console hands it to the host. The exact moments are where
// the level changes fall on the sample clock, between samples too; the whole
// samples are those moments rounded to the nearest sample, for waits, logs
// and anything that counts samples.
struct ToneSpan {
  SampleTime start = 0;     // first sample of the tone
  SampleTime end = 0;       // first sample after it
  double exactStart = 0.0;  // in samples from clock 0
  double exactEnd = 0.0;
  int frequencyHz = 0;
  int periods = 0;  // the length in timer periods
};

// A tone whose edges fall on whole samples, for tools that think in samples.
inline ToneSpan WholeSampleSpan(SampleTime start, SampleTime end, int frequencyHz) {
  return {start, end, static_cast<double>(start), static_cast<double>(end), frequencyHz, 0};
}

}  // namespace cantoplex
