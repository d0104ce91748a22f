/*
 * Exercises LineReader and the line functions built on it over temporary files, an already open
 * stream, a socket fed by a thread and /dev/zero. The functions return a line's length, or -1 at
 * the end. The tests check which line ends are recognised, how trimming and blank-line skipping
 * count lines, that very long lines come back whole, and that raw byte reads can be mixed with
 * line reads. Where a stream's size is unknown, a line over the bound set through LineBound throws
 * LineTooLong carrying its line number, while a regular file lets a line be as long as what is
 * left.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "format_test_util.h"
#include "rw_mesh/line_reader.h"
#include "support/run_program.h"

namespace {

// A reader over a temporary file holding text.
struct TextFile {
  // dir is declared before in, so the reader is destroyed before the temporary directory is.
  TempDir dir;
  LineReader in;
  explicit TextFile(const std::string &text) {
    write_file(dir.file("t.txt"), text);
    EXPECT_EQ(in.open(dir.file("t.txt").c_str()), 0);
  }
};

}  // namespace

TEST(LineReader, OpenMissingFileFails) {
  LineReader in;
  EXPECT_EQ(in.open("/nonexistent/dir/file.txt"), -1);
  std::string_view line;
  EXPECT_EQ(rw_mesh_read_line(&in, &line), -1);
}

TEST(LineReader, LineEndsAndLastLineWithoutEnd) {
  // Carriage returns right before a newline are dropped, even two of them ("b\r\r\n" gives "b"),
  // while a lone one inside a line stays. The final "last" counts as a line although no newline
  // follows it.
  TextFile f("a\r\nb\r\r\n\nc\rd\nlast");
  std::vector<std::string> got;
  std::string_view line;
  int n;
  while ((n = rw_mesh_read_line(&f.in, &line)) >= 0) {
    EXPECT_EQ(n, static_cast<int>(line.size()));
    got.emplace_back(line);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "", "c\rd", "last"}));
  EXPECT_EQ(f.in.line_number(), 5);
  // A call after the end returns -1 and leaves line empty.
  EXPECT_EQ(rw_mesh_read_line(&f.in, &line), -1);
  EXPECT_TRUE(line.empty());
}

TEST(LineReader, TrimReturnsZeroForEmptyAndBlankLines) {
  // Spaces, tabs and vertical tabs count as blank. Trimming removes them and the "\r" from both
  // ends, so "  x y \r" gives "x y" of length 3.
  TextFile f("\n \t\v \n  x y \r\n");
  std::string_view line;
  EXPECT_EQ(read_line_trim(&f.in, &line), 0);
  EXPECT_EQ(read_line_trim(&f.in, &line), 0);
  EXPECT_EQ(read_line_trim(&f.in, &line), 3);
  EXPECT_EQ(line, "x y");
  EXPECT_EQ(read_line_trim(&f.in, &line), -1);
}

TEST(LineReader, SkipEmptyCountsEveryLineRead) {
  TextFile f("\n   \n a b \n");
  std::string_view line;
  int counter = 0;
  // The two blank lines before "a b" are skipped but counted, so the counter reaches 3 with the
  // returned line.
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), 3);
  EXPECT_EQ(line, "a b");
  EXPECT_EQ(counter, 3);
  // Reaching the end leaves the counter unchanged, and a null counter is accepted.
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), -1);
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, nullptr), -1);
}

TEST(LineReader, SkipEmptyCountsTrailingBlankLinesBeforeEndOfFile) {
  TextFile f("x\n\n \n");
  std::string_view line;
  int counter = 0;
  // The blank lines after "x" are counted by the call that then reaches the end and returns -1.
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), 1);
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), -1);
  EXPECT_EQ(counter, 3);
}

TEST(LineReader, SkipNullKeepsBlankLines) {
  TextFile f("\r\n\n   \nz");
  std::string_view line;
  int counter = 0;
  // Only empty lines are skipped ("\r\n" counts as empty), and "   " comes back untrimmed as a
  // line of length 3.
  EXPECT_EQ(read_line_skip_null(&f.in, &line, &counter), 3);
  EXPECT_EQ(line, "   ");
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(read_line_skip_null(&f.in, &line, &counter), 1);
  EXPECT_EQ(line, "z");
  EXPECT_EQ(counter, 4);
  EXPECT_EQ(read_line_skip_null(&f.in, &line, &counter), -1);
}

// Lines longer than any block are delivered whole and count as one line.
TEST(LineReader, LongLinesAreWholeLines) {
  std::string values;
  // values ends in a space, which trimming drops, hence the size() - 1 expected below.
  for (int k = 0; values.size() < 3000000; k++) values += std::to_string(k) + ".5 ";
  std::string text = std::string(1500, 'a') + "\n" + values + "\nend\n";
  TextFile f(text);
  std::string_view line;
  int counter = 0;
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), 1500);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), static_cast<int>(values.size()) - 1);
  EXPECT_EQ(std::string(line), values.substr(0, values.size() - 1));
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), 3);
  EXPECT_EQ(line, "end");
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(f.in.line_number(), 3);
}

TEST(LineReader, ManyLinesAcrossBlocks) {
  std::string text;
  for (int k = 0; k < 300000; k++) text += std::to_string(k) + "\n";
  TextFile f(text);
  std::string_view line;
  int k = 0;
  bool ok = true;
  while (rw_mesh_read_line(&f.in, &line) >= 0) ok = ok && line == std::to_string(k++);
  EXPECT_TRUE(ok);
  EXPECT_EQ(k, 300000);
}

TEST(LineReader, RawBytesAfterTextLines) {
  std::string text = "HEADER\nBINARY 3\n";
  text += std::string("\x01\x00\n\x02", 4);
  text += "tail\n";
  TextFile f(text);
  std::string_view line;
  ASSERT_EQ(rw_mesh_read_line(&f.in, &line), 6);
  ASSERT_EQ(rw_mesh_read_line(&f.in, &line), 8);
  // "HEADER\n" and "BINARY 3\n" take 16 of the 25 bytes, leaving the four raw bytes and "tail\n".
  EXPECT_EQ(f.in.remaining_bytes(), 9);
  char bytes[4];
  // The raw read returns the embedded newline as data instead of ending a line, and line reading
  // then resumes at "tail".
  ASSERT_EQ(f.in.read(bytes, 4), 4u);
  EXPECT_EQ(std::string(bytes, 4), std::string("\x01\x00\n\x02", 4));
  ASSERT_EQ(rw_mesh_read_line(&f.in, &line), 4);
  EXPECT_EQ(line, "tail");
  // At the end of the data read returns 0 bytes.
  EXPECT_EQ(f.in.read(bytes, 4), 0u);
}

TEST(LineReader, ReadsAnOpenStreamWithoutClosingIt) {
  TempDir dir;
  write_file(dir.file("s.txt"), "skip\none\ntwo\n");
  std::FILE *file = std::fopen(dir.file("s.txt").c_str(), "r");
  ASSERT_NE(file, nullptr);
  char first[16];
  ASSERT_NE(std::fgets(first, sizeof first, file), nullptr);
  {
    // The reader starts where fgets left the stream, after "skip". fclose succeeding afterwards
    // shows that the reader's destruction left the stream open.
    LineReader in(file);
    std::string_view line;
    EXPECT_EQ(rw_mesh_read_line(&in, &line), 3);
    EXPECT_EQ(line, "one");
  }
  EXPECT_EQ(std::fclose(file), 0);
}

namespace {

// The lines a reader delivers until its end, or the number of the line that
// was too long (0 when none was).
struct Lines {
  std::vector<std::size_t> lengths;
  int tooLong = 0;
};

// Collects line lengths until -1 comes back. A LineTooLong exception stops the loop and keeps its
// line(), so lengths holds only the lines before the long one.
Lines readAll(LineReader *in) {
  Lines got;
  std::string_view line;
  try {
    while (rw_mesh_read_line(in, &line) >= 0) got.lengths.push_back(line.size());
  } catch (const LineTooLong &e) {
    got.tooLong = e.line();
  }
  return got;
}

// A stream of unknown size: a socket fed with `text` by a thread.
struct SocketStream {
  std::FILE *file = nullptr;
  std::thread writer;
  // A failed socketpair leaves file null, which the tests assert against. The writer sends with
  // MSG_NOSIGNAL, so a reader that stops early makes send fail and end the loop instead of raising
  // a signal. Closing the write end is what lets the reader see the end of the stream.
  explicit SocketStream(const std::string &text) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) return;
    writer = std::thread([fd = fds[1], text] {
      std::size_t done = 0;
      while (done < text.size()) {
        const ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;  // the reader went away
        done += static_cast<std::size_t>(n);
      }
      close(fd);
    });
    file = fdopen(fds[0], "r");
  }
  // The file is closed before joining, so a writer still blocked in send fails and finishes
  // instead of waiting forever.
  ~SocketStream() {
    if (file != nullptr) std::fclose(file);
    writer.join();
  }
};

}  // namespace

// A line may be as long as what is left of a regular file; elsewhere (a pipe,
// a device) it is bounded, and a longer one ends the reading with its number.
TEST(LineReader, LineLengthIsBoundedWhereTheSizeIsUnknown) {
  // The 2 MiB bound lies between the 3 MiB long line and the lines of kBound - 1 bytes fed later.
  constexpr std::int64_t kBound = 2 << 20;  // above the first block that the reader takes
  const LineBound bound(kBound);
  const std::string longLine(3 << 20, 'x');
  const std::string text = "one\n" + longLine + "\nlast\n";

  TextFile regular(text);
  Lines got = readAll(&regular.in);
  EXPECT_EQ(got.tooLong, 0);
  EXPECT_EQ(got.lengths, (std::vector<std::size_t>{3, longLine.size(), 4}));

  SocketStream stream(text);
  ASSERT_NE(stream.file, nullptr);
  LineReader piped(stream.file);
  got = readAll(&piped);
  EXPECT_EQ(got.lengths, (std::vector<std::size_t>{3}));
  EXPECT_EQ(got.tooLong, 2);

  // Within the bound a piped line is read whole.
  const std::string shorter(kBound - 1, 'y');
  // The last line has no newline, so the end of the stream ends it.
  SocketStream fits("a\n" + shorter + "\n" + shorter);
  ASSERT_NE(fits.file, nullptr);
  LineReader fitting(fits.file);
  got = readAll(&fitting);
  EXPECT_EQ(got.tooLong, 0);
  EXPECT_EQ(got.lengths, (std::vector<std::size_t>{1, shorter.size(), shorter.size()}));

  // A line that never ends.
  LineReader zero;
  ASSERT_EQ(zero.open("/dev/zero"), 0);
  got = readAll(&zero);
  EXPECT_TRUE(got.lengths.empty());
  EXPECT_EQ(got.tooLong, 1);
}
