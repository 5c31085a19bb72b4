// Picks as people spell them on the boards, read as a person reads them: each spelling in a
// post of its own, and every finding mode asked which picks it holds, with how many winning
// numbers and which pick text it shows. Lines that are no picks (quotes, amounts, dates,
// telephone numbers) give none.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "RunTavu.h"
#include "Sjis.h"

namespace {

// The winning numbers 03 09 14 21 26 30 35, the bonus numbers 07 and 18.
const std::string DRAW = "03 09 14 21 26 30 35 07 18 ";

struct Pick {
  int count;  // winning numbers
  bool bonus;
  const char* shown;
};

struct Spelling {
  const char* line;  // as posted (UTF-8 here, Shift-JIS in the thread)
  bool raw;          // read the same without the editing stages ("-p-")
  std::vector<Pick> picks;
};

const Pick SECOND = {6, true, "03 09 14 21 26 30 18 "};  // six and a bonus number

const std::vector<Spelling>& spellings() {
  static const std::vector<Spelling> all = {
      // Formal picks, each prize.
      {"03 09 14 21 26 30 35", true, {{7, false, "03 09 14 21 26 30 35 "}}},
      {"03 09 14 21 26 30 18", true, {SECOND}},
      {"03 09 14 21 26 11 12", true, {{5, false, "03 09 14 21 26 11 12 "}}},
      {"03 09 14 21 01 02 04", true, {{4, false, "03 09 14 21 01 02 04 "}}},
      {"03 09 14 01 02 04 07", true, {{3, true, "03 09 14 01 02 04 07 "}}},
      // Loose spellings the editing stages make formal.
      {"０３　０９　１４　２１　２６　３０　１８", false, {SECOND}},
      {"３　９　１４　２１　２６　３０　１８", false, {SECOND}},
      {"3,9,14,21,26,30,18", false, {SECOND}},
      {"03.09.14.21.26.30.18", true, {SECOND}},
      {"03-09-14-21-26-30-18", true, {SECOND}},
      {"03 09 14 21 26 30 18 QP", true, {SECOND}},
      {"03|09|14|21|26|30|18", true, {SECOND}},
      {"０３　／　０９　／　１４　／　２１　／　２６　／　３０　／　１８", false, {SECOND}},
      // "/" between numbers joins a pick; between picks it separates them.
      {"02/09/14/21/30/33/37", true, {{4, false, "02 09 14 21 30 33 37 "}}},
      {"03 / 09 / 14 / 21 / 01 / 02 / 04", true, {{4, false, "03 09 14 21 01 02 04 "}}},
      {"03 09 14 21 26 30 18/01 02 03 04 05 06 07",
       false,
       {SECOND, {1, true, "01 02 03 04 05 06 07 "}}},
      {"03/09/14/21 だけは鉄板", false, {}},  // four numbers are no pick to join
      {"03 09 14 21 26 30 18 01 02 03 04 05 06 07",
       false,
       {SECOND, {1, true, "01 02 03 04 05 06 07 "}}},
      {"01 02 03 04 05 06 07 08 09 10 11 12 13 14",
       true,
       {{3, true, "01 02 03 04 05 06 07 08 09 10 11 "}}},
      // Labels in front of a pick are no numbers, even where they spell a winning one.
      {"2口目 03 09 14 21 26 30 18", true, {SECOND}},
      {"1) 03 09 14 21 26 30 18", true, {SECOND}},
      {"1. 03 09 14 21 26 30 18", true, {SECOND}},
      {"12: 03 09 14 21 26 30 18", true, {SECOND}},
      {">>1 03 09 14 21 26 30 18", true, {SECOND}},
      {"＞＞１　０３　０９　１４　２１　２６　３０　１８", false, {SECOND}},
      {"第590回 03 09 14 21 26 30 18", true, {SECOND}},
      {"① 03 09 14 21 26 30 18", true, {SECOND}},
      {"A: 03 09 14 21 26 30 18", true, {SECOND}},
      {"３枚目：０３　０９　１４　２１　２６　３０　１８", false, {SECOND}},
      {"21番 03 09 14 26 30 35 01", true, {{6, false, "03 09 14 26 30 35 01 "}}},
      {"1口目 03 09 14 21 26 30 35 18 8to7",
       false,
       {{7, false, "03 09 14 21 26 30 35 "},
        {6, true, "03 09 14 21 26 30 18 "},
        {6, true, "03 09 14 21 26 35 18 "},
        {6, true, "03 09 14 21 30 35 18 "},
        {6, true, "03 09 14 26 30 35 18 "},
        {6, true, "03 09 21 26 30 35 18 "},
        {6, true, "03 14 21 26 30 35 18 "},
        {6, true, "09 14 21 26 30 35 18 "}}},
      // Amounts and counts after a pick are no balls.
      {"03 09 14 21 01 02 04 買った 300円", true, {{4, false, "03 09 14 21 01 02 04 "}}},
      {"03 09 14 21 26 30 18 x5", true, {SECOND}},
      {"03 09 14 21 26 11 12 5口", true, {{5, false, "03 09 14 21 26 11 12 "}}},
      {"03 09 14 21 26 11 12 200円×3", true, {{5, false, "03 09 14 21 26 11 12 "}}},
      {"03 09 14 21 01 02 04 10口 ×30", true, {{4, false, "03 09 14 21 01 02 04 "}}},
      // Lines that are no picks.
      {"> ０３　０９　１４　２１　２６　１１　１２", false, {}},
      {"> 03 09 14 21 26 30 18", true, {}},
      {">> 03 09 14 21 26 30 18", true, {}},
      {"2024/09/05(木) 18:04 に買った", true, {}},
      {"次は 09/06 18:30 締切 がんばろう", true, {}},
      {"03-3014-2135 090-1234-5678", true, {}},
      {"当選金 1,234,567円 でした", true, {}},
      {"0309142126301835 0309", true, {}},
  };
  return all;
}

std::string header(size_t number) {
  return sjis(std::to_string(number) + " ：名無し ：2024/09/05(木) 18:00:00.00 ID:abcdefgh");
}

// The thread of the spellings that `take` keeps, each in a post numbered by its place in the
// table.
template <class Take>
std::string threadOf(Take take) {
  std::string thread = DRAW + "\n";
  for (size_t k = 0; k < spellings().size(); ++k) {
    if (take(spellings()[k])) thread += header(k + 1) + "\n" + sjis(spellings()[k].line) + "\n";
  }
  return thread;
}

// The picks a result shows, post by post: "count,pick" for the CSV table, the pick text for
// the winners list in the block form.
using Shown = std::map<int, std::vector<std::string>>;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Shown csvRows(const std::string& table) {
  Shown shown;
  std::regex row(R"(([1-7]),([0-9 ]*),,[^,]*,[^,]*, *([0-9]+),.*)");
  for (const std::string& line : linesOf(table)) {
    std::smatch parts;
    if (!std::regex_match(line, parts, row)) {
      ADD_FAILURE() << "not a row: " << line;
      continue;
    }
    shown[std::stoi(parts[3])].push_back(parts[1].str() + "," + parts[2].str());
  }
  return shown;
}

Shown listedPicks(const std::string& list) {
  Shown shown;
  int post = 0;
  for (const std::string& line : linesOf(list)) {
    if (line.rfind(">>", 0) == 0) {
      post = line.size() > 2 ? std::stoi(line.substr(2)) : 0;
    } else if (!line.empty()) {
      shown[post].push_back(line);
    }
  }
  return shown;
}

// The result of tavu run on `thread` with `words`.
std::string resultOf(ScratchDir& dir, const std::string& thread, std::vector<std::string> words,
                     std::string* err = nullptr) {
  dir.write("who.txt", thread);
  words.insert(words.begin(), "who.txt");
  words.push_back("-r-");
  RunResult run = dir.run(words);
  EXPECT_EQ(run.exitCode, 0);
  if (err != nullptr) *err = run.err;
  // The expansion files are named before the result (the first CSV table, of two).
  for (const std::string& name : linesOf(run.out)) {
    if (name.rfind("who", 0) == 0) return dir.read(name);
  }
  ADD_FAILURE() << "no result named: " << run.out;
  return std::string();
}

// Every mode's picks of the thread of the spellings `take` keeps, run with `editing` ("-p-"
// or nothing).
template <class Take>
void expectEveryMode(Take take, const std::vector<std::string>& editing) {
  ScratchDir dir;
  dir.prepare();
  std::string thread = threadOf(take);
  auto words = [&editing](std::vector<std::string> mode) {
    mode.insert(mode.end(), editing.begin(), editing.end());
    return mode;
  };
  Shown rows = csvRows(resultOf(dir, thread, words({"-a"})));
  std::map<std::string, Shown> lists;
  for (const char* mode : {"-c3", "-c4", "-c5", "-c6", "-c7", "-c3b", "-c6b"}) {
    lists[mode] = listedPicks(resultOf(dir, thread, words({mode, "-s-"})));
  }
  for (size_t k = 0; k < spellings().size(); ++k) {
    const Spelling& s = spellings()[k];
    if (!take(s)) continue;
    SCOPED_TRACE(s.line);
    int post = static_cast<int>(k + 1);
    std::vector<std::string> expectedRows;
    for (const Pick& p : s.picks) expectedRows.push_back(std::to_string(p.count) + "," + p.shown);
    EXPECT_EQ(rows[post], expectedRows) << "-a";
    for (auto& [mode, list] : lists) {
      int balls = mode[2] - '0';
      bool withBonus = mode.size() > 3;
      std::vector<std::string> expected;
      for (const Pick& p : s.picks) {
        if (p.count == balls && (!withBonus || p.bonus)) expected.push_back(p.shown);
      }
      EXPECT_EQ(list[post], expected) << mode;
    }
  }
}

}  // namespace

TEST(PickSpellings, EveryModeReadsThePicksAPersonReads) {
  expectEveryMode([](const Spelling&) { return true; }, {});
}

TEST(PickSpellings, TheFindingStageAloneReadsTheFormalSpellingsAlike) {
  expectEveryMode([](const Spelling& s) { return s.raw; }, {"-p-"});
}

TEST(PickSpellings, AQuoteHoldingAPickIsSaidOnce) {
  ScratchDir dir;
  dir.prepare();
  std::string thread = DRAW + "\n" + header(1) + "\n" +
                       sjis("> ０３　０９　１４　２１　２６　１１　１２\nそれ当たってる\n") +
                       header(2) + "\n> 03 09 14\n";  // too few numbers to be said
  std::string err;
  EXPECT_EQ(listedPicks(resultOf(dir, thread, {"-c5"}, &err)), Shown());
  EXPECT_EQ(utf8(err),
            "tavu: in post 1, the line \"> 03 09 14 21 26 11 12\" was not read as a pick: it "
            "begins with \">\" and so quotes another post; a pick of the poster's own is written "
            "without \">\" in front\n");
  // In the user's language too.
  if (!windowsProgram() && japaneseLocales().empty()) return;
  dir.write("who.txt", thread);
  RunResult japanese = dir.runInLanguage({"who.txt", "-c5", "-r-"}, "ja_JP.UTF-8");
  std::string expected =
      "tavu: 1番の投稿の行「> 03 09 14 21 26 11 12」は、予想として読んでいません。「>」で始"
      "まる行は、ほかの投稿の引用として扱います。自分の予想は、前に「>」を付けずに書いてください\n";
  EXPECT_EQ(japanese.err, windowsProgram() ? sjis(expected) : expected);
}

TEST(PickSpellings, AHeaderWithoutAnIdBeginsAPostOfItsOwn) {
  ScratchDir dir;
  dir.prepare();
  std::string thread = DRAW + "\n" + header(1) + "\n" + sjis("今週もがんばる\n") +
                       sjis("2 名無しさん 2024/09/05(木) 18:04:11\n") + "03 09 14 21 26 30 18\n" +
                       sjis("次は 09/06 18:30 締切\n");
  // The one-line form: the post's anchor, the pick, its name (what the header holds before
  // the year, a blank in front) and no ID.
  EXPECT_EQ(utf8(resultOf(dir, thread, {"-c6b"})),
            ">>\n\n>>2　03 09 14 21 26 30 18 　 名無しさん ID:?");
}
