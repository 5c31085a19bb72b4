// Micro-benchmarks of the hot paths, each on the lines of a generated thread: the header test,
// the pick cutters, the winning-number count, the rewritten pick, the sort of the CSV table,
// whose growth with the number of rows is fitted to n log n, and the encoding edge of a UTF-8
// thread (judging it, converting it in and out).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ThreadMaker.h"
#include "bytes/DigitRuns.h"
#include "bytes/NeedleSet.h"
#include "control/ManageText.h"
#include "files/Encoding.h"
#include "files/LineReader.h"
#include "finding/TableCsv.h"
#include "finding/WinnerList.h"
#include "post/Drafo.h"
#include "post/lotoLine.h"
#include "thread/DateFollowed.h"
#include "thread/WinningNumbers.h"

namespace {

constexpr long long THREAD_BYTES = 4000000;

// The lines of a generated thread as the reader hands them out, marks and all.
struct Lines {
  std::string text;
  std::string_view line1;
  std::vector<Line> all;      // every line after line 1
  std::vector<Line> headers;  // the post headers among them
  std::vector<Line> body;     // the other lines of 20 bytes or more
  size_t bytes(const std::vector<Line>& lines) const {
    size_t n = 0;
    for (const Line& l : lines) n += l.bytes.size() + 1;
    return n;
  }
};

const Lines& thread() {
  static const Lines lines = [] {
    Lines l;
    l.text = makeThread(ThreadShape::Thread, 589, THREAD_BYTES);
    LineReader reader(l.text);
    reader.next(l.line1, TO_BUFFER_SIZE);
    Line line;
    while (reader.next(line)) {
      l.all.push_back(line);
      if (DateFollowed::quickDateLine(line) > 0) {
        l.headers.push_back(line);
      } else if (line.bytes.size() >= 20) {
        l.body.push_back(line);
      }
    }
    return l;
  }();
  return lines;
}

void BM_QuickDateLine(benchmark::State& state) {
  const Lines& t = thread();
  for (auto _ : state) {
    int headers = 0;
    for (const Line& line : t.all) headers += DateFollowed::quickDateLine(line) > 0;
    benchmark::DoNotOptimize(headers);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.bytes(t.all)));
}
BENCHMARK(BM_QuickDateLine);

// What the finding stages build from each header: the CSV fields, or the anchor and the name.
void BM_HeaderFields(benchmark::State& state) {
  const Lines& t = thread();
  for (auto _ : state) {
    size_t n = 0;
    std::string common;
    for (const Line& line : t.headers) {
      common.clear();
      DateFollowed::appendCommon(line, common);
      n += common.size();
    }
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * t.headers.size()));
}
BENCHMARK(BM_HeaderFields);

template <class Cutter, class... Args>
size_t cutAll(const std::vector<Line>& lines, Args... args) {
  size_t pieces = 0;
  for (const Line& line : lines) {
    Cutter cutter(line.bytes, args...);
    while (!cutter.nextPiece().empty()) ++pieces;
  }
  return pieces;
}

void BM_Gaps(benchmark::State& state) {
  const Lines& t = thread();
  for (auto _ : state) benchmark::DoNotOptimize(cutAll<Gaps>(t.body, 7, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.bytes(t.body)));
}
BENCHMARK(BM_Gaps);

void BM_MultiLoto(benchmark::State& state) {
  const Lines& t = thread();
  std::vector<Line> joined;
  for (const Line& line : t.body) {
    if (line.bytes.find('/') != std::string_view::npos) joined.push_back(line);
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(cutAll<MultiLoto>(joined, std::string_view("/"), false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.bytes(joined)));
}
BENCHMARK(BM_MultiLoto);

void BM_CountBalls(benchmark::State& state) {
  const Lines& t = thread();
  WinningNumbers draw(t.line1);
  for (auto _ : state) {
    int total = 0;
    for (const Line& line : t.body) total += draw.countBalls(line);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.bytes(t.body)));
}
BENCHMARK(BM_CountBalls);

void BM_Assembling(benchmark::State& state) {
  const Lines& t = thread();
  DigitRuns runs;
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (const Line& line : t.body) {
      runs.dividing(line.bytes);
      runs.appendAssembled(out);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.bytes(t.body)));
}
BENCHMARK(BM_Assembling);

// One search of a list of texts over every body line: the default separators, exclusion
// entries and replacement rows.
const std::vector<std::string>& needleList(int which) {
  static const std::vector<std::string> lists[] = {
      {"/", "|"},
      {"\x82\xCA\x82\xE9\x82\xDB", " ID:"},
      {"&#160;", "&nbsp;", "a",    "l",   "p",   "q",   ",",     ".",
       "      ", "     ",  "    ", "   ", "  ",  " 1 ", " 2 ",   " 3 ",
       " 4 ",    " 5 ",    " 6 ",  " 7 ", " 8 ", " 9 ", "ALLQP", "|"},
  };
  return lists[which];
}

void BM_NeedleSet(benchmark::State& state) {
  const Lines& t = thread();
  NeedleSet set(needleList(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    size_t found = 0;
    for (const Line& line : t.body) found += set.firstOccurring(line.bytes) != NeedleSet::npos;
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.bytes(t.body)));
}
BENCHMARK(BM_NeedleSet)->Arg(0)->Arg(1)->Arg(2);

// The formal form of every body line, with the default replacement table: the wide-to-narrow
// conversion and the rows.
void BM_DrafoRows(benchmark::State& state) {
  const Lines& t = thread();
  Drafo drafo(DRAFO_CSV, true, OutputNaming{true, true});
  drafo.readingCsvToProduceArrays(defaultDrafoRows());
  for (auto _ : state) {
    size_t bytes = 0;
    for (const Line& line : t.body) bytes += drafo.formalLine(line.bytes).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.bytes(t.body)));
}
BENCHMARK(BM_DrafoRows);

// The whole scan of count matching over the lines of a thread held in memory.
void BM_WinnerScan(benchmark::State& state) {
  const Lines& t = thread();
  WinningNumbers draw(t.line1);
  for (auto _ : state) {
    LineReader reader(t.text);
    std::string_view line1;
    reader.next(line1, TO_BUFFER_SIZE);
    WinnerList list(false);
    list.scan(reader, draw, 4, false);
    benchmark::DoNotOptimize(list.result().size());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.text.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (t.all.size() + 1)));
}
BENCHMARK(BM_WinnerScan);

void BM_LineReader(benchmark::State& state) {
  const Lines& t = thread();
  for (auto _ : state) {
    LineReader reader(t.text);
    Line line;
    size_t n = 0;
    while (reader.next(line)) n += line.bytes.size();
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.text.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * (t.all.size() + 1)));
}
BENCHMARK(BM_LineReader);

// Both CSV tables of a thread of plain picks with state.range(0) lines, every row sorted.
void BM_CsvTables(benchmark::State& state) {
  long long lines = state.range(0);
  std::string text = makeThread(ThreadShape::Rows, 589, lines * 22);
  for (auto _ : state) {
    TableCsv tables(static_cast<int>(lines) * 2, OutputNaming{true, true});
    tables.transforming(text);
    benchmark::DoNotOptimize(tables.sorted().size());
  }
  state.SetComplexityN(lines);
}
BENCHMARK(BM_CsvTables)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

// The thread in UTF-8, as a browser copies it: the generated thread with a heart and an emoji,
// characters CP932 does not have, in one line of forty.
const std::string& utf8Thread() {
  static const std::string text = [] {
    const Lines& t = thread();
    CharacterMap map;
    std::string out = utf8FromCp932(t.line1, map) + "\n";
    for (size_t i = 0; i < t.all.size(); ++i) {
      out += utf8FromCp932(t.all[i].bytes, map);
      if (i % 40 == 7) out += "\xE2\x99\xA1\xF0\x9F\x98\x80";  // ♡😀
      out += "\n";
    }
    return out;
  }();
  return text;
}

// The pieces a reader takes from a file at once.
constexpr size_t PIECE = size_t(1) << 18;

void BM_EncodingDetector(benchmark::State& state) {
  const std::string& text = utf8Thread();
  for (auto _ : state) {
    EncodingDetector detector;
    for (size_t at = 0; at < text.size(); at += PIECE) {
      detector.feed(std::string_view(text).substr(at, PIECE));
    }
    benchmark::DoNotOptimize(detector.encoding());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_EncodingDetector);

void BM_Utf8ToCp932(benchmark::State& state) {
  const std::string& text = utf8Thread();
  CharacterMap map;
  std::unique_ptr<char[]> out(new char[Utf8ToCp932::bound(PIECE)]);
  for (auto _ : state) {
    Utf8ToCp932 converter(map);
    size_t written = 0;
    for (size_t at = 0; at < text.size(); at += PIECE) {
      written += converter.convert(std::string_view(text).substr(at, PIECE), out.get());
    }
    written += converter.finish(out.get());
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf8ToCp932);

void BM_Cp932ToUtf8(benchmark::State& state) {
  CharacterMap map;
  const std::string cp932 = cp932FromUtf8(utf8Thread(), map);
  std::unique_ptr<char[]> out(new char[Cp932ToUtf8::bound(PIECE)]);
  for (auto _ : state) {
    Cp932ToUtf8 converter(map);
    size_t written = 0;
    for (size_t at = 0; at < cp932.size(); at += PIECE) {
      written += converter.convert(std::string_view(cp932).substr(at, PIECE), out.get());
    }
    written += converter.finish(out.get());
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cp932.size()));
}
BENCHMARK(BM_Cp932ToUtf8);

}  // namespace

// The program's own start: the widest forms this processor runs.
int main(int argc, char** argv) {
  bytescan::useForms(bytescan::formsHere().back());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
