#include "post/NewLines.h"

#include "files/EntryList.h"
#include "files/FileNames.h"
#include "files/LineReader.h"
#include "files/TimeName.h"
#include "post/lotoLine.h"
#include "thread/DateFollowed.h"
#include "thread/DrawLine.h"
#include "thread/PickText.h"

namespace {

const DrawMessages NEW_LINES_DRAW = {
    ErrorCode::E30_NEWLINES_NO_DRAW,
    ErrorCode::E31_NEWLINES_GAPS,
    ErrorCode::E38_NEWLINES_MINILOTO,
    ErrorCode::E37_NEWLINES_LOTO6,
};
const EditingMessages MESSAGES = {ErrorCode::E29_NEWLINES_IN, ErrorCode::E32_NEWLINES_LINE1,
                                  ErrorCode::E12_NEWLINES_SAVE};

// The cutters keep any text in front of the first digit only for axis picks, which this
// stage does not read.
constexpr bool CUTTER_AXIS_FLAG = false;
// The numbers of a pick: line 1 is checked to hold a seven-ball draw before any line is cut.
constexpr int GAME_SIZE = 7;

}  // namespace

NewLines::NewLines(bool firstLine, const OutputNaming& naming)
    : naming(naming), working(firstLine, MESSAGES) {}

bool NewLines::fail(Failure failure) {
  failure_ = std::move(failure);
  return false;
}

bool NewLines::altering(const std::string& input) {
  if (!working.read(input, failure_) || !drawOnLine1() || !readingToProduceArray()) return false;
  cutting();
  return working.write(naming, outputName, failure_);
}

bool NewLines::transforming(std::string_view text, const std::vector<std::string>& list) {
  separators = list;
  separatorSet = NeedleSet(separators);
  if (!working.take(text, failure_) || !drawOnLine1()) return false;
  cutting();
  return true;
}

bool NewLines::drawOnLine1() {
  // Line 1 must hold the draw in every run, also when it is not written.
  Failure error = drawError(working.line1(), NEW_LINES_DRAW);
  return !error.failed() || fail(std::move(error));
}

bool NewLines::readingToProduceArray() {
  if (!readEntryList(SEPARATE_TEXT, separators)) {
    return fail(Failure::of(ErrorCode::E2_NEWLINES_LIST, SEPARATE_TEXT));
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
  PostBuffer& posts = working.posts();
  for (std::string_view piece = cutter.nextPiece(); !piece.empty(); piece = cutter.nextPiece()) {
    posts.add(piece);
  }
}

void NewLines::addingJoined(std::string_view piece, std::string_view separator) {
  // Each separator that joins numbers, with the blanks around it, becomes one blank; a last
  // one that ends the piece stays. The pick so written is cut as a line without separators.
  joinedPiece.clear();
  size_t from = 0;
  for (size_t at = piece.find(separator);
       at != std::string_view::npos && at + separator.size() < piece.size();
       at = piece.find(separator, from)) {
    joinedPiece.append(piece, from, at - from);
    while (!joinedPiece.empty() && joinedPiece.back() == ' ') joinedPiece.pop_back();
    joinedPiece.push_back(' ');
    from = at + separator.size();
    while (from < piece.size() && piece[from] == ' ') ++from;
  }
  joinedPiece.append(piece, from, std::string_view::npos);
  Gaps cutter(joinedPiece, GAME_SIZE, CUTTER_AXIS_FLAG);
  addingPieces(cutter);
}

void NewLines::cutting() {
  // Every post is followed by an empty line. Body lines have no length limit: a long line of
  // picks is cut like any other.
  working.walkingPosts(
      [this](std::string_view line) {
        if (pickText::mayQuote(line) && pickText::quoting(line)) {
          // A quote of another post holds no pick of its poster's: it stays whole, its ">" in
          // front, so that the finding stage knows it for a quote.
          working.posts().add(line);
        } else if (const std::string* separator = searchingItemSequence(line)) {
          MultiLoto cutter(line, *separator, CUTTER_AXIS_FLAG);
          for (std::string_view piece = cutter.nextPiece(); !piece.empty();
               piece = cutter.nextPiece()) {
            if (cutter.joined()) {
              addingJoined(piece, *separator);
            } else {
              working.posts().add(piece);
            }
          }
        } else {
          Gaps cutter(line, GAME_SIZE, CUTTER_AXIS_FLAG);
          addingPieces(cutter);
        }
        return true;
      },
      "\n");
}
