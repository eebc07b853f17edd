#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/Console.h"

namespace cantoplex {

enum class FileNameForm {
  Write,  // Create File: "File name to write to"
  Read,   // Play File: "File name to read from"
  ReAsk,  // the error handler after a missing file: row 6 blanked first
  Edit,   // Edit File: "File to Edit", the name taken as typed
};

// Asks for a music file's name on row 6, column 2, in blue on light grey,
// and returns it as it is to be opened. The write, read and re-ask forms
// keep the first 8 characters, ask again in place while they hold a dot,
// and give the name in capitals with ".SND"; the edit form only appends
// ".SND". The prompt opens nothing and stores nothing: Create File and Play
// File keep the name in fileName, Edit File in editFileName, the error
// handler in whichever of the two the failed open used.
std::string AskFileName(Console& console, FileNameForm form);

// Replaces the question on row 6 with "File:" and the name opened.
void ShowFileName(Console& console, std::string_view name);

// The completing rule of the write, read and re-ask forms: the typed name
// cut to 8 characters, refused (nullopt) when the cut name holds a dot,
// otherwise in capitals with ".SND" appended.
std::optional<std::string> CompleteFileName(std::string_view typed);

// The edit form's rule: the typed text as it is, followed by ".SND".
std::string CompleteEditFileName(std::string_view typed);

}  // namespace cantoplex
