#include "post/NewLines.h"

#include "control/ErrorTexts.h"
#include "control/ManageText.h"
#include "control/TimeName.h"
#include "post/DateFollowed.h"
#include "post/lotoLine.h"
#include "text/DrawLine.h"
#include "text/EntryList.h"
#include "text/LineReader.h"

namespace {

const DrawMessages NEW_LINES_DRAW = {
    errors::E30_NEWLINES_NO_DRAW,
    errors::E31_NEWLINES_GAPS,
    errors::E38_NEWLINES_MINILOTO,
    errors::E37_NEWLINES_LOTO6,
};

// The cutters keep any text in front of the first digit only for axis picks, which this
// stage does not read.
constexpr bool CUTTER_AXIS_FLAG = false;

}  // namespace

NewLines::NewLines(bool firstLine, bool serialNumber, bool whoText)
    : firstLine(firstLine), serialNumber(serialNumber), whoText(whoText) {}

bool NewLines::fail(std::string text) {
  errorText = std::move(text);
  return false;
}

bool NewLines::altering(const std::string& input) {
  LineReader reader;
  if (!reader.open(input) || reader.failed()) {
    return fail(errors::E29_NEWLINES_IN + input + errors::CLOSE_BRACKET);
  }
  std::string_view line1;
  if (!drawOnLine1(reader, line1)) return false;
  if (!readingToProduceArray()) return false;
  outputName = whoOutputName(whoText, serialNumber, ".txt");
  buffer.writingTo(outputName);
  cutting(reader, line1);
  if (reader.failed()) return fail(errors::E29_NEWLINES_IN + input + errors::CLOSE_BRACKET);
  if (!buffer.openSaveClose(outputName)) {
    return fail(errors::E12_NEWLINES_SAVE + outputName + errors::CLOSE_BRACKET);
  }
  return true;
}

bool NewLines::separating(std::string_view text, const std::vector<std::string>& list) {
  separators = list;
  separatorSet = NeedleSet(separators);
  LineReader reader(text);
  std::string_view line1;
  if (!drawOnLine1(reader, line1)) return false;
  // Every cut adds a line break; a few percent more than the input is usually enough.
  buffer.reserve(text.size() + text.size() / 16 + 64);
  cutting(reader, line1);
  return true;
}

bool NewLines::drawOnLine1(LineReader& reader, std::string_view& line1) {
  if (!reader.next(line1, BUFFER_SIZE)) {
    return fail(std::string(errors::E32_NEWLINES_LINE1) + errors::CLOSE_BRACKET);
  }
  // Line 1 must hold the draw in every run, also when it is not written.
  drawCode = checkLine1(line1);
  if (drawCode != LOTO7) return fail(drawMessage(drawCode, NEW_LINES_DRAW));
  return true;
}

bool NewLines::readingToProduceArray() {
  if (!readEntryList(SEPARATE_TEXT, separators)) {
    return fail(errors::E2_NEWLINES_LIST + std::string(SEPARATE_TEXT) + errors::CLOSE_BRACKET);
  }
  separatorSet = NeedleSet(separators);
  return true;
}

const std::string* NewLines::searchingItemSequence(std::string_view line) const {
  size_t first = separatorSet.firstOccurring(line);
  return first == NeedleSet::npos ? nullptr : &separators[first];
}

template <class Cutter>
void NewLines::addingPieces(Cutter& cutter) {
  for (std::string_view piece = cutter.nextPiece(); !piece.empty(); piece = cutter.nextPiece()) {
    buffer.add(piece);
  }
}

void NewLines::cutting(LineReader& reader, std::string_view line1) {
  if (firstLine) {
    buffer.add(line1);
    buffer.listing();
    buffer.clear("");
  }
  // Body lines have no length limit: a long line of picks is cut like any other.
  std::string_view line;
  while (reader.next(line)) {
    if (DateFollowed::quickDateLine(line) > 0) {
      buffer.listing("\n");
      buffer.clear(line);
    } else if (const std::string* separator = searchingItemSequence(line)) {
      MultiLoto cutter(line, *separator, CUTTER_AXIS_FLAG);
      addingPieces(cutter);
    } else {
      Gaps cutter(line, drawCode, CUTTER_AXIS_FLAG);
      addingPieces(cutter);
    }
  }
  buffer.listing("\n");
}
