#pragma once

#include <string>

#include "console/Console.h"
#include "editor/EditorData.h"

namespace cantoplex {

// Enter: replaces the selected field of the top note with a typed line,
// asked for over the field itself with only the "? " of the prompt.
void EditSelectedField(Console& console, EditorData& editor);

// P: sounds the top note, its texts read as numbers; the duration counts
// clock ticks.
void PlayCurrentNote(Console& console, const EditorData& editor);

// S: writes the file back on the name it was loaded from: a fresh header and
// one line per loaded note (always at least one), then ends the Editor.
void SaveEditedFile(Console& console, const EditorData& editor, const std::string& name);

}  // namespace cantoplex
