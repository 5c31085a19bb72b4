#include "files/LargeBuffer.h"

#include "os/System.h"

namespace {
// Below this a buffer is small enough for the ordinary growth.
constexpr size_t LARGE = size_t(4) << 20;
}  // namespace

void reserveLarge(std::string& text, size_t bytes) {
  if (bytes <= text.capacity()) return;
  if (bytes < LARGE) {
    text.reserve(bytes);
    return;
  }
  std::string larger;
  larger.reserve(bytes);
  os::adviseLargePages(&larger[0], larger.capacity());
  larger.append(text);
  text.swap(larger);
}
