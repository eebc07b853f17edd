#include "hosts/loader/LiveHostsLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace cantoplex {
namespace {

namespace fs = std::filesystem;

// Where the module may be, relative to the program's own file (never to
// the working folder or anything the environment names): beside it, as in
// the build folder, and in the library folder of an install.
std::vector<fs::path> ModulePlaces() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path folder = program.parent_path();
  return {folder / LiveHostsModuleFile,
          (folder / CANTOPLEX_MODULE_FROM_PROGRAM / LiveHostsModuleFile).lexically_normal()};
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
  const std::vector<fs::path> places = ModulePlaces();
  for (const fs::path& place : places) {
    std::error_code error;
    if (!fs::exists(place, error)) continue;
    const LoadedModule module = Load(place);
    if (module.entry == nullptr) {
      std::cerr << "cantoplex: cannot load the window and terminal hosts: " << module.failure << "\n";
      return 2;
    }
    return module.entry(run, runProgram);
  }
  std::cerr << "cantoplex: cannot find the window and terminal hosts (" << LiveHostsModuleFile << ")"
            << (places.empty() ? std::string() : " beside the program or in " + places.back().parent_path().string())
            << "; --script and render work without them\n";
  return 2;
}

}  // namespace cantoplex
