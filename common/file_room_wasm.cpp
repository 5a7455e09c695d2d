#include "file_room.h"

namespace files {

// The page's files live in memory and node's file calls reserve nothing ahead: the write itself
// is where a lack of room shows.
bool ReserveRoom(int, off_t) { return true; }

}  // namespace files
