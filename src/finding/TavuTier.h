// The tier run's finding stage: sorts every pick line of every post into its Loto 7 prize tier,
// 1等 to 6等, and writes what it found three ways under one name drawn like every result
// ("tier", the serial number, the time): the tier list (the draw, then a section per tier with
// its count and each winning pick as the winners list shows it, in the thread's encoding), the
// tier page (TierPage) and the tier table (a CSV row per winning pick). Posts and picks are
// read as the winners list reads them (PostWalk, the draw's count of winning numbers, the
// quick-pick mark). A post whose header and winning pick lines are those of an earlier post, as
// in a thread pasted twice, is set aside, so that every pick counts once.
#ifndef TAVU_FINDING_TAVUTIER_H
#define TAVU_FINDING_TAVUTIER_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/TimeName.h"
#include "thread/Failure.h"

// The prize tier of a pick that holds `winning` of the seven winning numbers and `bonus` of
// the two bonus numbers: 1 to 6, or 0 when it wins nothing. A pick wins only its highest tier.
int prizeTier(int winning, int bonus);

class TavuTier {
 public:
  static constexpr int TIERS = 6;

  // `naming` says whether the files' name draws a fresh serial number; the files are never
  // written over who.txt.
  explicit TavuTier(const OutputNaming& naming);
  ~TavuTier();

  // Reads `inFile` and writes the tier table, the tier list and the tier page. False, with the
  // error in inquiry(), when the input or its line 1 is unusable or a file cannot be written.
  bool run(const std::string& inFile);
  std::string inquiry() const { return errorText(failure_); }
  const Failure& failure() const { return failure_; }
  // The names of the tier list, the tier page and the tier table, once taken (also when a file
  // could not be written).
  const std::vector<std::string>& names() const { return fileNames; }
  // After a run that read its input: one console line per tier, such as "2等 2件: >>4 >>22"
  // (CP932): the count of winning picks and the posts they came from.
  std::vector<std::string> summary() const;
  // What the console tells besides: the lines that look like picks but were not read as picks,
  // and how many repeated posts were set aside.
  std::vector<std::string> notices() const;

  // The work without files on a whole text, line 1 first, the files named after `listName`:
  // false, with inquiry(), when line 1 is unusable; otherwise the files' texts follow, the
  // list's once.
  bool transforming(std::string_view text, const std::string& listName);
  std::string listText();         // CP932, each line ended by "\n"
  std::string tableText() const;  // CP932, each row ended by "\r\n", without a byte-order mark
  std::string pageText() const;   // UTF-8

 private:
  struct Found;

  // Writes the three files once the input is read; false with the error text.
  bool writing();

  OutputNaming naming;
  Failure failure_;
  std::vector<std::string> fileNames;
  std::unique_ptr<Found> found;
};

#endif
