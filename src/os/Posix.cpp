// POSIX implementation of the platform operations (those of character sets are in
// PosixCharacterSets.cpp).
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <langinfo.h>
#include <libintl.h>
#include <locale.h>
#include <signal.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "os/Seams.h"
#include "os/System.h"

namespace os {

namespace {

std::string failure;

// Notes errno as the reason of the failing operation; false, for the caller to return.
bool failed() {
  failure = std::strerror(errno);
  return false;
}
bool failedWith(const char* reason) {
  failure = reason;
  return false;
}

// Random bits enough to make a temporary name nobody guesses by chance; the creation is
// exclusive, so a name taken only costs another try.
uint64_t nextRandom() {
  static uint64_t state = [] {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<uint64_t>(now.tv_sec) * 1000000007u) ^ static_cast<uint64_t>(now.tv_nsec) ^
           (static_cast<uint64_t>(getpid()) << 40);
  }();
  // splitmix64
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The directory part of a path with its trailing "/", or "" for a bare name.
std::string directoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

mode_t currentUmask() {
  static const mode_t mask = [] {
    mode_t m = umask(0);
    umask(m);
    return m;
  }();
  return mask;
}

}  // namespace

std::string lastFailure() { return failure; }

void forgetFailure() { failure.clear(); }

std::string enterFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash + 1 == path.size()) return std::string();
  struct stat status;
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::string();
  std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
  if (chdir(folder.c_str()) != 0) return failed(), std::string();
  return path.substr(slash + 1);
}

std::string currentDirectory() {
  char buffer[1024];
  if (getcwd(buffer, sizeof buffer) == nullptr) return std::string();
  return std::string(buffer);
}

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

bool removeFile(const std::string& name) { return unlink(name.c_str()) == 0 || failed(); }

bool canRead(const std::string& name) {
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
  if (descriptor < 0) return failed();
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return failedWith(S_ISDIR(status.st_mode) ? N_("Is a directory") : N_("Is no regular file"));
  }
  // The size is a hint: the file may grow or shrink while it is read.
  size_t capacity = status.st_size > 0 ? static_cast<size_t>(status.st_size) + 1 : 4096;
  data.resize(capacity);
  size_t filled = 0;
  for (;;) {
    if (filled == data.size()) data.resize(data.size() * 2);
    ssize_t got = read(descriptor, &data[filled], data.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      failed();
      close(descriptor);
      data.clear();
      return false;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
    // A regular file gives fewer bytes than asked only at its end: no read to learn that.
    if (filled < data.size()) break;
  }
  close(descriptor);
  data.resize(filled);
  return true;
}

int openForReading(const std::string& name, size_t& size) {
  size = 0;
  int descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return failed(), -1;
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return failedWith(S_ISDIR(status.st_mode) ? N_("Is a directory") : N_("Is no regular file")),
           -1;
  }
  size = static_cast<size_t>(status.st_size);
  return descriptor;
}

long readSome(int descriptor, char* into, size_t size) {
  for (;;) {
    ssize_t got = read(descriptor, into, size);
    if (got < 0 && errno != EINTR) failed();
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

void adviseLargePages(void* data, size_t size) {
#ifdef MADV_HUGEPAGE
  // The large pages of x86-64 and most other systems; madvise takes any range of whole pages,
  // so a smaller size elsewhere is no harm, and a range too small for one large page is left.
  constexpr uintptr_t LARGE_PAGE = uintptr_t(2) << 20;
  uintptr_t start = (reinterpret_cast<uintptr_t>(data) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(LARGE_PAGE - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

void adviseWriting(void* data, size_t size) {
#ifdef MADV_POPULATE_WRITE
  // The whole pages the range lies in, all of them this process's; a system older than the
  // advice refuses it, and the pages are mapped as they are written.
  if (size == 0) return;
  uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uintptr_t start = reinterpret_cast<uintptr_t>(data) & ~(page - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size + page - 1) & ~(page - 1);
  madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)size;
#endif
}

Target targetState(const std::string& name, unsigned& mode) {
  mode = NO_MODE;
  struct stat status;
  if (stat(name.c_str(), &status) != 0) {
    if (errno == ENOENT) return Target::Missing;
    failed();
    return Target::Refused;
  }
  if (!S_ISREG(status.st_mode)) {
    failedWith(S_ISDIR(status.st_mode) ? N_("Is a directory") : N_("Is no regular file"));
    return Target::Refused;
  }
  if ((status.st_mode & 0222) == 0 || access(name.c_str(), W_OK) != 0) {
    failedWith(N_("The file is read-only"));
    return Target::Refused;
  }
  mode = status.st_mode & 07777;
  return Target::Writable;
}

bool directoryWritable(const std::string& path) {
  std::string directory = directoryOf(path);
  if (directory.empty()) directory = ".";
  struct stat status;
  if (stat(directory.c_str(), &status) != 0) return failed();
  if (!S_ISDIR(status.st_mode)) return failedWith(N_("Not a directory"));
  if ((status.st_mode & 0222) == 0 || access(directory.c_str(), W_OK | X_OK) != 0) {
    return failedWith(N_("The directory takes no new file (it is read-only)"));
  }
  return true;
}

int createTemporaryBeside(const std::string& target, const std::string& stem,
                          std::string& temporaryName, bool ordinaryMode) {
  static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string start = directoryOf(target) + stem;
  // Made with its final permission bits where it can be (the umask applies, as to any new
  // file): a run that writes thousands of small files saves a change of mode on each.
  mode_t mode = ordinaryMode ? 0666 : 0600;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = start;
    uint64_t bits = nextRandom();
    for (int i = 0; i < 6; ++i, bits >>= 8) name += LETTERS[(bits & 0xFF) % 62];
    int descriptor = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor >= 0) {
      temporaryName = name;
      return descriptor;
    }
    if (errno != EEXIST) return failed(), -1;
  }
  failedWith(N_("No free temporary name"));
  return -1;
}

bool writeAll(int descriptor, std::string_view data) {
  const char* next = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t put = write(descriptor, next, left > (1u << 30) ? (1u << 30) : left);
    if (put < 0) {
      if (errno == EINTR) continue;
      return failed();
    }
    next += put;
    left -= static_cast<size_t>(put);
  }
  return true;
}

bool truncateFile(int descriptor, size_t size) {
  return (ftruncate(descriptor, static_cast<off_t>(size)) == 0 &&
          lseek(descriptor, static_cast<off_t>(size), SEEK_SET) == static_cast<off_t>(size)) ||
         failed();
}

void adoptMode(int descriptor, unsigned mode) {
  fchmod(descriptor, mode == NO_MODE ? 0666 & ~currentUmask() : static_cast<mode_t>(mode));
}

bool closeFile(int descriptor) { return close(descriptor) == 0 || failed(); }

bool renameFile(const std::string& from, const std::string& to) {
  return rename(from.c_str(), to.c_str()) == 0 || failed();
}

bool linkOrCopy(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) return true;
  // No second names here (a file system without them, or one that refuses them): a copy,
  // through a buffer, so that a file of any size is copied in little memory.
  int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return failed();
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    failed();
    close(in);
    return false;
  }
  std::vector<char> buffer(size_t(1) << 18);
  bool copied = true;
  for (;;) {
    long got = readSome(in, buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0 || !writeAll(out, std::string_view(buffer.data(), static_cast<size_t>(got)))) {
      copied = false;
      break;
    }
  }
  struct stat status;
  if (copied && fstat(in, &status) == 0) fchmod(out, status.st_mode & 07777);
  close(in);
  if (close(out) != 0) copied = failed();
  if (!copied) unlink(to.c_str());
  return copied;
}

int openInPlace(const std::string& name, InPlace& state, size_t& size) {
  int descriptor = open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) {
    state = errno == ENOENT || errno == ELOOP ? InPlace::NotInPlace : InPlace::Refused;
    return -1;
  }
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || (status.st_mode & 0222) == 0) {
    close(descriptor);
    state = InPlace::Refused;
    return -1;
  }
  state = InPlace::Open;
  size = static_cast<size_t>(status.st_size);
  return descriptor;
}

bool writeInPlace(int descriptor, std::string_view data, size_t size) {
  ssize_t put;
  do {
    put = pwrite(descriptor, data.data(), data.size(), 0);
  } while (put < 0 && errno == EINTR);
  return put == static_cast<ssize_t>(data.size()) &&
         (size <= data.size() || ftruncate(descriptor, put) == 0);
}

void guardStandardStreams() {
  for (int stream = 0; stream <= 2; ++stream) {
    if (fcntl(stream, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is the closed stream's; opened for reading only, it takes no
    // write.
    int standIn = open("/dev/null", O_RDONLY);
    if (standIn >= 0 && standIn != stream) close(standIn);
  }
}

void ignoreWriteSignals() {
  signal(SIGXFSZ, SIG_IGN);
  signal(SIGPIPE, SIG_IGN);
}

int lockFile(const std::string& name, void (*waiting)()) {
  // A directory that takes no file from this program takes no lock file either.
  if (!directoryWritable(name)) return -1;
  int descriptor = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (descriptor < 0) return failed(), -1;
  if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return descriptor;
  if (errno == EWOULDBLOCK) {
    waiting();
    int locked;
    do {
      locked = flock(descriptor, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) return descriptor;
  }
  failed();
  close(descriptor);
  return -1;
}

void unlockFile(int handle) {
  if (handle >= 0) close(handle);  // closing the file gives up its lock
}

bool startedFromExplorer() {
  // Only a test program answers otherwise, to try what a run from Explorer does.
  const bool* answer = seams::startedFromExplorerAnswer();
  return answer != nullptr && *answer;
}

bool openInBrowser(const std::string& name) {
  if (seams::PageOpener opener = seams::pageOpener())
    return opener(currentDirectory() + "/" + name);
  return failedWith(N_("No browser is started from a console"));
}

void waitForKey() {
  char byte;
  while (read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
  }
}

std::string_view lineEnd() { return "\n"; }

void localMinuteSecond(int& minute, int& second) {
  time_t now = time(nullptr);
  struct tm local;
  if (localtime_r(&now, &local) == nullptr) {
    minute = 0;
    second = 0;
    return;
  }
  minute = local.tm_min;
  second = local.tm_sec;
}

namespace {

const char* const TEXT_DOMAIN = "tavu";
// The system's own texts, among them the reasons strerror() gives.
const char* const SYSTEM_DOMAIN = "libc";

// Where the catalogues are: "locale" beside the program in the build tree, else the install's
// locale directory, relative to the program's own (TAVU_LOCALE_FROM_BIN, "../share/locale").
std::string catalogueDirectory() {
  char path[PATH_MAX];
  ssize_t size = readlink("/proc/self/exe", path, sizeof path - 1);
  if (size <= 0) return std::string();
  std::string program(path, static_cast<size_t>(size));
  std::string directory = program.substr(0, program.rfind('/') + 1);
  for (const std::string& candidate : {directory + "locale", directory + TAVU_LOCALE_FROM_BIN}) {
    struct stat status;
    if (stat(candidate.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) return candidate;
  }
  return std::string();
}

// The user's locale for the messages, or none when its character set shows no Japanese: a
// console in the "C" locale shows ASCII alone. The process itself stays in the "C" locale, so
// that no byte test changes its answers; the lookup takes this one for its own thread only.
locale_t userMessages() {
  static const locale_t user = [] {
    locale_t made = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (made == static_cast<locale_t>(0)) return made;
    const char* codeset = nl_langinfo_l(CODESET, made);
    bool shown = codeset != nullptr;
    if (shown) {
      shown = false;
      for (const char* set : {"UTF-8", "UTF8", "SHIFT_JIS", "SJIS", "CP932", "WINDOWS-31J"}) {
        shown = shown || strcasecmp(codeset, set) == 0;
      }
    }
    std::string directory = catalogueDirectory();
    if (!shown || directory.empty()) {
      freelocale(made);
      return static_cast<locale_t>(0);
    }
    bindtextdomain(TEXT_DOMAIN, directory.c_str());
    bind_textdomain_codeset(TEXT_DOMAIN, "UTF-8");
    bind_textdomain_codeset(SYSTEM_DOMAIN, "UTF-8");
    return made;
  }();
  return user;
}

}  // namespace

std::string translated(const char* english) {
  locale_t user = userMessages();
  if (user == static_cast<locale_t>(0)) return std::string();
  int kept = errno;
  locale_t before = uselocale(user);
  const char* text = dgettext(TEXT_DOMAIN, english);
  if (text == english) text = dgettext(SYSTEM_DOMAIN, english);
  std::string found = text != english ? text : "";
  uselocale(before);
  errno = kept;
  return found;
}

}  // namespace os
