#include "editor/EditKeys.h"

#include "editor/EditTable.h"

namespace cantoplex {
namespace {

constexpr int KeypadUp = 11;
constexpr int KeypadLeft = 12;
constexpr int KeypadRight = 13;
constexpr int KeypadDown = 14;

}  // namespace

void TakeEditKeys(Program& program) {
  Console& console = program.console;
  console.BindFunctionKey(KeypadUp, [&program] { PreviousNote(program); });
  console.BindFunctionKey(KeypadLeft, [&program] { SelectFrequencyField(program); });
  console.BindFunctionKey(KeypadRight, [&program] { SelectDurationField(program); });
  console.BindFunctionKey(KeypadDown, [&program] { NextNote(program); });
  for (const int key : {KeypadUp, KeypadLeft, KeypadRight, KeypadDown}) console.EnableFunctionKey(key);
}

void ReleaseEditKeys(Program& program) {
  for (const int key : {KeypadUp, KeypadLeft, KeypadRight, KeypadDown}) program.console.DisableFunctionKey(key);
}

}  // namespace cantoplex
