// The size of the pieces in which files are read, judged and sent: large, so that a file of a
// gigabyte costs few system calls. The fuzz build takes small pieces (TAVU_FUZZ_SIZES), so
// that its inputs of a few kilobytes cross the pieces' edges, and so that a run does not map
// the megabytes of room that under the sanitizers cost more than the run itself.
#ifndef TAVU_FILES_PIECESIZE_H
#define TAVU_FILES_PIECESIZE_H

#include <cstddef>

#ifdef TAVU_FUZZ_SIZES
constexpr size_t FILE_PIECE = 4096;
#else
constexpr size_t FILE_PIECE = size_t(1) << 18;
#endif

#endif
