#include "hosts/web/PageFileSystem.h"

#include <emscripten.h>

#include <cerrno>

// The page's folder sync (web/files.js), waited for: 0 once it is done, 1
// when the storage failed, 2 when it is full.

// Stores the folder's changes in the browser's storage.
EM_ASYNC_JS(int, cantoplex_page_persist, (), { return await Module.web.persist(); });

// Takes in the files other tabs of the page have stored meanwhile.
EM_ASYNC_JS(int, cantoplex_page_take_in, (), { return await Module.web.takeIn(); });

namespace cantoplex {
namespace {

SystemError ErrorOf(int pageResult) {
  switch (pageResult) {
    case 0: return 0;
    case 2: return ENOSPC;
    default: return EIO;
  }
}

}  // namespace

// A file is synced just before it takes its name (its last step before the
// rename): what other tabs stored under that name comes in first, so that
// the file it replaces is the one the page shows. The file itself is in
// memory, where a sync has nothing to do, and reaches the storage with its
// folder.
SystemError PageFileSystem::Sync(FileHandle file) {
  if (const SystemError error = system_.Sync(file)) return error;
  return ErrorOf(cantoplex_page_take_in());
}

// What makes the folder durable is the browser's storage.
SystemError PageFileSystem::SyncFolder(const std::string&) { return ErrorOf(cantoplex_page_persist()); }

}  // namespace cantoplex
