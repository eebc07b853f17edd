/*
 * Reads both fields with FieldValue before converting them, so "0440" and "50" become 440 Hz and
 * about 9.1 ticks (50 x 18.2 x 10 / 1000).
 */
#include "player/PlayerTone.h"

#include "music/ToneFrequency.h"
#include "player/FieldValue.h"
#include "shell/ProgramState.h"

namespace cantoplex {

PlayerTone ToneOfNote(std::string_view frequencyField, std::string_view durationField) {
  return {ToneFrequency(FieldValue(frequencyField)), LengthTicksOfHundredths(FieldValue(durationField))};
}

float LengthTicksOfHundredths(float hundredths) { return TicksOfMilliticks(MillitickOfHundredths(hundredths)); }

}  // namespace cantoplex
