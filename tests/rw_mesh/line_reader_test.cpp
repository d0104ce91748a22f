#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "rw_mesh/line_reader.h"
#include "support/run_program.h"

namespace {

// A reader over a temporary file holding text.
struct TextFile {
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
  EXPECT_EQ(rw_mesh_read_line(&f.in, &line), -1);
  EXPECT_TRUE(line.empty());
}

TEST(LineReader, TrimReturnsZeroForEmptyAndBlankLines) {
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
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), 3);
  EXPECT_EQ(line, "a b");
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), -1);
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, nullptr), -1);
}

TEST(LineReader, SkipEmptyCountsTrailingBlankLinesBeforeEndOfFile) {
  TextFile f("x\n\n \n");
  std::string_view line;
  int counter = 0;
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), 1);
  EXPECT_EQ(read_line_skip_empty(&f.in, &line, &counter), -1);
  EXPECT_EQ(counter, 3);
}

TEST(LineReader, SkipNullKeepsBlankLines) {
  TextFile f("\r\n\n   \nz");
  std::string_view line;
  int counter = 0;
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
  EXPECT_EQ(f.in.remaining_bytes(), 9);
  char bytes[4];
  ASSERT_EQ(f.in.read(bytes, 4), 4u);
  EXPECT_EQ(std::string(bytes, 4), std::string("\x01\x00\n\x02", 4));
  ASSERT_EQ(rw_mesh_read_line(&f.in, &line), 4);
  EXPECT_EQ(line, "tail");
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
    LineReader in(file);
    std::string_view line;
    EXPECT_EQ(rw_mesh_read_line(&in, &line), 3);
    EXPECT_EQ(line, "one");
  }
  EXPECT_EQ(std::fclose(file), 0);
}
