// Safe writing: a target replaced only at the commit, a writer given up leaving the target as it
// was and no temporary, refused targets creating nothing, and the text forms written.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ScratchFiles.h"
#include "files/RunEncoding.h"
#include "files/SafeFile.h"

TEST(SafeFileWriter, PiecesReplaceTheTargetOnlyAtCommit) {
  ScratchFiles dir;
  dir.write("who.txt", "old\n");
  SafeFileWriter writer;
  ASSERT_TRUE(writer.open(dir.at("who.txt")));
  EXPECT_TRUE(writer.append("03 07 "));
  EXPECT_TRUE(writer.append(""));
  EXPECT_TRUE(writer.append("12\n"));
  EXPECT_EQ(dir.read("who.txt"), "old\n");  // untouched while the pieces come
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(dir.read("who.txt"), "03 07 12\n");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"who.txt"});
  EXPECT_FALSE(writer.append("more"));  // a committed writer takes no more pieces
  EXPECT_EQ(dir.read("who.txt"), "03 07 12\n");
}

TEST(SafeFileWriter, AWriterGivenUpLeavesTheTargetAndNoTemporary) {
  ScratchFiles dir;
  dir.write("who.txt", "old\n");
  {
    SafeFileWriter writer;
    ASSERT_TRUE(writer.open(dir.at("who.txt")));
    writer.append("new\n");
  }
  EXPECT_EQ(dir.read("who.txt"), "old\n");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"who.txt"});
}

TEST(SafeFileWriter, RefusedTargetsCreateNothing) {
  ScratchFiles dir;
  dir.write("locked.txt", "kept\n");
  std::filesystem::permissions(dir.at("locked.txt"), std::filesystem::perms::owner_read);
  std::filesystem::create_directory(dir.at("folder.txt"));
  for (const char* name : {"locked.txt", "folder.txt"}) {
    SCOPED_TRACE(name);
    SafeFileWriter writer;
    EXPECT_FALSE(writer.open(dir.at(name)));
    EXPECT_FALSE(writer.append("x"));
    EXPECT_FALSE(writer.commit());
    EXPECT_FALSE(SafeFile::write(dir.at(name), "x"));
  }
  EXPECT_EQ(dir.read("locked.txt"), "kept\n");
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"folder.txt", "locked.txt"}));
}

TEST(SafeFile, WriteOftenReplacesOrCreatesLikeWrite) {
  namespace fs = std::filesystem;
  ScratchFiles dir;
  dir.write("serial.txt", "41\n");
  // Permissions the file keeps (Windows keeps only whether a file is read-only).
  fs::permissions(dir.at("serial.txt"),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::perms kept = fs::status(dir.at("serial.txt")).permissions();
  ASSERT_TRUE(SafeFile::writeOften(dir.at("serial.txt"), "42\n"));
  ASSERT_TRUE(SafeFile::writeOften(dir.at("new.txt"), "1\n"));
  EXPECT_EQ(dir.readBytes("serial.txt"), "42\n");
  EXPECT_EQ(dir.readBytes("new.txt"), "1\n");
  EXPECT_EQ(fs::status(dir.at("serial.txt")).permissions(), kept);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"new.txt", "serial.txt"}));

  // A shorter text leaves nothing of the longer one behind it.
  ASSERT_TRUE(SafeFile::writeOften(dir.at("new.txt"), "2147483647\n"));
  ASSERT_TRUE(SafeFile::writeOften(dir.at("new.txt"), "1\n"));
  EXPECT_EQ(dir.readBytes("new.txt"), "1\n");

  fs::permissions(dir.at("serial.txt"), fs::perms::owner_read);
  EXPECT_FALSE(SafeFile::writeOften(dir.at("serial.txt"), "43\n"));
  EXPECT_EQ(dir.readBytes("serial.txt"), "42\n");
  fs::create_directory(dir.at("folder.txt"));
  EXPECT_FALSE(SafeFile::writeOften(dir.at("folder.txt"), "1\n"));
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"folder.txt", "new.txt", "serial.txt"}));
}

TEST(SafeFile, WriteOftenReplacesASymbolicLinkAndNotWhatItPointsTo) {
  namespace fs = std::filesystem;
  ScratchFiles dir;
  dir.write("elsewhere.txt", "kept\n");
  std::error_code made;
  fs::create_symlink("elsewhere.txt", dir.at("link.txt"), made);
  if (made) GTEST_SKIP() << "no symbolic link can be made here: " << made.message();
  ASSERT_TRUE(SafeFile::writeOften(dir.at("link.txt"), "7\n"));
  EXPECT_FALSE(fs::is_symlink(dir.at("link.txt")));
  EXPECT_EQ(dir.readBytes("link.txt"), "7\n");
  EXPECT_EQ(dir.readBytes("elsewhere.txt"), "kept\n");
}

TEST(SafeFileWriter, ATargetNamedAtTheEndIsRefusedOrReplacedThen) {
  namespace fs = std::filesystem;
  ScratchFiles dir;
  dir.write("locked.txt", "kept\n");
  fs::permissions(dir.at("locked.txt"), fs::perms::owner_read);
  dir.write("who.txt", "old\n");
  fs::permissions(dir.at("who.txt"), fs::perms::owner_read | fs::perms::owner_write);
  const fs::perms kept = fs::status(dir.at("who.txt")).permissions();
  {
    SafeFileWriter writer;
    ASSERT_TRUE(writer.openBeside(dir.at("who.txt")));
    writer.append("new\n");
    EXPECT_FALSE(writer.commitAs(dir.at("locked.txt")));
  }
  SafeFileWriter writer;
  ASSERT_TRUE(writer.openBeside(dir.at("anything.txt")));
  writer.append("new\n");
  ASSERT_TRUE(writer.commitAs(dir.at("who.txt")));
  EXPECT_EQ(dir.read("locked.txt"), "kept\n");
  EXPECT_EQ(dir.read("who.txt"), "new\n");
  EXPECT_EQ(fs::status(dir.at("who.txt")).permissions(), kept);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"locked.txt", "who.txt"}));
}

namespace {
// The bytes `text` (CP932, LF) becomes in a file of `form`, made another way: the whole-text
// converter, then a carriage return put before every line break.
std::string inForm(const std::string& text, TextForm form) {
  std::string out = form.utf8 ? utf8FromCp932(text, runEncoding::map()) : text;
  if (!form.crlf) return out;
  std::string ended;
  for (char c : out) {
    if (c == '\n') ended += '\r';
    ended += c;
  }
  return ended;
}
}  // namespace

// Text given in pieces, a character split between two of them, a place marked and the text
// cut back to it from within a character, in every form a file may be written in.
TEST(SafeFileWriter, EachFormPutsTheTextAndCutsBackToItsMark) {
  runEncoding::beginRun();
  ScratchFiles dir;
  const std::string kana = "\x82\xA0";  // あ
  for (bool utf8 : {false, true}) {
    for (bool crlf : {false, true}) {
      for (bool byteOrderMark : {false, true}) {
        TextForm form;
        form.utf8 = utf8;
        form.crlf = crlf;
        SCOPED_TRACE(std::string(utf8 ? "utf8" : "cp932") + (crlf ? " crlf" : " lf") +
                     (byteOrderMark ? " bom" : ""));
        SafeFileWriter writer;
        ASSERT_TRUE(writer.open(dir.at("out.txt"), form));
        if (byteOrderMark) writer.startingWithByteOrderMark();
        ASSERT_TRUE(writer.append("01 " + kana.substr(0, 1)));
        ASSERT_TRUE(writer.append(kana.substr(1) + "\n02\n"));
        writer.marked();
        size_t mark = writer.written();
        ASSERT_TRUE(writer.append("dropped " + kana + kana.substr(0, 1)));
        // In another form than the bytes as given, only the places marked are known.
        if (!form.asGiven()) {
          EXPECT_FALSE(writer.cutBack(5));
        }
        ASSERT_TRUE(writer.cutBack(mark));
        ASSERT_TRUE(writer.append(kana + "\n"));
        ASSERT_TRUE(writer.commit());
        std::string bom = byteOrderMark && utf8 ? "\xEF\xBB\xBF" : "";
        EXPECT_EQ(dir.readBytes("out.txt"),
                  bom + inForm("01 " + kana + "\n02\n" + kana + "\n", form));

        // Cut back to the start: only the byte-order mark stays.
        ASSERT_TRUE(writer.open(dir.at("out.txt"), form));
        if (byteOrderMark) writer.startingWithByteOrderMark();
        ASSERT_TRUE(writer.append("gone\n"));
        ASSERT_TRUE(writer.cutBack(0));
        ASSERT_TRUE(writer.append("03\n"));
        ASSERT_TRUE(writer.commit());
        EXPECT_EQ(dir.readBytes("out.txt"), bom + inForm("03\n", form));
      }
    }
  }
}
