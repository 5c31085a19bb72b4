// The encodings of one run's files. Every file the run reads is judged on its own: UTF-8 or
// Shift-JIS (see EncodingDetector), and read as CP932, which every stage works on. The files
// the run writes for the user are written in the encoding of the thread, UTF-8 or as the stages
// made them, each line ended as the system ends the lines of text files. A character of a UTF-8
// file that CP932 lacks is held, for the run, under a code of CP932's user-defined area, and
// written back as the character it was.
#ifndef TAVU_FILES_RUNENCODING_H
#define TAVU_FILES_RUNENCODING_H

#include <string>
#include <string_view>

#include "files/Encoding.h"

namespace runEncoding {

// Starts a run: its files are written as the stages make them until writingIn() says
// otherwise, and no character has a code of the user-defined area yet.
void beginRun();

// The files the run writes from now on are in `encoding`, the thread's.
void writingIn(Encoding encoding);
Encoding written();

// The run's character map; made and emptied the first time a run asks for it.
CharacterMap& map();
// True when the run has used the map: it read or wrote UTF-8.
bool mapUsed();

// The encoding of the file `name`, judged from its bytes (a Shift-JIS file is told from the
// first of them, a UTF-8 file only from all of them); Shift-JIS when it cannot be read. A
// UTF-8 file's own user-defined characters are reserved in the run's map, so that no other
// character is given their codes.
Encoding judging(const std::string& name);
// True when judging() found the file `name` to be UTF-8 in this run.
bool judgedUtf8(const std::string& name);

// The encoding of the thread `name`, judged from its first piece where that can be done:
// Shift-JIS when the piece settles it; UTF-8 when the file starts with the byte-order mark or
// the piece holds bytes above 0x7F that all form valid UTF-8; otherwise (ASCII so far) as
// judging() judges, from all of it. A UTF-8 judgement from the first piece stays open until the
// file's own reader has converted it to its end (readThrough()), so that a thread is read once,
// not twice; until then its user-defined characters are reserved only as far as the piece
// went, and the first code handed to a character CP932 lacks settles the judgement first
// (judgementStands()), reading the file whole. A thread that proves to be Shift-JIS after all
// is misjudged(): its reader stops and no stage ends its output, and the run goes again from
// its start, the thread read as Shift-JIS (rejudged()).
Encoding judgingThread(const std::string& name);
// True while the judgement of the thread `name` waits on its reading.
bool open(const std::string& name);
// The reader of the thread `name` read it to its end and found `invalid` sequences (a file with
// the byte-order mark stays UTF-8 whatever it holds).
void readThrough(const std::string& name, size_t invalid);
// The reader of the thread `name` met an invalid sequence: without the byte-order mark, the
// thread is Shift-JIS.
void metInvalid(const std::string& name);
// Settles an open judgement now, reading the thread whole; false when the thread is
// misjudged.
bool judgementStands();
bool misjudged();
// After misjudged(): the thread is Shift-JIS, the run's files are written so, and the run's
// map is what it was before the thread was judged.
void rejudged();

// Replaces `text`, a whole file read as it is, by its CP932 form when it is UTF-8 (judged as
// judging() judges), and answers its encoding.
Encoding toCp932(std::string& text);

// `text` as a person reads it in UTF-8: as it is when it is valid UTF-8 already (a name the
// user gave, most likely), else taken as CP932, the run's own characters given back as they
// were.
std::string shownInUtf8(std::string_view text);

}  // namespace runEncoding

#endif
