/*
 * Asks for a music file's name at a fixed place on the screen and completes it with the extension.
 * AskFileName picks the rule by form: the edit form takes one answer as typed, the others loop
 * until CompleteFileName accepts one. ShowFileName later writes over the same row.
 */
#include "music/FileNamePrompt.h"

#include "music/Capitals.h"
#include "music/MusicLines.h"
#include "shell/Colours.h"
#include "shell/ScreenLayout.h"

namespace cantoplex {

namespace {

constexpr int PromptRow = screen_layout::QuestionRow;
constexpr int PromptColumn = screen_layout::TextColumn;
constexpr std::size_t LongestName = 8;
constexpr std::size_t ReAskBlanks = 68;
constexpr std::size_t FileNameRowBlanks = 71;

std::string_view PromptText(FileNameForm form) {
  switch (form) {
    case FileNameForm::Write: return "File name to write to";
    case FileNameForm::Read:
    case FileNameForm::ReAsk: return "File name to read from";
    case FileNameForm::Edit: return "File to Edit";
  }
  return "";
}

std::string Ask(Console& console, FileNameForm form) {
  console.Locate(PromptRow, PromptColumn);
  console.SetColor(colour::Blue, colour::LightGrey);
  return console.PromptInput(PromptText(form));
}

}  // namespace

void ShowFileName(Console& console, std::string_view name) {
  console.Locate(PromptRow, PromptColumn);
  // Blanks the row first, as the question and answer may be longer than what replaces them.
  console.PrintText(std::string(FileNameRowBlanks, ' '), true);
  console.Locate(PromptRow, PromptColumn);
  console.PrintText("File:", false);
  console.PrintText(name, true);
}

std::optional<std::string> CompleteFileName(std::string_view typed) {
  // The cut comes before the search for a dot, so "LONGNAME.TXT" passes as "LONGNAME.SND" while
  // "SONG.SND" is refused. An empty answer passes too and gives ".SND".
  const std::string_view cut = typed.substr(0, LongestName);
  if (cut.find('.') != std::string_view::npos) return std::nullopt;
  return ToCapitals(cut) + std::string(MusicExtension);
}

std::string CompleteEditFileName(std::string_view typed) { return std::string(typed) + std::string(MusicExtension); }

std::string AskFileName(Console& console, FileNameForm form) {
  // Returns before the loop: nothing typed in this form is refused.
  if (form == FileNameForm::Edit) return CompleteEditFileName(Ask(console, form));
  for (;;) {
    // A refused name is asked for again at the same place without a word.
    // Only the re-ask form wipes the row first; the others leave the
    // earlier answer visible until it is typed over.
    if (form == FileNameForm::ReAsk) {
      console.Locate(PromptRow, PromptColumn);
      console.PrintText(std::string(ReAskBlanks, ' '), true);
    }
    if (auto name = CompleteFileName(Ask(console, form))) return *name;
  }
}

}  // namespace cantoplex
