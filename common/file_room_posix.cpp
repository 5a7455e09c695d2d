/*
 * Reserves blocks with fallocate while keeping the size; file systems without support count as
 * success.
 */
#include "file_room.h"

#include <fcntl.h>
#include <linux/falloc.h>

#include <cerrno>

namespace files {

bool ReserveRoom(int fd, off_t size) {
    return size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

}  // namespace files
