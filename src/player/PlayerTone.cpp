#include "player/PlayerTone.h"

#include "music/ToneFrequency.h"
#include "player/FieldValue.h"

namespace cantoplex {

PlayerTone ToneOfNote(std::string_view frequencyField, std::string_view durationField) {
  const float hundredths = FieldValue(durationField);
  const float scaled = (hundredths * 18.2f) * 10.0f;
  return {ToneFrequency(FieldValue(frequencyField)), scaled / 1000.0f};
}

}  // namespace cantoplex
