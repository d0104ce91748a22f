/*
 * Checks that a LineReader returns to positions taken from tell(), both while such a position is
 * still in its buffer and after 250000 further lines have been read past it. Raw reads through
 * read() must move tell() by exactly the bytes they return, and line reading continues from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rw_mesh/line_reader.h"
#include "support/run_program.h"

// Going back to a remembered position, inside the buffer and beyond a refill.
TEST(LineReaderSeek, ReturnsToRememberedPositions) {
  TempDir dir;
  const std::string path = dir.file("lines.txt");
  std::string text;
  for (int k = 0; k < 300000; ++k) text += "line " + std::to_string(k) + "\n";  // several blocks
  write_file(path, text);

  LineReader in;
  ASSERT_EQ(in.open(path.c_str()), 0);
  std::string_view line;
  ASSERT_TRUE(in.next(&line));
  const std::int64_t second = in.tell();
  EXPECT_EQ(second, 7);
  ASSERT_TRUE(in.next(&line));
  EXPECT_EQ(line, "line 1");
  ASSERT_TRUE(in.seek(second));
  ASSERT_TRUE(in.next(&line));
  EXPECT_EQ(line, "line 1");

  for (int k = 2; k < 250000; ++k) ASSERT_TRUE(in.next(&line));
  EXPECT_EQ(line, "line 249999");
  ASSERT_TRUE(in.seek(second));  // long gone from the buffer
  ASSERT_TRUE(in.next(&line));
  EXPECT_EQ(line, "line 1");

  // Raw reads move the position too.
  char bytes[6];
  ASSERT_EQ(in.read(bytes, 6), 6u);
  EXPECT_EQ(std::string(bytes, 6), "line 2");
  const std::int64_t after = in.tell();
  ASSERT_TRUE(in.next(&line));
  EXPECT_EQ(line, "");
  ASSERT_TRUE(in.next(&line));
  EXPECT_EQ(line, "line 3");
  ASSERT_TRUE(in.seek(after));
  ASSERT_TRUE(in.next(&line));
  EXPECT_EQ(line, "");
  std::vector<char> big(2 << 20);
  const std::size_t got = in.read(big.data(), big.size());
  // The 1 is the newline consumed by the empty line, and got is what the 2 MiB read delivered,
  // however short.
  EXPECT_EQ(in.tell(), static_cast<std::int64_t>(after + 1 + got));
  ASSERT_TRUE(in.seek(second));
  ASSERT_TRUE(in.next(&line));
  EXPECT_EQ(line, "line 1");
}
