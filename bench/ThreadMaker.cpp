#include "ThreadMaker.h"

#include <algorithm>
#include <vector>

namespace {

// Shift-JIS texts; the character in each comment.
const char* const NAMES[] = {
    "\x96\xBC\x96\xB3\x82\xB5\x82\xB3\x82\xF1",                  // 名無しさん
    "\x96\xBC\x96\xB3\x82\xB5\x82\xB3\x82\xF1",                  // 名無しさん
    "\x96\xBC\x96\xB3\x82\xB5\x82\xB3\x82\xF1",                  // 名無しさん
    "\x83\x8D\x83\x67\x8E\xB5\x98\x59",                          // ロト七郎
    "\x93\x96\x82\xBD\x82\xE9\x82\xC6\x82\xA2\x82\xA2\x82\xC8",  // 当たるといいな
    "\x90\x94\x8E\x9A\x82\xCC\x90\x6C",                          // 数字の人
    "\x83\x89\x83\x62\x83\x4C\x81\x5B\x37",                      // ラッキー7
};
const char* const COMMENTS[] = {
    "\x8D\xA1\x8F\x54\x82\xE0\x37\x82\xC2\x93\x96\x82\xC4\x82\xE9\x82\xBC",  // 今週も7つ当てるぞ
    "\x8E\xB2\x82\xCD\x30\x35\x82\xC6\x31\x31",                              // 軸は05と11
    "\x82\xBB\x82\xF1\x82\xC8\x82\xCC\x93\x96\x82\xBD\x82\xE7\x82\xC8\x82\xA2\x82\xE6",  // そんなの当たらないよ
    "\x8D\xA1\x89\xF1\x82\xCD\x83\x70\x83\x58",  // 今回はパス
    "\x83\x4C\x83\x83\x83\x8A\x81\x5B\x83\x49\x81\x5B\x83\x6F\x81\x5B\x8A\xFA\x91\xD2",  // キャリーオーバー期待
    "\x91\x53\x95\x94\x8A\x4F\x82\xEA\x82\xBD",  // 全部外れた
    "\x82\xAB\x82\xBD\x81\x5B",                  // きたー
    "\x82\xBB\x82\xEA\x82\xCD\x96\xB3\x82\xA2",  // それは無い
};
const char* const NURUPO = "\x82\xCA\x82\xE9\x82\xDB";  // ぬるぽ
const char* const GA = "\x83\x4B\x83\x62";              // ガッ
const char* const TITLE =
    "\x83\x8D\x83\x67\x37\x20\x97\x5C\x91\x7A\x83\x58\x83\x8C\x20\x91\xE6\x35\x38\x39\x89\xF1"
    "\x20\x82\xDD\x82\xF1\x82\xC8\x82\xCC\x97\x5C\x91\x7A\x82\xF0\x93\x5C\x82\xC1\x82\xC4\x82"
    "\xA2\x82\xAD\x83\x58\x83\x8C";  // ロト7 予想スレ 第589回 みんなの予想を貼っていくスレ
const char* const NOTE =
    "\x91\x4F\x83\x58\x83\x8C\x82\xCC\x93\x96\x91\x49\x95\xF1\x8D\x90\x82\xCD\x8F\xC8\x97\xAA";  // 前スレの当選報告は省略
const char* const WEEKDAYS[] = {"\x93\xFA", "\x8C\x8E", "\x89\xCE", "\x90\x85",
                                "\x96\xD8", "\x8B\xE0", "\x93\x79"};  // 日月火水木金土
const char* const FULL_COLON = "\x81\x46";                            // ：
const char* const FULL_SPACE = "\x81\x40";                            // 　
const char* const FULL_COMMA = "\x81\x41";                            // 、
const char* const FULL_BAR = "\x81\x62";                              // ｜
const char* const NAME_WORD = "\x96\xBC\x91\x4F";                     // 名前
const char* const POSTED_WORD = "\x93\x8A\x8D\x65\x93\xFA";           // 投稿日
const char* const FULL_QP = "\x82\x91\x82\x90";                       // ｑｐ

// splitmix64: small, fast and the same everywhere.
class Random {
 public:
  explicit Random(uint64_t seed) : state(seed) {}
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 to n - 1.
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  // True with the chance of `perMille` in a thousand.
  bool chance(int perMille) { return below(1000) < perMille; }
  // True with the chance of `perHundredThousand` in a hundred thousand.
  bool rare(int perHundredThousand) { return below(100000) < perHundredThousand; }

 private:
  uint64_t state;
};

struct Maker {
  Random random;
  std::string out;
  int postNumber = 0;
  int draw[9];

  explicit Maker(uint64_t seed) : random(seed) {}

  // `count` different balls 1 to 37, rising.
  std::vector<int> balls(int count) {
    std::vector<int> chosen;
    while (static_cast<int>(chosen.size()) < count) {
      int b = 1 + random.below(37);
      if (std::find(chosen.begin(), chosen.end(), b) == chosen.end()) chosen.push_back(b);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
  }

  void twoDigits(int n) {
    out.push_back(static_cast<char>('0' + n / 10));
    out.push_back(static_cast<char>('0' + n % 10));
  }
  void fullWidthDigit(int d) {
    out.push_back('\x82');
    out.push_back(static_cast<char>(0x4F + d));
  }

  void drawLine() {
    std::vector<int> nine = balls(9);
    // The bonus numbers are two of the nine, the winning numbers the other seven.
    int first = random.below(9), second = random.below(8);
    if (second >= first) ++second;
    int w = 0;
    for (int i = 0; i < 9; ++i) {
      if (i != first && i != second) draw[w++] = nine[i];
    }
    draw[7] = nine[first];
    draw[8] = nine[second];
    for (int i = 0; i < 9; ++i) {
      twoDigits(draw[i]);
      out.push_back(' ');
    }
    out += "-C -589\n";
  }

  void id() {
    static const char ALPHABET[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+";
    int length = random.chance(900) ? 8 : 4 + random.below(6);
    for (int i = 0; i < length; ++i) out.push_back(ALPHABET[random.below(sizeof ALPHABET - 1)]);
  }

  void dateAndTime(bool asciiWeekday) {
    static const char* const ASCII_DAYS[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    int day = 1 + random.below(28), weekday = random.below(7);
    out += "2024/08/";
    twoDigits(day);
    out += "(";
    out += asciiWeekday ? ASCII_DAYS[weekday] : WEEKDAYS[weekday];
    out += ") ";
    twoDigits(random.below(24));
    out.push_back(':');
    twoDigits(random.below(60));
    out.push_back(':');
    twoDigits(random.below(60));
    if (random.chance(850)) {
      out.push_back('.');
      twoDigits(random.below(100));
    }
  }

  // A post header in one of the forms the boards write (and the one the program rebuilds).
  void header() {
    ++postNumber;
    int number = postNumber % 10000;
    const char* name = NAMES[random.below(sizeof NAMES / sizeof NAMES[0])];
    int form = random.below(100);
    if (form < 4) {
      // The rebuilt form: the number, blanks, "^" at byte 5.
      std::string digits = std::to_string(number);
      out += digits;
      out.append(5 - std::min<size_t>(digits.size(), 4), ' ');
      out += "^ ";
      dateAndTime(true);
      out += " ID:";
      id();
      out += " ";
      out += name;
      out += "\n";
      return;
    }
    out += std::to_string(number);
    if (form < 70) {
      out += " ";
      out += FULL_COLON;
      out += name;
      out += " ";
      out += FULL_COLON;
    } else if (form < 82) {
      out += " ";
      out += FULL_COLON;
      out += name;
      out += FULL_COLON;
    } else if (form < 94) {
      out += " ";
      out += NAME_WORD;
      out += FULL_COLON;
      out += name;
      out += " ";
      out += POSTED_WORD;
      out += FULL_COLON;
    } else {
      out += " : ";
      out += name;
      out += " : ";
    }
    dateAndTime(false);
    if (random.chance(970)) {
      out += " ID:";
      id();
    }
    out += "\n";
  }

  void formalPick(const std::vector<int>& pick, char separator) {
    for (size_t i = 0; i < pick.size(); ++i) {
      if (i > 0) out.push_back(separator);
      twoDigits(pick[i]);
    }
  }

  // A pick near the draw now and then, so that every count of winning numbers occurs.
  std::vector<int> pick() {
    if (!random.chance(150)) return balls(7);
    std::vector<int> chosen(draw, draw + 7);
    int keep = 3 + random.below(5);
    while (static_cast<int>(chosen.size()) > keep)
      chosen.erase(chosen.begin() + random.below(static_cast<int>(chosen.size())));
    while (chosen.size() < 7) {
      int b = 1 + random.below(37);
      if (std::find(chosen.begin(), chosen.end(), b) == chosen.end()) chosen.push_back(b);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
  }

  void pickLine() {
    std::vector<int> p = pick();
    int form = random.below(1000);
    if (form < 560) {  // formal, with or without a trailing blank
      formalPick(p, ' ');
      if (random.chance(500)) out.push_back(' ');
    } else if (form < 640) {  // commas, no leading zeros
      for (size_t i = 0; i < p.size(); ++i) {
        if (i > 0) out.push_back(',');
        out += std::to_string(p[i]);
      }
    } else if (form < 680) {  // dots or hyphens
      formalPick(p, random.chance(500) ? '.' : '-');
    } else if (form < 760) {  // full-width digits and ideographic spaces or commas
      for (size_t i = 0; i < p.size(); ++i) {
        if (i > 0) out += random.chance(800) ? FULL_SPACE : FULL_COMMA;
        if (p[i] >= 10 || random.chance(500)) fullWidthDigit(p[i] / 10);
        fullWidthDigit(p[i] % 10);
      }
    } else if (form < 800) {  // single digits and a quick-pick mark
      for (size_t i = 0; i < p.size(); ++i) {
        if (i > 0) out.push_back(' ');
        out += std::to_string(p[i]);
      }
      out += random.chance(500) ? " QP" : std::string(" ") + FULL_QP;
    } else if (form < 880) {  // two picks joined by "/" or "|" (ASCII or full-width)
      formalPick(p, ' ');
      int joint = random.below(3);
      out += joint == 0 ? "/" : joint == 1 ? "|" : FULL_BAR;
      formalPick(pick(), ' ');
    } else if (form < 960) {  // 14 numbers on one line
      formalPick(p, ' ');
      out.push_back(' ');
      formalPick(pick(), ' ');
    } else {  // a pick with a short comment in front
      out += COMMENTS[random.below(sizeof COMMENTS / sizeof COMMENTS[0])];
      out += " ";
      formalPick(p, ' ');
    }
    out += "\n";
  }

  // "8to7" or "9to7" after eight or nine rising balls.
  void labelledLine() {
    bool nine = random.chance(300);
    std::vector<int> p = balls(nine ? 9 : 8);
    for (int b : p) {
      twoDigits(b);
      out.push_back(' ');
    }
    out += nine ? "9to7" : "8to7";
    out += "\n";
  }

  // One body line of a post; `excluded` lets it carry a text of the default exclusion list.
  void bodyLine(bool excluded) {
    if (excluded) {
      if (random.chance(500)) {
        out += NURUPO;
      } else {
        out += ">>" + std::to_string(1 + random.below(std::max(1, postNumber))) + " ID:";
        id();
      }
      out += "\n";
      return;
    }
    if (random.rare(200)) return labelledLine();
    int kind = random.below(1000);
    if (kind < 760) return pickLine();
    if (kind < 780) {
      out += random.chance(700) ? "ALL QP\n" : "ALLQP\n";
      return;
    }
    if (kind < 800) {
      out += ">>" + std::to_string(1 + random.below(std::max(1, postNumber))) + "\n";
      return;
    }
    if (kind < 830) {
      out += "\n";
      return;
    }
    if (kind < 840) {
      out += GA;
      out += "\n";
      return;
    }
    out += COMMENTS[random.below(sizeof COMMENTS / sizeof COMMENTS[0])];
    out += "\n";
  }

  void post() {
    header();
    int lines = 1 + random.below(6);
    int excludedAt = random.chance(30) ? random.below(lines) : -1;
    for (int i = 0; i < lines; ++i) bodyLine(i == excludedAt);
    out += "\n";
  }

  // A post of the dense shape: the header and one to four body lines, no empty line after it.
  // Its lines hold more full-width text than a post of the thread shape: comments alone, picks
  // behind a comment, picks in full-width digits (a header every 3.5 lines, 31% of the bytes
  // above 0x7F, lines of 35 bytes on average).
  void densePost() {
    header();
    int lines = 1 + random.below(4);
    for (int i = 0; i < lines; ++i) {
      int kind = random.below(1000);
      if (kind < 30) {
        bodyLine(true);
      } else if (kind < 300) {
        out += COMMENTS[random.below(sizeof COMMENTS / sizeof COMMENTS[0])];
        out += "\n";
      } else if (kind < 380) {
        out += COMMENTS[random.below(sizeof COMMENTS / sizeof COMMENTS[0])];
        out += FULL_SPACE;
        formalPick(pick(), ' ');
        out += "\n";
      } else if (kind < 650) {
        std::vector<int> p = pick();
        for (size_t n = 0; n < p.size(); ++n) {
          if (n > 0) out += FULL_SPACE;
          fullWidthDigit(p[n] / 10);
          fullWidthDigit(p[n] % 10);
        }
        out += "\n";
      } else {
        bodyLine(false);
      }
    }
  }

  void opening() {
    drawLine();
    out += TITLE;
    out += "\n";
    out += NOTE;
    out += "\n\n";
  }
};
}  // namespace

bool shapeNamed(const std::string& name, ThreadShape& shape) {
  static const struct {
    const char* name;
    ThreadShape shape;
  } SHAPES[] = {{"thread", ThreadShape::Thread},
                {"line", ThreadShape::Line},
                {"post", ThreadShape::Post},
                {"rows", ThreadShape::Rows},
                {"dense", ThreadShape::Dense}};
  for (const auto& s : SHAPES) {
    if (name == s.name) {
      shape = s.shape;
      return true;
    }
  }
  return false;
}

void makeThread(ThreadShape shape, uint64_t seed, long long bytes,
                const std::function<void(std::string&)>& flush) {
  Maker maker(seed);
  std::string& out = maker.out;
  out.reserve(1 << 20);
  long long written = 0;
  maker.opening();
  auto flushing = [&] {
    if (out.size() >= (1u << 20)) {
      written += static_cast<long long>(out.size());
      flush(out);
      out.clear();
    }
  };
  auto left = [&] { return bytes - written - static_cast<long long>(out.size()); };

  switch (shape) {
    case ThreadShape::Thread:
      while (left() > 0) {
        maker.post();
        flushing();
      }
      break;
    case ThreadShape::Dense:
      while (left() > 0) {
        maker.densePost();
        flushing();
      }
      break;
    case ThreadShape::Line:
      // One header, then one body line of picks joined by blanks, a full-width one now and
      // then.
      maker.header();
      while (left() > 1) {
        if (maker.random.chance(50)) {
          out += FULL_SPACE;
          for (int b : maker.pick()) {
            maker.fullWidthDigit(b / 10);
            maker.fullWidthDigit(b % 10);
            out += FULL_SPACE;
          }
        } else {
          maker.formalPick(maker.pick(), ' ');
          out.push_back(' ');
        }
        flushing();
      }
      out += "\n";
      break;
    case ThreadShape::Post:
      // One header and every later line in its body.
      maker.header();
      while (left() > 0) {
        maker.bodyLine(false);
        flushing();
      }
      break;
    case ThreadShape::Rows:
      // Plain seven-number picks under a header every thousand lines: most lines make a row.
      for (long long n = 0; left() > 0; ++n) {
        if (n % 1000 == 0) maker.header();
        maker.formalPick(maker.pick(), ' ');
        out += " \n";
        flushing();
      }
      break;
  }
  flush(out);
  out.clear();
}

std::string makeThread(ThreadShape shape, uint64_t seed, long long bytes) {
  std::string text;
  text.reserve(static_cast<size_t>(bytes) + 4096);
  makeThread(shape, seed, bytes, [&](std::string& piece) { text += piece; });
  return text;
}
