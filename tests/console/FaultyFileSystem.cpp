/*
 * Passes file calls on to the system's FileSystem unless a fault is set for that kind of call.
 * Each override first asks Injected, which counts the call and compares the count with the limit
 * stored by Fail; an error from there is returned in place of the real result. Close is the
 * exception, as it reaches the system in either case.
 */
#include "console/FaultyFileSystem.h"

namespace cantoplex {

void FaultyFileSystem::Fail(FileCall call, SystemError error, int succeeding) {
  // The limit is a total that includes the calls already made. After 3 writes, Fail with
  // `succeeding` 2 stores 5: the 4th and 5th write pass and the 6th fails. A new fault replaces
  // the earlier one of its kind.
  faults_[Index(call)] = {error, Calls(call) + succeeding};
}

SystemError FaultyFileSystem::Injected(FileCall call) {
  // Failed calls are counted too, and counting goes on without a fault, so Fail can start from the
  // right total at any time.
  const int made = ++calls_[Index(call)];
  const Fault& fault = faults_[Index(call)];
  return fault.error != 0 && made > fault.succeeding ? fault.error : 0;
}

OpenedFile FaultyFileSystem::OpenForReading(const std::string& path) {
  if (const SystemError error = Injected(FileCall::OpenForReading)) return {error, -1};
  return system_.OpenForReading(path);
}

OpenedFile FaultyFileSystem::CreateNew(const std::string& path, unsigned permissions) {
  if (const SystemError error = Injected(FileCall::CreateNew)) return {error, -1};
  return system_.CreateNew(path, permissions);
}

ReadBytes FaultyFileSystem::Read(FileHandle file, std::span<char> buffer) {
  if (const SystemError error = Injected(FileCall::Read)) return {error, 0};
  return system_.Read(file, buffer);
}

SystemError FaultyFileSystem::Write(FileHandle file, std::span<const char> data) {
  if (const SystemError error = Injected(FileCall::Write)) return error;
  // Noted after the fault check but before the system is asked: an injected failure leaves no
  // size, while a write the system itself refuses does.
  writeSizes_.push_back(data.size());
  // The hook is optional, and calling an empty std::function would throw.
  if (beforeWrite_) beforeWrite_();
  return system_.Write(file, data);
}

SystemError FaultyFileSystem::WriteAt(FileHandle file, std::uint64_t offset, std::span<const char> data) {
  // Writes at an offset neither run the hook nor appear among the write sizes.
  if (const SystemError error = Injected(FileCall::WriteAt)) return error;
  return system_.WriteAt(file, offset, data);
}

SystemError FaultyFileSystem::Sync(FileHandle file) {
  if (const SystemError error = Injected(FileCall::Sync)) return error;
  return system_.Sync(file);
}

SystemError FaultyFileSystem::SetPermissions(FileHandle file, unsigned permissions) {
  if (const SystemError error = Injected(FileCall::SetPermissions)) return error;
  return system_.SetPermissions(file, permissions);
}

SystemError FaultyFileSystem::Close(FileHandle file) {
  const SystemError error = Injected(FileCall::Close);
  // Close the file before looking at the injected error, or each injected failure would leak a
  // handle. If both fail, the injected error is the one reported.
  const SystemError closed = system_.Close(file);
  return error != 0 ? error : closed;
}

SystemError FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (const SystemError error = Injected(FileCall::Rename)) return error;
  return system_.Rename(from, to);
}

SystemError FaultyFileSystem::Remove(const std::string& path) {
  if (const SystemError error = Injected(FileCall::Remove)) return error;
  return system_.Remove(path);
}

StatusResult FaultyFileSystem::Status(const std::string& path) {
  if (const SystemError error = Injected(FileCall::Status)) return {error, {}};
  return system_.Status(path);
}

SystemError FaultyFileSystem::CheckWritable(const std::string& path) {
  if (const SystemError error = Injected(FileCall::CheckWritable)) return error;
  return system_.CheckWritable(path);
}

PathResult FaultyFileSystem::CanonicalPath(const std::string& path) {
  if (const SystemError error = Injected(FileCall::CanonicalPath)) return {error, {}};
  return system_.CanonicalPath(path);
}

FolderListing FaultyFileSystem::ListFolder(const std::string& path) {
  if (const SystemError error = Injected(FileCall::ListFolder)) return {error, {}};
  return system_.ListFolder(path);
}

SystemError FaultyFileSystem::SyncFolder(const std::string& path) {
  if (const SystemError error = Injected(FileCall::SyncFolder)) return error;
  return system_.SyncFolder(path);
}

// Flushing every disk of the machine would only slow the tests down.

}  // namespace cantoplex
