// Makes pasted Loto 7 threads for the benchmarks, the same bytes for the same arguments: the
// draw on line 1, then posts under the header forms the boards write, with picks in formal and
// loose forms, full-width digits, "/" and "|" joined picks, 14-number lines, "8to7" and "9to7"
// labels, quick-pick marks, comments and posts that the default exclusion list drops. The
// other shapes stress one dimension each.
#ifndef TAVU_BENCH_THREADMAKER_H
#define TAVU_BENCH_THREADMAKER_H

#include <cstdint>
#include <functional>
#include <string>

enum class ThreadShape {
  Thread,  // a thread as people write it
  Line,    // one post whose one body line holds picks joined by blanks
  Post,    // one post of very many body lines
  Rows,    // plain seven-number picks, a header every thousand lines: most lines make a CSV row
  Dense,   // a thread denser in posts: a header every three or four lines, more full-width text
};

// The shape called `name` ("thread", "line", "post", "rows", "dense"); false for any other name.
bool shapeNamed(const std::string& name, ThreadShape& shape);

// Makes a thread of about `bytes` bytes and hands it to `flush` in pieces of about a megabyte;
// `flush` may take the piece's bytes.
void makeThread(ThreadShape shape, uint64_t seed, long long bytes,
                const std::function<void(std::string&)>& flush);
// The same thread in one string.
std::string makeThread(ThreadShape shape, uint64_t seed, long long bytes);

#endif
