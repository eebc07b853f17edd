// The program in a web page: the console on the page's host and the
// program's folder in the browser's storage, run once to its end. The page
// (web/page.js) calls main with the folder; the program's end and its
// status go back to the page, which offers to start it again.

#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "app/web/UploadCheck.h"
#include "console/Console.h"
#include "console/Errors.h"
#include "hosts/web/PageFileSystem.h"
#include "hosts/web/WebHost.h"
#include "program/RunProgram.h"

EM_JS(void, cantoplex_page_program_ended, (int status), { Module.web.programEnded(status); });

namespace {

// A copy on the heap for the page, which frees it.
char* HeapCopy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

int RunProgramIn(cantoplex::Host& host, cantoplex::FileSystem& files, const std::string& folder) {
  cantoplex::Console console(host, files, folder);
  return cantoplex::RunProgram(console);
}

}  // namespace

extern "C" {

// "+NAME\tNOTE" with the name the file takes in the folder and what was
// done to the name it was offered under (often nothing), or "-REASON". The
// name comes with its length: a NUL inside it is refused, not cut off at.
EMSCRIPTEN_KEEPALIVE char* cantoplex_check_upload(const char* fileName, int nameSize, const char* contents, int size) {
  const auto verdict = cantoplex::CheckUpload(std::string_view(fileName, static_cast<std::size_t>(nameSize)),
                                              std::string_view(contents, static_cast<std::size_t>(size)));
  return HeapCopy(verdict.accepted ? "+" + verdict.name + "\t" + verdict.note : "-" + verdict.reason);
}

EMSCRIPTEN_KEEPALIVE int cantoplex_largest_upload_bytes() { return static_cast<int>(cantoplex::LargestUploadBytes); }

}  // extern "C"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  cantoplex::PageFileSystem files(argv[1]);
  cantoplex::WebHost host;
  const int status = RunProgramIn(host, files, argv[1]);
  cantoplex_page_program_ended(status);
  return status;
}
