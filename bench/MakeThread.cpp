// Writes a generated thread to standard output.
//
//   tavu-thread [--shape thread|dense|line|post|rows] [--seed N] BYTES
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ThreadMaker.h"

namespace {
int usage() {
  std::fputs("usage: tavu-thread [--shape thread|dense|line|post|rows] [--seed N] BYTES\n", stderr);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  ThreadShape shape = ThreadShape::Thread;
  uint64_t seed = 589;
  long long bytes = -1;
  // A flag with no word after it fails the first two tests, and because it starts with '-' it
  // falls through to usage. A later BYTES word replaces an earlier one.
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--shape" && i + 1 < argc) {
      if (!shapeNamed(argv[++i], shape)) return usage();
    } else if (word == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (!word.empty() && word[0] != '-') {
      bytes = std::atoll(word.c_str());
    } else {
      return usage();
    }
  }
  // bytes keeps its -1 when no BYTES word was given, so a missing size is a usage error.
  if (bytes < 0) return usage();
  bool written = true;
  makeThread(shape, seed, bytes, [&](std::string& piece) {
    // Once a write comes up short, written stays false and the && skips every later fwrite.
    written = written && std::fwrite(piece.data(), 1, piece.size(), stdout) == piece.size();
  });
  return written && std::fflush(stdout) == 0 ? 0 : 1;
}
