// Runs one command and prints its wall-clock seconds, its peak resident set in kilobytes and
// its processor seconds (user and system), the last two taken from wait4(2), on one line:
// "SECONDS KILOBYTES PROCESSOR". The benchmark script times every command with it, so that a
// machine without GNU time measures the same way.
//
//   tavu-measure [-C DIR] [-o OUTPUT] [-e ERRORS] [-p CPU] -- COMMAND [WORDS...]
//
// -p runs the command on the one processor CPU. The output files are opened (and emptied)
// before the clock starts: emptying the 50 MB a command before left there is not this
// command's work.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage() {
  std::fputs(
      "usage: tavu-measure [-C DIR] [-o OUTPUT] [-e ERRORS] [-p CPU] -- COMMAND [WORDS...]\n",
      stderr);
  return 2;
}

// The file `name`, created or emptied, to write to; -1 when none is named or it cannot be
// opened.
int opening(const char* name) {
  if (name == nullptr) return -1;
  return open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
  int cpu = -1;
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
    } else if (word == "-p") {
      cpu = std::atoi(argv[++i]);
    } else {
      return usage();
    }
  }
  if (i >= argc) return usage();
  int outputFile = opening(output);
  int errorFile = opening(errors);
  if ((output != nullptr && outputFile < 0) || (errors != nullptr && errorFile < 0)) {
    std::perror("tavu-measure: an output file");
    return 1;
  }

  double start = now();
  pid_t child = fork();
  if (child < 0) {
    std::perror("tavu-measure: fork");
    return 1;
  }
  if (child == 0) {
    if (directory != nullptr && chdir(directory) != 0) _exit(126);
    if (outputFile >= 0 && dup2(outputFile, STDOUT_FILENO) < 0) _exit(126);
    if (errorFile >= 0 && dup2(errorFile, STDERR_FILENO) < 0) _exit(126);
    if (cpu >= 0) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(126);
    }
    execvp(argv[i], argv + i);
    _exit(127);
  }
  if (outputFile >= 0) close(outputFile);
  if (errorFile >= 0) close(errorFile);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    std::perror("tavu-measure: wait4");
    return 1;
  }
  double seconds = now() - start;
  auto secondsOf = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
  };
  double processor = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  std::printf("%.6f %ld %.6f\n", seconds, usage.ru_maxrss, processor);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
