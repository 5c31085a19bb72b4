// The platform operations on a directory held in memory, for the fuzz targets: a whole run
// writes, renames, lists and deletes files without a system call, thousands of times a second,
// and does the same whatever the machine and the clock (the clock always reads 7:05, temporary
// names come in a fixed order), so that a finding reproduces. Files behave as on POSIX: a file
// is its bytes and permission bits under one or more names, a descriptor keeps the file it
// opened when its name is taken away, a rename replaces the file the new name held. The
// directory is the current directory, "/tavu"; any other directory is missing. No file grows
// past a size limit, no lock waits, nothing is advised. The character sets are the POSIX
// platform's (PosixCharacterSets.cpp).
#include <fnmatch.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "os/System.h"

namespace os {

namespace {

constexpr char DIRECTORY[] = "/tavu";
// The permission bits of a new file under the usual mask (022).
constexpr unsigned ORDINARY_MODE = 0644;
constexpr unsigned PRIVATE_MODE = 0600;

struct File {
  std::string bytes;
  unsigned mode = ORDINARY_MODE;
};

struct OpenFile {
  std::shared_ptr<File> file;
  size_t position = 0;
};

std::string failure;
std::map<std::string, std::shared_ptr<File>> directory;
std::map<int, OpenFile> descriptors;
int nextDescriptor = 1000;  // clear of the standard streams and of the fuzzer's own files
uint64_t temporaries = 0;

bool failedWith(const char* reason) {
  failure = reason;
  return false;
}

// What a path names: a file of the directory (its bare name in `name`), the directory itself,
// or a place outside it, which is missing.
enum class Place { File, Directory, Outside };

Place placeOf(const std::string& path, std::string& name) {
  name = path;
  const std::string prefix = std::string(DIRECTORY) + "/";
  if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
  while (name.compare(0, 2, "./") == 0) name.erase(0, 2);
  if (name == "." || name == DIRECTORY) return Place::Directory;
  if (name.empty() || name == ".." || name.find('/') != std::string::npos) return Place::Outside;
  return Place::File;
}

// The file `path` names; null, with the reason, when there is none.
std::shared_ptr<File> fileAt(const std::string& path) {
  std::string name;
  switch (placeOf(path, name)) {
    case Place::Directory:
      failedWith("Is a directory");
      return nullptr;
    case Place::Outside:
      failedWith("No such file or directory");
      return nullptr;
    case Place::File:
      break;
  }
  auto found = directory.find(name);
  if (found == directory.end()) {
    failedWith("No such file or directory");
    return nullptr;
  }
  return found->second;
}

int opened(const std::shared_ptr<File>& file) {
  int descriptor = nextDescriptor++;
  descriptors[descriptor] = OpenFile{file, 0};
  return descriptor;
}

OpenFile* openFile(int descriptor) {
  auto found = descriptors.find(descriptor);
  if (found != descriptors.end()) return &found->second;
  failedWith("Bad file descriptor");
  return nullptr;
}

}  // namespace

std::string lastFailure() { return failure; }

void forgetFailure() { failure.clear(); }

// The one directory is where every run works: no other folder can be entered.
std::string enterFolderOf(const std::string&) { return std::string(); }

std::string currentDirectory() { return DIRECTORY; }

std::vector<std::string> listFiles(const std::string& pattern) {
  std::vector<std::string> names;  // in ascending byte order, as the map keeps them
  for (const auto& entry : directory) {
    if (fnmatch(pattern.c_str(), entry.first.c_str(), 0) == 0) names.push_back(entry.first);
  }
  return names;
}

bool removeFile(const std::string& name) {
  std::string bare;
  if (placeOf(name, bare) == Place::Directory) return failedWith("Is a directory");
  if (fileAt(name) == nullptr) return false;
  directory.erase(bare);
  return true;
}

bool canRead(const std::string& name) {
  std::string kept = failure;
  bool found = fileAt(name) != nullptr;
  failure = kept;  // a question, not a failing operation
  return found;
}

bool readFile(const std::string& name, std::string& data) {
  data.clear();
  std::shared_ptr<File> file = fileAt(name);
  if (file == nullptr) return false;
  data = file->bytes;
  return true;
}

int openForReading(const std::string& name, size_t& size) {
  size = 0;
  std::shared_ptr<File> file = fileAt(name);
  if (file == nullptr) return -1;
  size = file->bytes.size();
  return opened(file);
}

long readSome(int descriptor, char* into, size_t size) {
  OpenFile* open = openFile(descriptor);
  if (open == nullptr) return -1;
  const std::string& bytes = open->file->bytes;
  size_t got = open->position < bytes.size() ? std::min(size, bytes.size() - open->position) : 0;
  bytes.copy(into, got, open->position);
  open->position += got;
  return static_cast<long>(got);
}

void adviseLargePages(void*, size_t) {}

void adviseWriting(void*, size_t) {}

Target targetState(const std::string& name, unsigned& mode) {
  mode = NO_MODE;
  std::string bare;
  Place place = placeOf(name, bare);
  if (place == Place::Outside) return Target::Missing;
  std::shared_ptr<File> file = fileAt(name);
  if (place == Place::File && file == nullptr) return Target::Missing;
  if (file == nullptr) return Target::Refused;
  if ((file->mode & 0222) == 0) {
    failedWith("The file is read-only");
    return Target::Refused;
  }
  mode = file->mode;
  return Target::Writable;
}

bool directoryWritable(const std::string& path) {
  std::string name;
  if (placeOf(path, name) == Place::Outside) return failedWith("No such file or directory");
  return true;
}

int createTemporaryBeside(const std::string& target, const std::string& stem,
                          std::string& temporaryName, bool ordinaryMode) {
  std::string bare;
  if (placeOf(target, bare) == Place::Outside) {
    failedWith("No such file or directory");
    return -1;
  }
  static const char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (;;) {
    std::string name = stem;
    uint64_t number = temporaries++;
    for (int i = 0; i < 6; ++i, number /= 62) name += LETTERS[number % 62];
    if (directory.count(name) != 0) continue;
    auto file = std::make_shared<File>();
    file->mode = ordinaryMode ? ORDINARY_MODE : PRIVATE_MODE;
    directory[name] = file;
    temporaryName = name;
    return opened(file);
  }
}

bool writeAll(int descriptor, std::string_view data) {
  OpenFile* open = openFile(descriptor);
  if (open == nullptr) return false;
  std::string& bytes = open->file->bytes;
  if (bytes.size() < open->position) bytes.resize(open->position);
  bytes.replace(open->position, std::min(data.size(), bytes.size() - open->position), data);
  open->position += data.size();
  return true;
}

bool truncateFile(int descriptor, size_t size) {
  OpenFile* open = openFile(descriptor);
  if (open == nullptr) return false;
  open->file->bytes.resize(size);
  open->position = size;
  return true;
}

void adoptMode(int descriptor, unsigned mode) {
  OpenFile* open = openFile(descriptor);
  if (open != nullptr) open->file->mode = mode == NO_MODE ? ORDINARY_MODE : mode;
}

bool closeFile(int descriptor) {
  if (descriptors.erase(descriptor) == 1) return true;
  return failedWith("Bad file descriptor");
}

bool renameFile(const std::string& from, const std::string& to) {
  std::shared_ptr<File> file = fileAt(from);
  if (file == nullptr) return false;
  std::string fromName, toName;
  placeOf(from, fromName);
  switch (placeOf(to, toName)) {
    case Place::Directory:
      return failedWith("Is a directory");
    case Place::Outside:
      return failedWith("No such file or directory");
    case Place::File:
      break;
  }
  directory.erase(fromName);
  directory[toName] = file;
  return true;
}

bool linkOrCopy(const std::string& from, const std::string& to) {
  std::shared_ptr<File> file = fileAt(from);
  if (file == nullptr) return false;
  std::string toName;
  if (placeOf(to, toName) != Place::File) return failedWith("No such file or directory");
  if (directory.count(toName) != 0) return failedWith("File exists");
  directory[toName] = file;
  return true;
}

int openInPlace(const std::string& name, InPlace& state, size_t& size) {
  std::string bare;
  Place place = placeOf(name, bare);
  std::shared_ptr<File> file = fileAt(name);
  if (file == nullptr) {
    state = place == Place::Directory ? InPlace::Refused : InPlace::NotInPlace;
    return -1;
  }
  if ((file->mode & 0222) == 0) {
    state = InPlace::Refused;
    return -1;
  }
  state = InPlace::Open;
  size = file->bytes.size();
  return opened(file);
}

bool writeInPlace(int descriptor, std::string_view data, size_t size) {
  OpenFile* open = openFile(descriptor);
  if (open == nullptr) return false;
  std::string& bytes = open->file->bytes;
  bytes.replace(0, std::min(data.size(), bytes.size()), data);
  if (size > data.size()) bytes.resize(data.size());
  return true;
}

void ignoreWriteSignals() {}

void guardStandardStreams() {}

int lockFile(const std::string& name, void (*)()) {
  std::string bare;
  if (placeOf(name, bare) != Place::File) {
    failedWith("No such file or directory");
    return -1;
  }
  std::shared_ptr<File>& file = directory[bare];
  if (file == nullptr) file = std::make_shared<File>();
  return opened(file);
}

void unlockFile(int handle) {
  if (handle >= 0) descriptors.erase(handle);
}

// A fuzzed run is started from no Explorer: it opens no page and waits for nobody.
bool startedFromExplorer() { return false; }

bool openInBrowser(const std::string&) { return failedWith("No browser is started here"); }

void waitForKey() {}

std::string_view lineEnd() { return "\n"; }

// The fuzz targets run in the "C" locale, where the program speaks English: no catalogue.
std::string translated(const char*) { return std::string(); }

void localMinuteSecond(int& minute, int& second) {
  minute = 7;
  second = 5;
}

}  // namespace os
