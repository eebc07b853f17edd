#include "hosts/web/PageFileSystem.h"

#include <emscripten.h>

#include <cerrno>

// The page's folder sync (web/files.js), waited for.

// Stores the folder's changes in the browser's storage: 0 once they are
// there, 1 when the storage failed, 2 when it is full.
EM_ASYNC_JS(int, cantoplex_page_persist, (), { return await Module.web.persist(); });

// Takes in the files other tabs of the page have stored meanwhile. A
// storage that cannot be read leaves the folder in memory as it is, and
// the file looked at with it; the next store reports the failing storage.
EM_ASYNC_JS(void, cantoplex_page_take_in, (), { await Module.web.takeIn(); });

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

// Only the folder's own files are stored; its hidden ones are saves in the
// making, which the storage never holds.
bool PageFileSystem::IsStoredFile(const std::string& path) const {
  if (path.size() <= folder_.size() + 1 || path.compare(0, folder_.size(), folder_) != 0) return false;
  if (path[folder_.size()] != '/') return false;
  const std::string name = path.substr(folder_.size() + 1);
  return name.find('/') == std::string::npos && name.front() != '.';
}

StatusResult PageFileSystem::Status(const std::string& path) {
  if (IsStoredFile(path)) cantoplex_page_take_in();
  return system_.Status(path);
}

// What makes the folder durable is the browser's storage.
SystemError PageFileSystem::SyncFolder(const std::string&) { return ErrorOf(cantoplex_page_persist()); }

}  // namespace cantoplex
