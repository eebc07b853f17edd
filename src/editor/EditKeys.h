#pragma once

#include "console/Console.h"
#include "editor/EditorData.h"

namespace cantoplex {

// The keypad's cursor keys, event keys 11 to 14, belong to the Editor while
// it runs: up and down move through the notes, left and right choose the
// field. When the Editor ends they are switched off again, so that they
// type their digits or move the cursor elsewhere instead of drawing an edit
// table over another screen.
void TakeEditKeys(Console& console, EditorData& editor);
void ReleaseEditKeys(Console& console);

}  // namespace cantoplex
