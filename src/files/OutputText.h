// The text a stage writes, built in memory, or, once writingTo() names its file, sent there
// in pieces as it grows, so that only the latest piece is held however large the file. The
// line breaks at the very start of the text are dropped, as every stage's output drops them.
// Positions count every byte appended, sent or not; what was sent can still be taken back.
#ifndef TAVU_FILES_OUTPUTTEXT_H
#define TAVU_FILES_OUTPUTTEXT_H

#include <string>
#include <string_view>

#include "files/PieceSize.h"
#include "files/SafeFile.h"

class OutputText {
 public:
  // The text not yet sent (all of it while no file is named); the owner may append to it.
  std::string& pending() { return text; }
  const std::string& pending() const { return text; }
  // Every byte appended so far, sent or not.
  size_t size() const { return sent + text.size(); }

  // Sends the text to the file `name` from now on, as it grows, put into the file in `form`;
  // openSaveClose(name) ends the file. A file that cannot be written makes openSaveClose fail,
  // as it would without this.
  void writingTo(const std::string& name, TextForm form = TextForm::ofRun());
  // The same for a file whose name is known only at openSaveClose(), in the directory of
  // `beside`.
  void writingAhead(const std::string& beside, TextForm form = TextForm::ofRun());

  // Appends `data`; a piece too large to be worth holding goes to the file at once.
  void append(std::string_view data) {
    if (!sendingToFile || data.size() < PIECE_SIZE) {
      text.append(data);
    } else {
      appendingLarge(data);
    }
  }
  // When a file is named and the first `length` bytes of pending() make a piece worth a
  // write, sends them and removes them from pending(); true when it did.
  bool sending(size_t length) {
    if (!sendingToFile) return false;
    if (length < PIECE_SIZE) {
      if (text.size() >= readyBefore) readying();
      return false;
    }
    sendingPiece(length);
    return true;
  }
  // Notes that the text may later be cut back to what it holds now.
  void marking();
  // Takes back every byte after the first `size` ones, from the file as well, where `size` is
  // what the text held at the last marking() (or among the line breaks at its start).
  void cutBack(size_t size);
  // A file written in UTF-8 starts with the byte-order mark; called after writingTo().
  void startingWithByteOrderMark();

  // The first `length` bytes of pending() without the line breaks at the start of the text.
  std::string_view finished(size_t length) const;
  std::string_view finished() const { return finished(text.size()); }

  // Writes finished(length) to `name` (safely), or sends it to the file that writingTo() or
  // writingAhead() began and ends that file as `name`; false when the file cannot be written.
  bool openSaveClose(const std::string& name, size_t length);
  bool openSaveClose(const std::string& name) { return openSaveClose(name, text.size()); }

  // The size of a piece sent at once.
  static constexpr size_t PIECE_SIZE = FILE_PIECE;

 private:
  // Sends the piece that follows the text sent, noting the mark where it falls within it.
  void send(std::string_view piece);
  void sendingBytes(std::string_view piece);
  void appendingLarge(std::string_view data);
  void sendingPiece(size_t length);
  // Asks for the room ahead of the text to be mapped at once, a step at a time as the text
  // first grows into it: every page of a file's first piece is written.
  void readying();

  std::string text;
  SafeFileWriter writer;
  bool sendingToFile = false;
  // The file holds the bytes as given: a place in the text is the same place in the file.
  bool placesAsGiven = false;
  size_t sent = 0;          // the bytes sent, the dropped line breaks included
  size_t dropped = 0;       // the line breaks dropped at the start of the text
  bool atTextStart = true;  // nothing but line breaks has been sent
  size_t cutMark = 0;       // what the text held at the last marking()
  // The room of `text` readied for writing: up to `readied` bytes of the room at readiedData;
  // readying() is called again when the text reaches readyBefore.
  const char* readiedData = nullptr;
  size_t readied = 0;
  size_t readyBefore = 0;
};

#endif
