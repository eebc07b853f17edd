#include "hosts/web/PageFileSystem.h"

#include <emscripten.h>

#include <cerrno>

// Writes the files out to the browser's storage and waits until they are
// there: 0 once they are, 1 when the storage failed, 2 when it is full.
EM_ASYNC_JS(int, cantoplex_page_persist, (), { return await Module.web.persist(); });

namespace cantoplex {
namespace {

SystemError Persist() {
  switch (cantoplex_page_persist()) {
    case 0: return 0;
    case 2: return ENOSPC;
    default: return EIO;
  }
}

}  // namespace

// The folder in memory needs no sync of its own: what makes it durable is
// the browser's storage.
SystemError PageFileSystem::SyncFolder(const std::string&) { return Persist(); }

}  // namespace cantoplex
