/*
 * Notices a quoting body line that holds seven ball numbers, naming its post by the header's
 * leading digits and the line as shownLine cuts it.
 */
#include "thread/PassedOver.h"

#include "files/Messages.h"

std::string shownLine(std::string_view line) {
  constexpr size_t MOST = 100;
  if (line.size() <= MOST) return std::string(line);
  size_t end = 0;
  while (end < MOST) {
    unsigned char b = static_cast<unsigned char>(line[end]);
    bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    // A lead byte begins a two-byte character; with one at index 99 the cut stops there, keeping
    // 99 bytes before "...".
    if (lead && end + 2 > MOST) break;
    end += lead ? 2 : 1;
  }
  return std::string(line.substr(0, end)) + "...";
}

void PassedOver::noting(std::string_view line) {
  if (pickText::ballNumbers(line, PICK_SIZE) < PICK_SIZE) return;
  size_t digits = 0;
  while (digits < postStart && postNumber[digits] >= '0' && postNumber[digits] <= '9') ++digits;
  using messages::said;
  // Empty when no post was seen or its header begins with no digit, which picks the "before the
  // first post" wording.
  std::string_view post(postNumber, digits);
  std::string shown = shownLine(line);
  std::string where =
      post.empty() ? said(N_("before the first post, the line \"{line}\" was not read as a pick"),
                          {{"line", shown}})
                   : said(N_("in post {post}, the line \"{line}\" was not read as a pick"),
                          {{"post", post}, {"line", shown}});
  std::string why =
      said(N_("it begins with \">\" and so quotes another post; a pick of the "
              "poster's own is written without \">\" in front"));
  told.push_back(said(N_("{where}: {why}"), {{"where", where}, {"why", why}}));
}
