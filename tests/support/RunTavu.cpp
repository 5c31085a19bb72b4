#include "RunTavu.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {
std::string slurp(int fd) {
  std::string data;
  char buffer[65536];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) data.append(buffer, got);
  return data;
}

void removeTree(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return;
  if (S_ISDIR(status.st_mode)) {
    chmod(path.c_str(), 0700);
    if (DIR* dir = opendir(path.c_str())) {
      while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        removeTree(path + "/" + name);
      }
      closedir(dir);
    }
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}
}  // namespace

ScratchDir::ScratchDir() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavu-test-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
  path_ = buffer.data();
}

ScratchDir::~ScratchDir() { removeTree(path_); }

void ScratchDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(at(name), std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) ADD_FAILURE() << "cannot write fixture " << name;
}

std::string ScratchDir::read(const std::string& name) const {
  std::ifstream in(at(name), std::ios::binary);
  if (!in) {
    ADD_FAILURE() << "missing file " << name;
    return std::string();
  }
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

bool ScratchDir::exists(const std::string& name) const {
  struct stat status;
  return lstat(at(name).c_str(), &status) == 0;
}

void ScratchDir::remove(const std::string& name) const { removeTree(at(name)); }

std::vector<std::string> ScratchDir::list() const {
  std::vector<std::string> names;
  if (DIR* dir = opendir(path_.c_str())) {
    while (struct dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

namespace {
// Runs `program` with `argv` in `directory`; output goes through files beside it.
RunResult runIn(const std::string& directory, const char* program,
                const std::vector<std::string>& words, long fileSizeLimit, long memoryLimit,
                bool withPath) {
  RunResult result;
  std::string path_ = directory;
  std::string outName = path_ + ".out", errName = path_ + ".err";
  pid_t child = fork();
  if (child == 0) {
    int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int in = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || in < 0 || chdir(path_.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (fileSizeLimit >= 0) {
      struct rlimit limit = {static_cast<rlim_t>(fileSizeLimit),
                             static_cast<rlim_t>(fileSizeLimit)};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (memoryLimit >= 0) {
      struct rlimit limit = {static_cast<rlim_t>(memoryLimit), static_cast<rlim_t>(memoryLimit)};
      setrlimit(RLIMIT_AS, &limit);
    }
    if (withPath) {
      std::string binary = TAVU_BINARY;
      std::string path = binary.substr(0, binary.rfind('/')) + ":" +
                         (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin");
      setenv("PATH", path.c_str(), 1);
    }
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(program, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signalled = true;
    result.exitCode = 128 + WTERMSIG(status);
  }
  int out = open(outName.c_str(), O_RDONLY), err = open(errName.c_str(), O_RDONLY);
  result.out = slurp(out);
  result.err = slurp(err);
  close(out);
  close(err);
  unlink(outName.c_str());
  unlink(errName.c_str());
  return result;
}
}  // namespace

RunResult ScratchDir::run(const std::vector<std::string>& words, long fileSizeLimit,
                          long memoryLimit) const {
  std::vector<std::string> argv{"tavu"};
  argv.insert(argv.end(), words.begin(), words.end());
  return runIn(path_, TAVU_BINARY, argv, fileSizeLimit, memoryLimit, false);
}

bool ScratchDir::runUntilKilled(const std::vector<std::string>& words,
                                const std::function<bool()>& killNow) const {
  pid_t child = fork();
  if (child == 0) {
    int quiet = open("/dev/null", O_RDWR);
    if (quiet < 0 || chdir(path_.c_str()) != 0) _exit(127);
    dup2(quiet, 0);
    dup2(quiet, 1);
    dup2(quiet, 2);
    std::vector<char*> argv{const_cast<char*>("tavu")};
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(TAVU_BINARY, argv.data());
    _exit(127);
  }
  int status = 0;
  for (;;) {
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the run failed: " << status;
      return false;
    }
    if (killNow()) break;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  // The run may have ended on its own between the last look and the kill.
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

RunResult ScratchDir::shell(const std::string& script) const {
  return runIn(path_, "/bin/sh", {"sh", "-c", script}, -1, -1, true);
}

void ScratchDir::prepare() const {
  run({"-V"});
  run({"-V"});
  if (!exists("manage.txt")) ADD_FAILURE() << "the first two runs made no manage.txt";
}

bool sanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string named(const RunResult& run, const std::string& label) {
  for (const std::string& line : linesOf(run.out)) {
    if (line.compare(0, label.size(), label) == 0) return line.substr(label.size());
  }
  ADD_FAILURE() << "no " << label << "line in: " << run.out << run.err;
  return std::string();
}

void expectError(const ScratchDir& dir, const RunResult& run, const std::string& text) {
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.signalled);
  EXPECT_EQ(dir.read("error.txt"), text + "\n");
  EXPECT_EQ(errorLine(run), "tavu: " + text);
}

std::string errorLine(const RunResult& run) {
  // What follows the error line is advice for the user, every line of it the program's own.
  std::vector<std::string> lines = linesOf(run.err);
  for (const std::string& line : lines) {
    if (line.compare(0, 6, "tavu: ") != 0) ADD_FAILURE() << "a line not of the program's: " << line;
  }
  return lines.empty() ? std::string() : lines[0];
}
