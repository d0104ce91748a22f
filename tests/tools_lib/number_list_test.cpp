/*
 * Checks string_explode_numbers, which cuts a text at commas and reads each piece as a base-ten
 * integer after leading blanks and an optional sign. An empty or non-numeric piece gives 0, text
 * after the digits is ignored, and values outside int clamp to INT_MAX or INT_MIN, so "0x10" stops
 * at the x and gives 0.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tools/common/number_list.h"

TEST(NumberList, PiecesAreReadLikeStrtol) {
  struct Case {
    const char *text;
    std::vector<int> want;
  };
  const std::vector<Case> cases = {
      {"1,2,3", {1, 2, 3}},
      {"", {0}},
      {",,", {0, 0, 0}},
      {"4,", {4, 0}},
      {",4", {0, 4}},
      {"12abc", {12}},
      {"x5", {0}},
      {"-3", {-3}},
      {"+7", {7}},
      {"0x10", {0}},
      {" \t 8, 9", {8, 9}},
      {"- 5", {0}},
      {"42", {42}},
      {"2147483647,-2147483648", {INT_MAX, INT_MIN}},
      {"2147483648,-2147483649", {INT_MAX, INT_MIN}},
      {"99999999999999999999999999999,-99999999999999999999999999999", {INT_MAX, INT_MIN}},
  };
  for (const Case &c : cases) {
    // Both outputs start as junk (-1 and {77}), so each case shows they are replaced, not appended
    // to.
    int count = -1;
    std::vector<int> list = {77};
    EXPECT_EQ(string_explode_numbers(c.text, &count, &list), 0);
    EXPECT_EQ(count, static_cast<int>(c.want.size())) << '"' << c.text << '"';
    EXPECT_EQ(list, c.want) << '"' << c.text << '"';
  }
}

TEST(NumberList, LongPiecesAreReadWhole) {
  // A piece far longer than any number: read whole, digits then the rest ignored.
  const std::string text = "5," + std::string(5000, '0') + "123" + std::string(3000, 'z') + ",6";
  int count = 0;
  std::vector<int> list;
  string_explode_numbers(text.c_str(), &count, &list);
  EXPECT_EQ(list, (std::vector<int>{5, 123, 6}));
  // Many entries.
  std::string many;
  // Writes 0,1,...,9999 with no comma after the last number, so there are exactly 10000 pieces.
  for (int i = 0; i < 10000; ++i) many += std::to_string(i) + (i + 1 < 10000 ? "," : "");
  string_explode_numbers(many.c_str(), &count, &list);
  ASSERT_EQ(count, 10000);
  EXPECT_EQ(list[9999], 9999);
}
