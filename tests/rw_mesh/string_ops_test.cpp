/*
 * Tests the string_ops helpers: charset membership, in-place trimming, integer checks, word counts
 * and word cutting on string views. The cases fix which characters count as blanks. Space, tab,
 * carriage return, newline and vertical tab do; form feed does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rw_mesh/string_ops.h"

TEST(StringOps, InCharset) {
  EXPECT_EQ(in_charset('b', "abc"), 1);
  EXPECT_EQ(in_charset('z', "abc"), -1);
  EXPECT_EQ(in_charset(0xE9, "x\xE9"), 1);
  EXPECT_EQ(in_charset('\0', "abc"), -1);
  std::string set(300, 'a');
  set += 'q';  // beyond the first 255 characters
  // Only the first 255 characters of the set are searched, so a 'q' at position 300 is not found.
  EXPECT_EQ(in_charset('q', set.c_str()), -1);
}

TEST(StringOps, TrimsInPlace) {
  char a[] = " \t x y \r\n\v";
  // The return value is the trimmed length. The kept text is moved to the start of the same buffer
  // and terminated there.
  EXPECT_EQ(string_trim(a), 3);
  EXPECT_STREQ(a, "x y");
  char b[] = "--a-b--";
  EXPECT_EQ(string_ltrim_charset(b, "-"), 5);
  EXPECT_STREQ(b, "a-b--");
  EXPECT_EQ(string_rtrim_charset(b, "-"), 3);
  EXPECT_STREQ(b, "a-b");
  char c[] = "\f x \f";  // form feed is not a blank
  EXPECT_EQ(string_trim(c), 5);
  char d[] = "   ";
  EXPECT_EQ(string_trim_charset(d, " "), 0);
  EXPECT_STREQ(d, "");
  EXPECT_EQ(string_trim_view(" \t a b \r "), "a b");
}

TEST(StringOps, IsInteger) {
  // An integer is one optional sign followed by one or more digits, with nothing else, not even
  // blanks.
  for (const char *yes : {"-12", "+0", "0", "0012", "7"}) EXPECT_EQ(string_is_integer(yes), 1) << yes;
  for (const char *no : {"12a", "1.0", " 1", "1 ", "-", "+", "", "+-1", "--1", "1e3"})
    EXPECT_EQ(string_is_integer(no), 0) << no;
}

TEST(StringOps, CountOfWords) {
  EXPECT_EQ(string_count_of_words(""), 0);
  EXPECT_EQ(string_count_of_words(" \t\r\n\v"), 0);
  EXPECT_EQ(string_count_of_words("a\fb"), 1);  // form feed joins words
  EXPECT_EQ(string_count_of_words("  1 2\t3\v4\r5  "), 5);
}

TEST(StringOps, GetWordLeavesTextAlone) {
  std::string_view word;
  EXPECT_EQ(string_get_word("  ab cd", &word), 1);
  EXPECT_EQ(word, "ab");
  // Blank-only text still returns 1 with an empty word; only empty text returns 0.
  EXPECT_EQ(string_get_word("   ", &word), 1);
  EXPECT_TRUE(word.empty());
  EXPECT_EQ(string_get_word("", &word), 0);
}

TEST(StringOps, CutWordWalksTheText) {
  std::string line = "  12   34 ";
  std::string_view text = line;
  std::string_view word;
  EXPECT_EQ(string_cut_word(&text, &word), 1);
  EXPECT_EQ(word, "12");
  // After a cut, text begins at the next word, so the blanks in between are dropped, while
  // trailing blanks remain until the next call.
  EXPECT_EQ(text, "34 ");
  EXPECT_EQ(string_cut_word(&text, &word), 1);
  EXPECT_EQ(word, "34");
  EXPECT_EQ(text, "");
  EXPECT_EQ(string_cut_word(&text, &word), 0);
  EXPECT_TRUE(word.empty());

  // Unlike string_get_word, blank-only text returns 0 here and is consumed to empty.
  text = " \t ";
  EXPECT_EQ(string_cut_word(&text, &word), 0);
  EXPECT_TRUE(text.empty());
}
