#include "finding/TavuTier.h"

#include <cstdint>
#include <functional>

#include "bytes/CsvField.h"
#include "bytes/DigitRuns.h"
#include "bytes/Pieces.h"
#include "files/FileNames.h"
#include "files/Messages.h"
#include "files/OutputText.h"
#include "files/RunEncoding.h"
#include "files/SafeFile.h"
#include "files/TimeName.h"
#include "finding/DrawReading.h"
#include "finding/PostWalk.h"
#include "finding/TierPage.h"
#include "os/System.h"
#include "thread/BallColorSet.h"
#include "thread/DateFollowed.h"
#include "thread/Dividing.h"
#include "thread/PickText.h"
#include "thread/WinningNumbers.h"

namespace {

// The tier run reads and writes as count matching does, and says so with its messages.
const FindingMessages TIER_MESSAGES = {ErrorCode::E25_MASK_IN, ErrorCode::E6_LINE1_READ,
                                       ErrorCode::E5_LINE1_SHORT};

const char* const PREFIX = "tier";
const char* const LIST_EXTENSION = ".txt";
const char* const PAGE_EXTENSION = ".html";
const char* const TABLE_EXTENSION = ".csv";

const std::string_view COUNT_MARK = "\x8C\x8F";  // 件
const std::string_view FULL_SPACE = "\x81\x40";  // 　
// The header row of the tier table: 等級, レス番号, 名前, ID, 日時, 数字, 本数字一致,
// ボーナス数字一致.
const std::string_view TABLE_HEADER =
    "\x93\x99\x8B\x89,\x83\x8C\x83\x58\x94\xD4\x8D\x86,\x96\xBC\x91\x4F,ID,\x93\xFA\x8E\x9E,"
    "\x90\x94\x8E\x9A,\x96\x7B\x90\x94\x8E\x9A\x88\xEA\x92\x76,"
    "\x83\x7B\x81\x5B\x83\x69\x83\x58\x90\x94\x8E\x9A\x88\xEA\x92\x76\r\n";

// The console names at most this many posts of a tier; the tier list names them all.
constexpr size_t SUMMARY_POSTS = 30;
// How the console names a pick that no post number stands over: the text before the first
// header, or a header whose number cannot be read.
const char* const NO_POST_NUMBER = "(no post number)";

const std::string_view TIER_NAMES[] = {"1\x93\x99", "2\x93\x99", "3\x93\x99",
                                       "4\x93\x99", "5\x93\x99", "6\x93\x99"};  // 1等 to 6等

std::string tierName(int tier) { return std::string(TIER_NAMES[tier - 1]); }

// The entries of a tier in the tier list, kept in pieces of a fixed room rather than in one
// text grown by doubling, which copies it and for a while holds it twice. The pages of a new
// piece are mapped at once: the list may take many megabytes, and a page fault each would cost
// more than filling them.
class Entries {
 public:
  // The room to append an entry of up to `most` bytes to; a longer entry grows the piece.
  std::string& room(size_t most) {
    if (pieces.empty() || pieces.back().size() + most > pieces.back().capacity()) {
      pieces.emplace_back();
      pieces.back().reserve(PIECE);
      os::adviseWriting(&pieces.back()[0], pieces.back().capacity());
    }
    return pieces.back();
  }
  // Appends every piece to `out`, sending it to its file as it grows, and gives their room
  // back.
  void moveTo(OutputText& out) {
    for (std::string& piece : pieces) {
      out.append(piece);
      out.sending(out.pending().size());
      std::string().swap(piece);
    }
    pieces.clear();
  }

 private:
  static constexpr size_t PIECE = size_t(1) << 16;
  std::vector<std::string> pieces;
};

// The fields of a post in the tier table, each quoted where it needs to be, each followed by
// ",": the post number, the name, the ID, the date and time, all pieces of `line`. A line
// without a byte that makes a field be quoted (nearly every header) gives fields as they stand.
void appendPostFields(std::string& out, std::string_view line, std::string_view number,
                      std::string_view name, std::string_view id, std::string_view dateTime) {
  bool mayQuote = holdsQuotedByte(line);
  for (std::string_view field : {number, name, id, dateTime}) {
    if (mayQuote) {
      appendCsvField(out, field);
    } else {
      out.append(field);
    }
    out.push_back(',');
  }
}

// The tier table is RFC 4180: its rows end with CR LF on every system, written so in its text.
TextForm tableForm() {
  TextForm form = TextForm::ofRun();
  form.crlf = false;
  return form;
}

std::string utf8Of(std::string_view cp932) { return utf8FromCp932(cp932, runEncoding::map()); }

std::string_view withoutTrailingBlanks(std::string_view text) {
  size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// A name without the blanks around it, as the table and the page show it.
std::string_view trimmedName(std::string_view name) {
  name = withoutTrailingBlanks(name);
  size_t first = name.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : name.substr(first);
}

// The posts with winning picks seen so far, by post number: for each number (0 to 9999, and one
// more for a header that begins with none) the last four posts with winning picks, each as a
// 64-bit fingerprint of its header line and winning pick lines (two different posts share one
// with a chance of about one in 2^64). A post repeated by a paste, even a thread pasted three
// times or two threads pasted together and one of them again, finds its first copy among them;
// only a number with more than four winning posts between two copies of one could let a repeat
// pass. Room of at most a fixed size, looked at once per post: a table of every post cost a sixth
// of the stage's time on a thread of 150,000 winning posts, most of it growing.
class SeenPosts {
 public:
  // True when no post of `number` kept has `fingerprint`; it is kept from now on.
  bool insert(uint64_t fingerprint, size_t number) {
    if (fingerprint == EMPTY) fingerprint = 1;
    size_t at = number < NUMBERS ? number : NUMBERS;
    // The buckets reach as far as the highest number met, not every number there may be.
    if (at >= buckets.size()) buckets.resize(at + 1);
    Bucket& bucket = buckets[at];
    for (uint64_t kept : bucket.fingerprints) {
      if (kept == fingerprint) return false;
    }
    bucket.fingerprints[bucket.next] = fingerprint;
    bucket.next = (bucket.next + 1) % KEPT;
    return true;
  }

  // The post number a header line begins with (at most four digits), NUMBERS when none.
  static size_t numberOf(std::string_view line) {
    size_t number = 0, digits = 0;
    while (digits < 4 && digits < line.size() && line[digits] >= '0' && line[digits] <= '9') {
      number = 10 * number + static_cast<size_t>(line[digits++] - '0');
    }
    return digits > 0 ? number : NUMBERS;
  }

 private:
  static constexpr uint64_t EMPTY = 0;
  static constexpr size_t NUMBERS = 10000;
  static constexpr size_t KEPT = 4;
  struct Bucket {
    uint64_t fingerprints[KEPT] = {};
    size_t next = 0;
  };
  std::vector<Bucket> buckets;
};

uint64_t fingerprintOf(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }

uint64_t joinedFingerprint(uint64_t before, std::string_view bytes) {
  uint64_t next = fingerprintOf(bytes);
  return before ^ (next + 0x9E3779B97F4A7C15ull + (before << 6) + (before >> 2));
}

}  // namespace

int prizeTier(int winning, int bonus) {
  switch (winning) {
    case 7:
      return 1;
    case 6:
      return bonus > 0 ? 2 : 3;
    case 5:
      return 4;
    case 4:
      return 5;
    case 3:
      return bonus > 0 ? 6 : 0;
    default:
      return 0;
  }
}

// What the scan found and is finding: the post being walked with its winning picks, kept until
// it ends and is known to be no repeat, and the picks of the posts before it, by tier.
struct TavuTier::Found {
  Found(const WinningNumbers& draw, const std::string& line1);

  // Walks the lines after line 1 (PostWalk).
  void scan(LineReader& lines);
  void header(std::string_view line, int result);
  void pickLine(const Line& line);
  // Adds the post that ends to what was found, unless it repeats an earlier one.
  void closing();
  // The forms of the post that ends that each of its winning picks shows: its anchor and its
  // name in the tier list, its fields in the tier table.
  void postForms(const DateFollowed::ListingForms& forms);
  // One winning pick of the post that ends, on the page and in the console's names.
  void showing(int tier, std::string_view pick, const DateFollowed::ListingForms& forms);
  void naming(int tier, const DateFollowed::ListingForms& forms);

  // The tier list: line 1, then the section of every tier. The entries go to `list` and their
  // room is given back.
  void listingAll(OutputText& list);

  const WinningNumbers& draw;
  std::string line1;

  // The post being walked: its header, its "ALL QP" mark, its winning picks (each rewritten
  // from its digit runs, with its blank after it) and the fingerprint of its header and
  // winning lines.
  PostHeader currentHeader;
  int headerResult = 0;
  bool allQpSeen = false;
  struct PostPick {
    int tier;
    int winning;
    int bonus;
    size_t at;
    size_t length;
  };
  std::vector<PostPick> postPicks;
  std::string postPickText;
  uint64_t postFingerprint = 0;  // of its winning lines
  DigitRuns runs;
  PassedOver passedOver;
  // The forms postForms() makes, kept for the next post.
  std::string anchor;
  std::string nameId;
  std::string postFields;

  // What was found: the tier list's entries and the counts by tier; the posts the console
  // names, by tier; the tier table, sent to its file as it grows; what the page shows.
  Entries entries[TIERS];
  size_t counts[TIERS] = {};
  std::vector<std::string> summaryPosts[TIERS];
  size_t postsOfTier[TIERS] = {};
  size_t lastPostOfTier[TIERS] = {};
  size_t shownPostOfTier[TIERS] = {};
  // The post whose texts pageFields holds.
  size_t pagePost = 0;
  TierView::Pick pageFields;
  size_t posts = 0;  // the posts with winning picks, numbered from 1
  OutputText table;
  TierView view;
  SeenPosts seen;
  size_t repeated = 0;
};

TavuTier::Found::Found(const WinningNumbers& draw, const std::string& line1)
    : draw(draw), line1(line1) {
  table.pending().append(TABLE_HEADER);
  for (int i = 0; i < TierView::DRAW_BALLS; ++i) view.draw[i].text = utf8Of(draw.number(i + 1));
  // The draw's balls take the colours of the set line 1 names after them, as the see page's
  // balls do; without a set they take none.
  Dividing fields(line1);
  int set = setNamedBy(fields.a(9));
  if (set >= 0) {
    BallColorSet colours;
    for (int i = 0; i < TierView::DRAW_BALLS; ++i) {
      view.draw[i].colour = colours.ballColor(draw.number(i + 1), set);
    }
    view.setLetter = utf8Of(fields.a(9).substr(1));
    std::string drawNumber = fields.a(10);
    if (!drawNumber.empty()) view.drawNumber = utf8Of(drawNumber.substr(1));
  }
}

void TavuTier::Found::scan(LineReader& lines) {
  walkingPosts(
      lines, allQpSeen, passedOver,
      [this](std::string_view line, int result) { header(line, result); },
      [this](const Line& line) { pickLine(line); });
  closing();
}

void TavuTier::Found::header(std::string_view line, int result) {
  closing();
  table.sending(table.pending().size());
  currentHeader.assign(line);
  headerResult = result;
  allQpSeen = false;
  postFingerprint = 0;
}

void TavuTier::Found::pickLine(const Line& line) {
  int winning = draw.countBalls(line, 3);
  // Fewer than three winning numbers win nothing, whatever the bonus numbers: most lines end
  // here.
  if (winning < 3) return;
  int bonus = draw.bonusCount(line);
  int tier = prizeTier(winning, bonus);
  if (tier == 0) return;
  pickText::dividingPick(line, runs);
  size_t at = postPickText.size();
  runs.appendAssembled(postPickText);
  postPicks.push_back({tier, winning, bonus, at, postPickText.size() - at});
  postFingerprint = joinedFingerprint(postFingerprint, line.bytes);
}

void TavuTier::Found::closing() {
  if (postPicks.empty()) return;
  // The text before the first header is no post, and repeats none. Its header is taken into
  // a post's fingerprint only now: most posts win nothing.
  std::string_view header = currentHeader.line();
  if (headerResult > 0 &&
      !seen.insert(joinedFingerprint(postFingerprint, header), SeenPosts::numberOf(header))) {
    ++repeated;
  } else {
    ++posts;
    DateFollowed::ListingForms forms;
    if (headerResult > 0) forms = DateFollowed::listingForms(currentHeader.line());
    postForms(forms);
    std::string_view quickPick = allQpSeen ? " QP" : "";
    std::string& rows = table.pending();
    for (const PostPick& pick : postPicks) {
      std::string_view text = std::string_view(postPickText).substr(pick.at, pick.length);
      ++counts[pick.tier - 1];
      std::string_view tier = TIER_NAMES[pick.tier - 1];
      appendPieces(entries[pick.tier - 1].room(anchor.size() + text.size() + 3 + nameId.size()),
                   {anchor, text, quickPick, nameId});
      char counted[] = {',',  static_cast<char>('0' + pick.winning),
                        ',',  static_cast<char>('0' + pick.bonus),
                        '\r', '\n'};
      appendPieces(rows, {tier, ",", postFields, withoutTrailingBlanks(text),
                          std::string_view(counted, sizeof counted)});
      showing(pick.tier, text, forms);
      naming(pick.tier, forms);
    }
  }
  postPicks.clear();
  postPickText.clear();
}

void TavuTier::Found::postForms(const DateFollowed::ListingForms& forms) {
  anchor.clear();
  nameId.clear();
  postFields.clear();
  if (headerResult == 0) {
    // Before the first header: an anchor without a number, and no fields.
    appendPieces(anchor, {"\n>>", FULL_SPACE});
    postFields = ",,,,";
    return;
  }
  // The one-line form of the winners list; a header it cannot read stands for its anchor and
  // its name, as there, and in the table in the name's place.
  std::string_view line = currentHeader.line();
  if (!forms.recognised) anchor.push_back('\n');
  DateFollowed::appendAnchorResNo(forms, line, anchor);
  DateFollowed::appendNameId(forms, line, nameId);
  if (forms.recognised) {
    appendPostFields(postFields, line, forms.resNumber, trimmedName(forms.name), forms.id,
                     forms.dateTime);
  } else {
    appendPostFields(postFields, line, std::string_view(), line, std::string_view(),
                     std::string_view());
  }
}

void TavuTier::Found::showing(int tier, std::string_view pick,
                              const DateFollowed::ListingForms& forms) {
  TierView::Tier& shown = view.tiers[tier - 1];
  shown.count = counts[tier - 1];
  if (shown.shown.size() >= TierPage::SHOWN_PICKS) return;
  if (pagePost != posts) {
    // The post's texts for the page, in UTF-8, made once for all its picks the page shows.
    pagePost = posts;
    pageFields = TierView::Pick();
    if (forms.recognised) {
      // One conversion of the four, each ended by a line break, which no header holds.
      std::string fields;
      appendPieces(fields, {forms.resNumber, "\n", trimmedName(forms.name), "\n", forms.id, "\n",
                            forms.dateTime, "\n"});
      std::string converted = utf8Of(fields);
      std::string* into[] = {&pageFields.post, &pageFields.name, &pageFields.id,
                             &pageFields.dateTime};
      size_t start = 0;
      for (std::string* field : into) {
        size_t end = converted.find('\n', start);
        if (end == std::string::npos) break;
        field->assign(converted, start, end - start);
        start = end + 1;
      }
      pageFields.post.insert(0, ">>");
    } else if (headerResult > 0) {
      pageFields.name = utf8Of(currentHeader.line());
    }
    pageFields.quickPick = allQpSeen;
  }
  TierView::Pick drawn = pageFields;
  drawn.firstOfPost = shownPostOfTier[tier - 1] != posts;
  shownPostOfTier[tier - 1] = posts;
  // The rewritten pick is its numbers, each with a blank after it.
  for (size_t start = 0; start < pick.size();) {
    size_t end = pick.find(' ', start);
    if (end == std::string_view::npos) end = pick.size();
    std::string_view number = pick.substr(start, end - start);
    TierView::PickBall ball;
    ball.text = std::string(number);
    for (int slot = 1; slot <= 9; ++slot) {
      if (number != draw.number(slot)) continue;
      ball.match = slot <= 7 ? TierView::Match::WINNING : TierView::Match::BONUS;
      break;
    }
    drawn.balls.push_back(ball);
    start = end + 1;
  }
  shown.shown.push_back(std::move(drawn));
}

void TavuTier::Found::naming(int tier, const DateFollowed::ListingForms& forms) {
  // Each post once in a tier, however many of its picks won it.
  if (lastPostOfTier[tier - 1] == posts) return;
  lastPostOfTier[tier - 1] = posts;
  if (postsOfTier[tier - 1]++ >= SUMMARY_POSTS) return;
  summaryPosts[tier - 1].push_back(forms.recognised ? ">>" + std::string(forms.resNumber)
                                                    : NO_POST_NUMBER);
}

void TavuTier::Found::listingAll(OutputText& list) {
  list.append(line1);
  list.append("\n");
  for (int t = 0; t < TIERS; ++t) {
    list.append("\n" + tierName(t + 1) + " " + std::to_string(counts[t]) + std::string(COUNT_MARK));
    entries[t].moveTo(list);
    list.append("\n");
  }
}

TavuTier::TavuTier(const OutputNaming& naming) : naming(naming) {}

TavuTier::~TavuTier() = default;

bool TavuTier::run(const std::string& inFile) {
  DrawReading reading;
  if (!reading.read(inFile, TIER_MESSAGES, failure_)) return false;
  found = std::make_unique<Found>(reading.draw(), reading.line1());
  // The table goes to its file as it grows; its name is taken once the input is read whole.
  found->table.writingAhead(WHO_TEXT, tableForm());
  found->table.startingWithByteOrderMark();
  found->scan(reading.lines());
  if (!reading.readThrough(failure_)) return false;
  // Named once the input is read whole: a run that must go again has drawn no serial number.
  std::string listName = naming.resultName(PREFIX, LIST_EXTENSION);
  fileNames = {listName, besideName(listName, PAGE_EXTENSION),
               besideName(listName, TABLE_EXTENSION)};
  return writing();
}

bool TavuTier::writing() {
  const std::string& listName = fileNames[0];
  const std::string& pageName = fileNames[1];
  const std::string& tableName = fileNames[2];
  auto failed = [this](const std::string& name) {
    failure_ = Failure::of(ErrorCode::E3_MASK_SAVE, name);
    return false;
  };
  if (!found->table.openSaveClose(tableName)) return failed(tableName);

  {
    // The entries go to the file, and their room is given back before the page is made.
    OutputText list;
    list.writingTo(listName);
    found->listingAll(list);
    if (!list.openSaveClose(listName)) return failed(listName);
  }

  found->view.listName = listName;
  found->view.tableName = tableName;
  if (!SafeFile::write(pageName, TierPage::text(found->view), TextForm::bytes())) {
    return failed(pageName);
  }
  return true;
}

bool TavuTier::transforming(std::string_view text, const std::string& listName) {
  DrawReading reading;
  if (!reading.take(text, TIER_MESSAGES, failure_)) return false;
  found = std::make_unique<Found>(reading.draw(), reading.line1());
  found->scan(reading.lines());
  fileNames = {listName, besideName(listName, PAGE_EXTENSION),
               besideName(listName, TABLE_EXTENSION)};
  found->view.listName = fileNames[0];
  found->view.tableName = fileNames[2];
  return true;
}

std::string TavuTier::listText() {
  if (!found) return std::string();
  OutputText list;
  found->listingAll(list);
  return std::string(list.finished());
}

std::string TavuTier::tableText() const {
  return found ? std::string(found->table.finished()) : std::string();
}

std::string TavuTier::pageText() const {
  return found ? TierPage::text(found->view) : std::string();
}

std::vector<std::string> TavuTier::summary() const {
  std::vector<std::string> lines;
  if (!found) return lines;
  for (int t = 0; t < TIERS; ++t) {
    std::string line = tierName(t + 1) + " " + std::to_string(found->counts[t]);
    line += COUNT_MARK;
    if (!found->summaryPosts[t].empty()) line += ":";
    for (const std::string& post : found->summaryPosts[t]) line += " " + post;
    if (found->postsOfTier[t] > SUMMARY_POSTS) line += " ...";
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> TavuTier::notices() const {
  std::vector<std::string> lines;
  if (!found) return lines;
  lines = found->passedOver.notices();
  if (found->repeated == 0) return lines;
  size_t n = found->repeated;
  const char* text = n == 1 ? N_("{count} post repeats an earlier one (the same header and "
                                 "winning picks, as in a thread pasted twice) and was set aside: "
                                 "each pick counts once")
                            : N_("{count} posts repeat earlier ones (the same header and winning "
                                 "picks, as in a thread pasted twice) and were set aside: each "
                                 "pick counts once");
  lines.push_back(messages::said(text, {{"count", std::to_string(n)}}));
  return lines;
}
