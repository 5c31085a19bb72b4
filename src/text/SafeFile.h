// Writing files so that no run, however interrupted, leaves one truncated: the data goes to a
// temporary file in the target's directory, which is then renamed over the target.
#ifndef TAVU_TEXT_SAFEFILE_H
#define TAVU_TEXT_SAFEFILE_H

#include <string>
#include <string_view>

class SafeFile {
 public:
  // Replaces the file `name` by `data`. False, with the target untouched and no temporary
  // left behind, when the target exists but is not a writable regular file, when its
  // directory takes no new file, or when creating, writing or renaming fails.
  static bool write(const std::string& name, std::string_view data);

  // Deletes the temporaries that a killed run left in the current directory.
  static void removeLeftovers();

  // The stem of every temporary name; it matches none of the clean-up patterns.
  static const char* const TEMPORARY_STEM;
};

#endif
