// Runs one command and prints its wall-clock seconds and its peak resident set in kilobytes,
// taken from wait4(2), on one line: "SECONDS KILOBYTES". The benchmark script times every
// command with it, so that a machine without GNU time measures the same way.
//
//   tavu-measure [-C DIR] [-o OUTPUT] [-e ERRORS] -- COMMAND [WORDS...]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
  std::fputs("usage: tavu-measure [-C DIR] [-o OUTPUT] [-e ERRORS] -- COMMAND [WORDS...]\n", stderr);
  return 2;
}

// Points `target` at the file `name`, created or truncated; false when it cannot be opened.
bool redirect(const char* name, int target) {
  int descriptor = open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descriptor < 0) return false;
  bool done = dup2(descriptor, target) >= 0;
  close(descriptor);
  return done;
}

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  const char* directory = nullptr;
  const char* output = nullptr;
  const char* errors = nullptr;
  int i = 1;
  for (; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc) return usage();
    if (word == "-C") {
      directory = argv[++i];
    } else if (word == "-o") {
      output = argv[++i];
    } else if (word == "-e") {
      errors = argv[++i];
    } else {
      return usage();
    }
  }
  if (i >= argc) return usage();

  double start = now();
  pid_t child = fork();
  if (child < 0) {
    std::perror("tavu-measure: fork");
    return 1;
  }
  if (child == 0) {
    if (directory != nullptr && chdir(directory) != 0) _exit(126);
    if (output != nullptr && !redirect(output, STDOUT_FILENO)) _exit(126);
    if (errors != nullptr && !redirect(errors, STDERR_FILENO)) _exit(126);
    execvp(argv[i], argv + i);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("tavu-measure: wait4");
    return 1;
  }
  double seconds = now() - start;
  std::printf("%.6f %ld\n", seconds, usage.ru_maxrss);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
