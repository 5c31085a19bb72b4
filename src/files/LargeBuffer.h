// Room for a buffer that one long line may fill with many megabytes: taken at once rather
// than by doubling (which copies, and touches twice the memory), and backed by large pages
// where the system gives them, since first touching fresh memory a small page at a time can
// cost more than filling it.
#ifndef TAVU_FILES_LARGEBUFFER_H
#define TAVU_FILES_LARGEBUFFER_H

#include <cstddef>
#include <string>

// Reserves room for at least `bytes` bytes in `text`; nothing happens when it has the room.
void reserveLarge(std::string& text, size_t bytes);

#endif
