#pragma once
// Room on the disk for a file about to be rewritten in place, reserved before anything is written,
// so that a full disk fails the write while the old contents are still whole.
#include <sys/types.h>

namespace files {

// Reserves `size` bytes for the open file without changing its size; false with errno set when
// there is no room. True where the file system cannot reserve room ahead.
bool ReserveRoom(int fd, off_t size);

}  // namespace files
