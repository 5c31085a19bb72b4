// POSIX implementation of the platform operations.
#include "control/OSSpecific.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace os {

namespace {

// The directory part of a path with its trailing "/", or "" for a bare name.
std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

mode_t currentUmask() {
  // The umask can only be read by setting it, so it is set to 0 and put back at once. The value is
  // taken once per process, so later changes to the umask are not seen here.
  static const mode_t mask = [] {
    mode_t m = umask(0);
    umask(m);
    return m;
  }();
  return mask;
}

}  // namespace

std::string currentDirectory() {
  char buffer[1024];
  // A directory path too long for the 1024-byte buffer also yields the empty string.
  if (getcwd(buffer, sizeof buffer) == nullptr) return std::string();
  return std::string(buffer);
}

// Matches names in the current directory against a shell-style pattern and drops directories, "."
// and ".." included. lstat keeps a symbolic link to a directory. The names are sorted bytewise; a
// directory that cannot be opened gives an empty list.
std::vector<std::string> listFiles(const std::string& pattern) {
  std::vector<std::string> names;
  DIR* directory = opendir(".");
  if (directory == nullptr) return names;
  while (struct dirent* entry = readdir(directory)) {
    if (fnmatch(pattern.c_str(), entry->d_name, 0) != 0) continue;
    struct stat status;
    if (lstat(entry->d_name, &status) != 0 || S_ISDIR(status.st_mode)) continue;
    names.emplace_back(entry->d_name);
  }
  closedir(directory);
  std::sort(names.begin(), names.end());
  return names;
}

bool removeFile(const std::string& name) { return unlink(name.c_str()) == 0; }

bool canRead(const std::string& name) {
  // Opens the file rather than checking permission bits; directories and other non-regular files
  // count as unreadable.
  int descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat status;
  bool regular = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  close(descriptor);
  return regular;
}

bool readFile(const std::string& name, std::string& data) {
  data.clear();
  int descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return false;
  }
  // The size is a hint: the file may grow or shrink while it is read.
  size_t capacity = status.st_size > 0 ? static_cast<size_t>(status.st_size) + 1 : 4096;
  data.resize(capacity);
  size_t filled = 0;
  for (;;) {
    if (filled == data.size()) data.resize(data.size() * 2);
    ssize_t got = read(descriptor, &data[filled], data.size() - filled);
    if (got < 0) {
      // An interrupted read is retried; any other error throws away what was read and answers
      // false.
      if (errno == EINTR) continue;
      close(descriptor);
      data.clear();
      return false;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  close(descriptor);
  data.resize(filled);
  return true;
}

Target targetState(const std::string& name) {
  struct stat status;
  // Only a missing file counts as Missing; any other stat failure, such as a directory on the path
  // that cannot be searched, is Refused.
  if (stat(name.c_str(), &status) != 0) {
    return errno == ENOENT ? Target::Missing : Target::Refused;
  }
  if (!S_ISREG(status.st_mode)) return Target::Refused;
  // Both the mode's write bits and access() must allow writing; access() checks with the real user
  // and group IDs.
  if ((status.st_mode & 0222) == 0 || access(name.c_str(), W_OK) != 0) return Target::Refused;
  return Target::Writable;
}

bool directoryWritable(const std::string& path) {
  std::string directory = directoryOf(path);
  if (directory.empty()) directory = ".";
  struct stat status;
  if (stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  // Creating and renaming files in a directory needs both write and search permission on it.
  return (status.st_mode & 0222) != 0 && access(directory.c_str(), W_OK | X_OK) == 0;
}

int createTemporaryBeside(const std::string& target, const std::string& stem,
                          std::string& temporaryName) {
  // The temporary file lies in the target's own directory, so a later rename stays within one file
  // system. mkostemp replaces the six X's and creates the file exclusively.
  std::string pattern = directoryOf(target) + stem + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  int descriptor = mkostemp(buffer.data(), O_CLOEXEC);
  if (descriptor < 0) return -1;
  temporaryName.assign(buffer.data());
  return descriptor;
}

bool writeAll(int descriptor, std::string_view data) {
  const char* next = data.data();
  size_t left = data.size();
  while (left > 0) {
    // Each call writes at most 1 GiB, and write may take fewer bytes than asked, so the loop moves
    // on by what was taken.
    ssize_t put = write(descriptor, next, left > (1u << 30) ? (1u << 30) : left);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    next += put;
    left -= static_cast<size_t>(put);
  }
  return true;
}

void adoptMode(int descriptor, const std::string& modelName) {
  struct stat status;
  mode_t mode;
  // A replacement takes the model's permission bits, setuid, setgid and sticky included. Without a
  // regular model it gets 0666 less the umask, as a newly created file would.
  if (stat(modelName.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    mode = status.st_mode & 07777;
  } else {
    mode = 0666 & ~currentUmask();
  }
  fchmod(descriptor, mode);
}

bool closeFile(int descriptor) { return close(descriptor) == 0; }

bool renameFile(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0;
}

// With SIGXFSZ ignored, a write past the file-size limit fails with an error instead of ending the
// process, so writeAll answers false.
void ignoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }

void localMinuteSecond(int& minute, int& second) {
  time_t now = time(nullptr);
  struct tm local;
  // A failed conversion gives minute and second 0.
  if (localtime_r(&now, &local) == nullptr) {
    minute = 0;
    second = 0;
    return;
  }
  minute = local.tm_min;
  second = local.tm_sec;
}

}  // namespace os
