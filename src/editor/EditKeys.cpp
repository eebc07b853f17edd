/*
 * Ties four keypad event keys to the edit table's movements for as long as the Editor holds them.
 */
#include "editor/EditKeys.h"

#include "console/EventKeys.h"
#include "editor/EditTable.h"

namespace cantoplex {
namespace {

// Enabling and disabling share this list; a key added here also needs its own binding in
// TakeEditKeys.
constexpr int EditEventKeys[] = {event_key::KeypadUp, event_key::KeypadLeft, event_key::KeypadRight,
                                 event_key::KeypadDown};

}  // namespace

void TakeEditKeys(Console& console, EditorData& editor) {
  // The handlers capture console and editor by reference, so both must outlive the use of these
  // keys.
  console.BindFunctionKey(event_key::KeypadUp, [&console, &editor] { PreviousNote(console, editor); });
  console.BindFunctionKey(event_key::KeypadLeft, [&console, &editor] { SelectFrequencyField(console, editor); });
  console.BindFunctionKey(event_key::KeypadRight, [&console, &editor] { SelectDurationField(console, editor); });
  console.BindFunctionKey(event_key::KeypadDown, [&console, &editor] { NextNote(console, editor); });
  for (const int key : EditEventKeys) console.EnableFunctionKey(key);
}

void ReleaseEditKeys(Console& console) {
  for (const int key : EditEventKeys) console.DisableFunctionKey(key);
}

}  // namespace cantoplex
