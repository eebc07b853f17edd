#include "hosts/loader/LiveHostsLoader.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace cantoplex {
namespace {

namespace fs = std::filesystem;

// The program's own file. Without /proc (in a chroot, say) the name it was
// started by, which the kernel keeps for it: the working folder has not
// changed since, so a relative name still leads to it.
fs::path ProgramFile() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) return program;
  const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (started == nullptr) return {};
  program = fs::canonical(started, error);
  return error ? fs::path() : program;
}

// Where the module may be, relative to the program's own file (never to
// the working folder or anything the environment names): beside it, as in
// the build folder, and in the library folder of an install.
std::vector<fs::path> ModuleFolders() {
  const fs::path program = ProgramFile();
  if (program.empty()) return {};
  const fs::path folder = program.parent_path();
  return {folder, (folder / CANTOPLEX_MODULE_FROM_PROGRAM).lexically_normal()};
}

std::string FolderList(const std::vector<fs::path>& folders) {
  std::string list;
  for (const fs::path& folder : folders) list += (list.empty() ? "" : " and ") + folder.string();
  return list;
}

struct LoadedModule {
  LiveHostsEntry entry = nullptr;
  std::string failure;
};

// The module stays loaded until the process ends: SDL leaves threads and
// handlers behind that must not lose their code.
LoadedModule Load(const fs::path& place) {
  void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return {nullptr, dlerror()};
  const auto* revision = static_cast<const int*>(dlsym(module, LiveHostsRevisionSymbol));
  if (revision == nullptr || *revision != LiveHostsRevision) {
    return {nullptr, place.string() + " is from another build of the program"};
  }
  auto* entry = reinterpret_cast<LiveHostsEntry>(dlsym(module, LiveHostsEntrySymbol));
  if (entry == nullptr) return {nullptr, place.string() + " is from another build of the program"};
  return {entry, {}};
}

}  // namespace

int RunInLiveHost(const LiveRun& run, ProgramRunner runProgram) {
  const std::vector<fs::path> folders = ModuleFolders();
  for (const fs::path& folder : folders) {
    const fs::path place = folder / LiveHostsModuleFile;
    std::error_code error;
    if (!fs::exists(place, error)) continue;
    const LoadedModule module = Load(place);
    if (module.entry == nullptr) {
      std::cerr << "cantoplex: cannot load the window and terminal hosts: " << module.failure << "\n";
      return 2;
    }
    return module.entry(run, runProgram);
  }
  std::cerr << "cantoplex: cannot find the window and terminal hosts (" << LiveHostsModuleFile << ") "
            << (folders.empty() ? "without knowing where the program itself is" : "in " + FolderList(folders))
            << "; --script and render work without them\n";
  return 2;
}

}  // namespace cantoplex
