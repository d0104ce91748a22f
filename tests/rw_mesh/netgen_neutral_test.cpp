/*
 * Checks the writer and reader of the neutral text mesh format. The format holds a point count
 * with one coordinate line per point, then a tetrahedron count with lines of material and four
 * 1-based nodes, then a boundary-face count with lines of condition and three nodes. Round trips
 * compare both the exact text and the arrays read back. Other cases check how blank lines are
 * handled before counts and what happens when out-pointers are null. For each malformed input they
 * check the status (0 ok, 1 file not opened, 3 parse error) and the message and line left in
 * __error_comment and __error_lineNumber.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/netgen_neutral.h"
#include "support/run_program.h"

namespace {

// The fields start at sentinels (-7 for counts, a single -1 for arrays), so a test can tell
// whether the reader wrote a field or left it as it was.
struct NeutralContents {
  int npoints = -7, ntets = -7, nfaces = -7;  // the caller's values
  std::vector<double> points{-1.0};
  std::vector<int> tets{-1}, materials{-1}, faces{-1}, conditions{-1};
};

int readNeutral(const std::string &path, NeutralContents *c) {
  return read_format_neutral_netgen(&c->npoints, &c->points, &c->ntets, &c->tets, &c->materials, &c->nfaces,
                                    &c->faces, &c->conditions, path.c_str());
}

}  // namespace

TEST(NetgenNeutral, WritesAndReadsBack) {
  TempDir dir;
  // Five points. At six decimals -1e-7 prints as -0.000000 and 1/3 as 0.333333, so the read-back
  // values differ from these.
  const std::vector<double> pts = {0, 0, 0, 1.25, 0, 0, 0, 1, 0, 0, 0, -1e-7, 1.0 / 3.0, 2, 3};
  const std::vector<int> tets = {0, 1, 2, 3, 1, 2, 3, 4};
  const std::vector<int> mats = {5, 6};
  const std::vector<int> faces = {0, 2, 1, 1, 2, 4};
  const std::vector<int> bcs = {3, 9};
  std::string path = dir.file("m.neung");
  // Netgen lists a tetrahedron's third and fourth nodes the other way round;
  // boundary triangles keep their order.
  ASSERT_EQ(write_format_neutral_netgen(5, pts.data(), 2, tets.data(), mats.data(), 2, faces.data(), bcs.data(),
                                        path.c_str()),
            0);
  // Tetrahedron {0,1,2,3} with material 5 becomes "5 1 2 4 3": each node gains 1 and the last two
  // change places. Face {0,2,1} with condition 3 becomes "3 1 3 2".
  EXPECT_EQ(read_file(path),
            "5\n0.000000 0.000000 0.000000\n1.250000 0.000000 0.000000\n0.000000 1.000000 0.000000\n"
            "0.000000 0.000000 -0.000000\n0.333333 2.000000 3.000000\n"
            "2\n5 1 2 4 3\n6 2 3 5 4\n2\n3 1 3 2\n9 2 3 5\n");
  NeutralContents c;
  ASSERT_EQ(readNeutral(path, &c), 0) << __error_comment;
  EXPECT_EQ(c.npoints, 5);
  // Coordinates come back to six decimals.
  EXPECT_EQ(c.points, (std::vector<double>{0, 0, 0, 1.25, 0, 0, 0, 1, 0, 0, 0, -0.0, 0.333333, 2, 3}));
  EXPECT_EQ(c.ntets, 2);
  // The reader undoes both the 1-based numbering and the swap of the last two nodes, so the
  // connectivity equals the written arrays.
  EXPECT_EQ(c.tets, tets);
  EXPECT_EQ(c.materials, mats);
  EXPECT_EQ(c.nfaces, 2);
  EXPECT_EQ(c.faces, faces);
  EXPECT_EQ(c.conditions, bcs);

  // Without materials and conditions every line gets 0.
  ASSERT_EQ(write_format_neutral_netgen(5, pts.data(), 1, tets.data(), nullptr, 1, faces.data(), nullptr,
                                        path.c_str()),
            0);
  // With one tetrahedron and one face and null material and condition arrays, the lines begin with
  // 0: "0 1 2 4 3" and "0 1 3 2".
  EXPECT_NE(read_file(path).find("1\n0 1 2 4 3\n1\n0 1 3 2\n"), std::string::npos);
  EXPECT_EQ(write_format_neutral_netgen(0, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr,
                                        dir.file("none/m.neung").c_str()),
            1);
  EXPECT_STREQ(__error_comment, "Can't find file");
}

TEST(NetgenNeutral, SkipsEmptyLinesBeforeCountsAndKeepsAbsentGroups) {
  TempDir dir;
  std::string path = dir.file("p.neung");
  write_file(path, "\n\n3\n0 0 0 extra\n1 0 0\n0 1 0\n\n0\n\n   \n");
  NeutralContents c;
  // A line of blanks is not skipped before a count, and holds no number.
  EXPECT_EQ(readNeutral(path, &c), 3);
  EXPECT_STREQ(__error_comment, "Can't read count of boundary faces");
  EXPECT_EQ(__error_lineNumber, 10);

  write_file(path, "\n\n3\n0 0 0 extra\n1 0 0\n0 1 0\n\n0\n\n0\n");
  ASSERT_EQ(readNeutral(path, &c), 0);
  EXPECT_EQ(c.npoints, 3);
  EXPECT_EQ(c.points, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
  // The groups with count 0 stay as the caller set them.
  EXPECT_EQ(c.ntets, -7);
  EXPECT_EQ(c.tets, std::vector<int>{-1});
  EXPECT_EQ(c.nfaces, -7);
  EXPECT_EQ(c.conditions, std::vector<int>{-1});

  // Out-pointers may be absent.
  write_file(path, "1\n0 0 0\n1\n2 1 1 1 1\n0\n");
  int ntets = 0;
  std::vector<int> tets;
  EXPECT_EQ(read_format_neutral_netgen(nullptr, nullptr, &ntets, &tets, nullptr, nullptr, nullptr, nullptr,
                                       path.c_str()),
            0);
  EXPECT_EQ(ntets, 1);
  EXPECT_EQ(tets, (std::vector<int>{0, 0, 0, 0}));
}

TEST(NetgenNeutral, RefusesMalformedFiles) {
  struct Bad {
    const char *text;
    int line;
    const char *message;
  };
  // Blank lines are skipped only before counts, so a blank among the points fails on that line.
  // When the file ends early, the reported line is the last one in the file; an empty file reports
  // 0. Node numbers must lie in 1..npoints, so both 0 and 2 fail when there is one point.
  const std::vector<Bad> cases = {
      {"", 0, "Can't read count of points"},
      {"x\n", 1, "Can't read count of points"},
      {"2\n0 0 0\n\n1 1 1\n", 3, "Can't read points"},
      {"2\n0 0 0\n1 1\n", 3, "Can't read points"},
      {"2\n0 0 0\n", 2, "Can't read points"},
      {"1\n0 0 0\nfour\n", 3, "Can't read count of tetras"},
      {"1\n0 0 0\n1\n1 1 1 1\n", 4, "Can't read tetras"},
      {"1\n0 0 0\n1\n1 1 1 1 2\n", 4, "Wrong point number in tetras"},
      {"1\n0 0 0\n1\n1 1 1 1 0\n", 4, "Wrong point number in tetras"},
      {"1\n0 0 0\n0\n", 3, "Can't read count of boundary faces"},
      {"1\n0 0 0\n0\n1\n1 1 1\n", 5, "Can't read boundary faces"},
      {"1\n0 0 0\n0\n1\n1 1 1 -3\n", 5, "Wrong point number in boundary faces"},
  };
  TempDir dir;
  std::string path = dir.file("bad.neung");
  for (const Bad &b : cases) {
    SCOPED_TRACE(b.text);
    write_file(path, b.text);
    NeutralContents c;
    EXPECT_EQ(readNeutral(path, &c), 3);
    EXPECT_EQ(__error_lineNumber, b.line);
    EXPECT_STREQ(__error_comment, b.message);
    // Nothing is handed over after a failure.
    EXPECT_EQ(c.npoints, -7);
    EXPECT_EQ(c.points, std::vector<double>{-1.0});
  }
  NeutralContents c;
  EXPECT_EQ(readNeutral(dir.file("missing.neung"), &c), 1);
  EXPECT_STREQ(__error_comment, "Can't find file");
  EXPECT_EQ(__error_lineNumber, 0);
}
