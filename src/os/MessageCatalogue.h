// A message catalogue in the form msgfmt writes (.mo): the program's messages with their texts
// in one language. The Windows program carries its catalogue inside it and looks its messages
// up here; the Linux program leaves that to the C library's gettext.
#ifndef TAVU_OS_MESSAGECATALOGUE_H
#define TAVU_OS_MESSAGECATALOGUE_H

#include <cstdint>
#include <string_view>

class MessageCatalogue {
 public:
  // The catalogue held in `data`, which must outlive it. A catalogue that is not one (too
  // short, a wrong magic number, a table pointing outside it) holds no message.
  explicit MessageCatalogue(std::string_view data);

  // The number of messages, the catalogue's header not counted.
  uint32_t size() const { return count > 0 ? count - 1 : 0; }
  // The text of the message `original`; "" when the catalogue has none for it.
  std::string_view find(std::string_view original) const;

 private:
  uint32_t word(uint32_t offset) const;
  // Entry `index` of the table at `table`: its string, or "" when it lies outside the data.
  std::string_view entry(uint32_t table, uint32_t index) const;

  std::string_view data;
  bool bigEndian = false;
  uint32_t count = 0;
  uint32_t originals = 0;
  uint32_t translations = 0;
};

#endif
