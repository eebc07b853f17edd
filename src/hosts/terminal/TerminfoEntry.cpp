/*
 * Tries setupterm, whose error pointer makes it return rather than exit, then frees the loaded
 * entry.
 */
#include "hosts/terminal/TerminfoEntry.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <unistd.h>

namespace cantoplex {

bool TerminfoKnowsTerminal() {
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
  del_curterm(cur_term);
  return true;
}

}  // namespace cantoplex
