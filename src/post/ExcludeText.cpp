#include "post/ExcludeText.h"

#include "files/EntryList.h"
#include "thread/DateFollowed.h"

namespace {
const EditingMessages MESSAGES = {ErrorCode::E21_EXCLUDE_IN, ErrorCode::E22_EXCLUDE_LINE1,
                                  ErrorCode::E23_EXCLUDE_SAVE};
}  // namespace

ExcludeText::ExcludeText(const std::string& list_of_items, bool firstLine,
                         const OutputNaming& naming)
    : naming(naming), listName(list_of_items), working(firstLine, MESSAGES) {}

bool ExcludeText::altering(const std::string& input) {
  if (!working.read(input, failure_) || !readingToProduceArray()) return false;
  excludingPosts();
  return working.write(naming, outputName, failure_);
}

bool ExcludeText::readingToProduceArray() {
  if (!readEntryList(listName, entries)) {
    failure_ = Failure::of(ErrorCode::E24_EXCLUDE_LIST, listName);
    return false;
  }
  entrySet = NeedleSet(entries);
  return true;
}

bool ExcludeText::searchingItem(std::string_view line) const {
  return entrySet.firstOccurring(line) != NeedleSet::npos;
}

bool ExcludeText::transforming(std::string_view text, const std::vector<std::string>& list) {
  entries = list;
  entrySet = NeedleSet(entries);
  if (!working.take(text, failure_)) return false;
  excludingPosts();
  return true;
}

void ExcludeText::excludingPosts() {
  // Once a body line holds an entry, the rest of its post is skipped unread up to the next
  // header, which starts a post of its own; the skipped post is never listed.
  PostBuffer& posts = working.posts();
  bool excluded = false;
  Line marked;
  while (working.lines().next(marked)) {
    std::string_view line = marked.bytes;
    if (DateFollowed::quickDateLine(marked) > 0) {
      if (!excluded) posts.listing();
      posts.clear(line);
      excluded = false;
    } else if (!excluded) {
      if (searchingItem(line)) {
        excluded = true;
      } else {
        posts.add(line);
      }
    }
  }
  // An excluded last post leaves its empty header behind: the output ends with an empty line.
  if (excluded) posts.clear("");
  posts.listing();
}
