/*
 * Checks slre_match and slre_match_one against fixed expectations: a table of pattern, text and
 * result, then bounded text lengths, capture slots, group limits and very long texts. A
 * non-negative result is the offset just past the first match. A result of -1 means no match. The
 * other negative numbers are the codes the tests expect for malformed patterns or exceeded limits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "rw_mesh/slre.h"

namespace {

// Every table case goes through here with the full strlen length and no capture array. Cases about
// shorter lengths or captures therefore call slre_match directly.
int match(const char *pattern, const char *text) {
  return slre_match(pattern, text, static_cast<int>(std::strlen(text)), nullptr, 0);
}

}  // namespace

TEST(Slre, ResultTable) {
  struct Case {
    const char *pattern;
    const char *text;
    int result;
  };
  // Each case gives the expected return value. For example, "a" on "ba" finds the a at index 1 and
  // returns 2, the end of that match. "^.+\\.vtk$" on "a.b.vtk" spans the whole text and returns
  // 7.
  const std::vector<Case> cases = {
      // file-name patterns
      {"^.+\\.vtk$", "a.vtk", 5},
      {"^.+\\.vtk$", "a.b.vtk", 7},
      {"^.+\\.vtk$", ".vtk", -1},
      {"^.+\\.vtk$", "a.vtkx", -1},
      {"^.+\\.vtk$", "A.VTK", -1},
      {"(?i)^.+\\.vtk$", "A.VTK", 5},
      {"^.+\\.obj", "a.obj.gz", 5},
      {"^.+\\.vol.gz$", "a.vol_gz", 8},
      // offsets: the end of the first match, not its start
      {"a", "ba", 2},
      {"a", "", -1},
      {"", "", 0},
      {"", "abc", 0},
      {"b$", "abab", 4},
      {"^b", "ab", -1},
      // items
      {".", "\n", 1},
      {"\\d\\d", "x42", 3},
      {"\\s\\S", "a b", 3},
      {"\\x41", "zA", 2},
      {"\\x4a", "J", 1},
      {"\\.\\*\\\\", ".*\\", 3},
      {"[a-c]+", "xxbcay", 5},
      {"[^a-c]", "abcd", 4},
      {"[-a]", "x-", 2},
      {"[a-]", "-", 1},
      {"[]", "a", -1},
      {"[\\d]", "a5", 2},
      {"(?i)[A-C]", "b", 1},
      {"(?i)x", "X", 1},
      // quantifiers
      {"ab?c", "ac", 2},
      {"ab?c", "abc", 3},
      {"a+", "caaa", 4},
      {"a*", "bbb", 0},
      {"a*b", "aab", 3},
      {"a*b", "b", -1},      // x* with more pattern after it needs one x
      {"^.*$", "", -1},
      {"^.*$", "abc", 3},
      {"a.*c", "abcbc", 5},   // greedy: the last candidate
      {"a.*?c", "abcbc", 3},  // lazy: the first candidate
      {"a.+?", "abc", 2},
      // groups and branches
      {"(ab)+", "xabab", 5},
      {"a|b", "b", 1},
      {"^(a|bc)d", "bcd", 3},
      {"(a|ab)c", "abc", -1},  // a group keeps its first alternative
      {"x(b?)y", "xy", 2},
      {"(a|b|c)|d", "c", 1},
      {"(a|b|c)|d", "b", 1},
      {"x(a|b)|(c|d)e|f", "de", 2},
      {"((a)|b)+", "abba", 4},
      // pattern errors
      {"a\\", "a", -6},
      {"\\q", "q", -6},
      {"\\x4", "x", -6},
      {"\\xg1", "x", -6},
      {"(a", "a", -3},
      {"a)", "a", -3},
      {"()", "a", -1},
      {"*a", "a", -2},
      {"a??", "a", -2},
      {"[abc", "a", -5},
      {"a[", "a", -1},
  };
  // Streaming the pattern and text labels a failing case, since the loop otherwise reports one
  // location for every case.
  for (const auto &c : cases) EXPECT_EQ(match(c.pattern, c.text), c.result) << c.pattern << " on " << c.text;
}

// Only the first length bytes count. With length 5 the text is "a.vtk" and $ matches at offset 5.
// With 9 the text ends in ".bak" and the same pattern returns -1.
TEST(Slre, TextLengthBoundsTheMatch) {
  const char text[] = "a.vtk.bak";
  EXPECT_EQ(slre_match("^.+\\.vtk$", text, 5, nullptr, 0), 5);
  EXPECT_EQ(slre_match("^.+\\.vtk$", text, 9, nullptr, 0), -1);
}

TEST(Slre, Captures) {
  // Slots start at {nullptr, -5} so that a slot the match leaves alone stays recognisable. With
  // two groups only caps[0] and caps[1] change, and caps[2] keeps -5.
  SlreCapture caps[3] = {{nullptr, -5}, {nullptr, -5}, {nullptr, -5}};
  const char *text = "key=value";
  EXPECT_EQ(slre_match("^([a-z]+)=([a-z]+)", text, 9, caps, 3), 9);
  EXPECT_EQ(std::string(caps[0].ptr, caps[0].len), "key");
  EXPECT_EQ(std::string(caps[1].ptr, caps[1].len), "value");
  EXPECT_EQ(caps[2].len, -5);
  // a group does not give characters back to the rest of the pattern
  EXPECT_EQ(slre_match("^(\\S+)=", text, 9, caps, 3), -1);
}

// In "((a)b)(c)" the outer group's parenthesis opens first, so slot 0 is "ab", slot 1 is the
// nested "a" and slot 2 is "c".
TEST(Slre, CaptureNumbersFollowOpeningParentheses) {
  SlreCapture caps[3] = {{nullptr, -5}, {nullptr, -5}, {nullptr, -5}};
  const char *text = "abc";
  ASSERT_EQ(slre_match("((a)b)(c)", text, 3, caps, 3), 3);
  EXPECT_EQ(std::string(caps[0].ptr, caps[0].len), "ab");
  EXPECT_EQ(std::string(caps[1].ptr, caps[1].len), "a");
  EXPECT_EQ(std::string(caps[2].ptr, caps[2].len), "c");

  ASSERT_EQ(slre_match("(a)((b)c)", text, 3, caps, 3), 3);
  EXPECT_EQ(std::string(caps[0].ptr, caps[0].len), "a");
  EXPECT_EQ(std::string(caps[1].ptr, caps[1].len), "bc");
  EXPECT_EQ(std::string(caps[2].ptr, caps[2].len), "b");

  SlreCapture one[1] = {{nullptr, -5}};
  // The match on "b" enters only the second group, yet two groups with room for one capture still
  // give -7. The limit is checked against the pattern's groups, not the ones the match uses.
  EXPECT_EQ(slre_match("(a)|(b)", "b", 1, one, 1), -7);
  EXPECT_EQ(slre_match("(a)(b)", "ab", 2, nullptr, 0), 2);  // no captures: no limit
  // a group the match never reaches keeps its capture
  SlreCapture two[2] = {{nullptr, -5}, {nullptr, -5}};
  EXPECT_EQ(slre_match("(x)?(a)", "a", 1, two, 2), 1);
  EXPECT_EQ(two[0].len, -5);
}

// slre_match_one returns only 1 or 0. The last three cases show that 0 covers no match, more
// groups than its single capture, and a malformed pattern.
TEST(Slre, MatchOne) {
  EXPECT_EQ(slre_match_one("^.+\\.vtk$", "a.vtk"), 1);
  EXPECT_EQ(slre_match_one("^.+\\.vtk$", "a.stl"), 0);
  EXPECT_EQ(slre_match_one("(a)", "a"), 1);
  EXPECT_EQ(slre_match_one("(a)(b)", "ab"), 0);  // two groups, one capture
  EXPECT_EQ(slre_match_one("(a", "a"), 0);
}

// With 100 '|' separators the pattern still runs, while 101 give -8. Likewise, 99 groups match 99
// a's and return 99, while a hundredth group gives -9.
TEST(Slre, Limits) {
  std::string bars(100, '|');
  EXPECT_GE(match(("a" + bars + "b").c_str(), "b"), 0);
  EXPECT_EQ(match(("a" + bars + "|b").c_str(), "b"), -8);

  std::string groups;
  for (int k = 0; k < 99; k++) groups += "(a)";
  std::string text(99, 'a');
  EXPECT_EQ(match(groups.c_str(), text.c_str()), 99);
  EXPECT_EQ(match((groups + "(a)").c_str(), (text + "a").c_str()), -9);
}

// On two million characters, "^.*y" must scan to the end and fail, and "^x+$" must consume every
// character to return the full length.
TEST(Slre, LongTextDoesNotExhaustTheStack) {
  std::string text(2000000, 'x');
  EXPECT_EQ(slre_match("^.*y", text.c_str(), static_cast<int>(text.size()), nullptr, 0), -1);
  EXPECT_EQ(slre_match("^x+$", text.c_str(), static_cast<int>(text.size()), nullptr, 0),
            static_cast<int>(text.size()));
}
