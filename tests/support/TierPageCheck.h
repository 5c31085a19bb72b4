// What a tier page shows, read back with the strict page reader (PageCheck) for the tests: the
// draw's balls, the count of every tier in the table and in its section's title, and every pick
// drawn, with its numbers and what each matched as its fill shows it.
#ifndef TAVU_TESTS_TIERPAGECHECK_H
#define TAVU_TESTS_TIERPAGECHECK_H

#include <string>
#include <vector>

struct TierPageBall {
  std::string text;
  std::string fill;   // "#rrggbb"
  std::string match;  // "winning", "bonus", "other"; empty for a ball of the draw
};

struct TierPagePick {
  int tier = 0;
  std::string who;   // the post and the name, as the line above the balls reads
  std::string meta;  // the ID and the date and time
  std::vector<TierPageBall> balls;
  int winning = 0;  // as the pick's data says
  int bonus = 0;
};

struct TierPageReading {
  bool wellFormed = false;
  std::string fault;  // what broke the reading or an inconsistency of the page
  std::string heading;
  std::vector<TierPageBall> draw;
  std::string tableCounts[6];  // the count cells of the table, "1件"
  std::string titles[6];       // the titles of the sections, "1等 1件"
  std::vector<TierPagePick> picks;
  std::vector<std::string> notes;  // the notes of the sections ("なし", what was left out)
};

TierPageReading readTierPage(const std::string& html);

#endif
