#include "player/PlayerTone.h"

#include "music/ToneFrequency.h"
#include "player/FieldValue.h"
#include "shell/ProgramState.h"

namespace cantoplex {

PlayerTone ToneOfNote(std::string_view frequencyField, std::string_view durationField) {
  const float hundredths = FieldValue(durationField);
  return {ToneFrequency(FieldValue(frequencyField)), TicksOfMilliticks(MillitickOfHundredths(hundredths))};
}

}  // namespace cantoplex
