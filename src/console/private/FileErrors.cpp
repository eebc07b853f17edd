#include "console/private/FileErrors.h"

#include <cerrno>

namespace cantoplex {

ErrorNumber FileErrorNumber(SystemError error, MissingEntry missing) {
  switch (error) {
    case ENOENT: return missing == MissingEntry::File ? ErrorNumber::FileNotFound : ErrorNumber::PathNotFound;
    case ENOTDIR:
    case ELOOP: return ErrorNumber::PathNotFound;
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case EBUSY:
    case ETXTBSY: return ErrorNumber::PermissionDenied;  // a lock or a use by another program
    case EMFILE:
    case ENFILE: return ErrorNumber::TooManyFiles;
    case ENOSPC:
    case EDQUOT: return ErrorNumber::DiskFull;
    case EIO: return ErrorNumber::DeviceIoError;
    case ENOMEDIUM: return ErrorNumber::DiskNotReady;
    default:  // EACCES, EPERM, EROFS, EISDIR and whatever else stops the access
      return ErrorNumber::PathFileAccessError;
  }
}

void RaiseFileError(SystemError error, MissingEntry missing) {
  throw ConsoleError{FileErrorNumber(error, missing), error};
}

}  // namespace cantoplex
