#include "recorder/RecordNotes.h"

namespace cantoplex {

// NOT YET BUILT: a temporary body so the main menu links and runs; it
// returns to the menu at once. The real flow replaces this file.
void RecordNotes(Program&) {}

}  // namespace cantoplex
