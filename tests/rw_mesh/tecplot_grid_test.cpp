/*
 * Tests read_format_dat on Tecplot-style grid files. It checks the zone counts, points stored with
 * i varying fastest, and an optional fourth value column. The li, lj and lk outputs are each count
 * minus one. Failing reads run in a child process whose printed output and results are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rw_mesh/tecplot_grid.h"
#include "support/run_program.h"

namespace {

struct GridRead {
  int result = 0;
  // The 99 defaults and the single -5 in values show which outputs the reader overwrote.
  int li = 99, lj = 99, lk = 99;
  StructedMesh grid;
  std::vector<int> values{-5};
};

GridRead readGrid(const std::string &path, bool ask_values) {
  GridRead g;
  g.result = read_format_dat(&g.grid, &g.li, &g.lj, &g.lk, path.c_str(), ask_values ? &g.values : nullptr);
  return g;
}

}  // namespace

TEST(TecplotGrid, ReadsPointsInGridOrder) {
  TempDir dir;
  std::string path = dir.file("g.dat");
  // I=3, J=2, K=1 gives six point lines. Point (i, j) is stored at i + 3j, so point 4 is (1, 10,
  // 0.15) at points[12..14].
  std::string text = "TITLE = \"grid\"\nVARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=3, J=2, K=1, F=POINT\n";
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) text += std::to_string(i) + " " + std::to_string(10 * j) + " 1.5e-1\n";
  write_file(path, text);
  // The variables line has no F: no value column even when asked for.
  GridRead g = readGrid(path, true);
  ASSERT_EQ(g.result, 0);
  EXPECT_EQ(g.li, 2);
  EXPECT_EQ(g.lj, 1);
  EXPECT_EQ(g.lk, 0);
  ASSERT_EQ(g.grid.points.size(), 18u);
  // point (i, j) at i + 3 j
  EXPECT_EQ(g.grid.points[3 * 4 + 0], 1.0);
  EXPECT_EQ(g.grid.points[3 * 4 + 1], 10.0);
  EXPECT_EQ(g.grid.points[3 * 5 + 2], 0.15);
  EXPECT_TRUE(g.values.empty());
}

TEST(TecplotGrid, ValueColumnAndZoneDigits) {
  TempDir dir;
  std::string path = dir.file("f.tec");
  // The zone title's digits come first; a short point line keeps zeros.
  write_file(path, "title\nVARIABLES = X Y Z F\nZONE T=\"b2\" I=1 J=1 K=3\n1 2 3 4\n5 6\n");
  GridRead g = readGrid(path, true);
  ASSERT_EQ(g.result, 0);
  // The counts are the first three numbers on the zone line: 2 from the title, then 1 and 1. So li
  // is 2-1=1 and K=3 is not used.
  EXPECT_EQ(g.li, 1);
  EXPECT_EQ(g.lj, 0);
  EXPECT_EQ(g.lk, 0);

  write_file(path, "title\nVARIABLES = X Y Z F\nZONE I=2 J=1 K=1\n1 2 3 4\n5 6\n");
  g = readGrid(path, true);
  ASSERT_EQ(g.result, 0);
  // The short line "5 6" yields x=5, y=6 and zeros for z and the value.
  EXPECT_EQ(g.grid.points, (std::vector<double>{1, 2, 3, 5, 6, 0}));
  EXPECT_EQ(g.values, (std::vector<int>{4, 0}));
  g = readGrid(path, false);
  ASSERT_EQ(g.result, 0);
  EXPECT_EQ(g.values, std::vector<int>{-5});  // not asked for: untouched
}

// Each file must print the error message and end with every count at -1 and both arrays empty. A
// zone line without K fails even though four point lines follow.
TEST(TecplotGrid, RefusesMissingAndTruncatedFiles) {
  TempDir dir;
  const std::vector<std::string> bad = {
      "",                                                  // no title line
      "t\nv\n",                                            // no zone line
      "t\nv\nZONE I=2, J=2\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n",  // two counts
      "t\nv\nZONE I=2, J=0, K=1\n",                        // no points
      "t\nv\nZONE I=2, J=2, K=1\n0 0 0\n0 0 0\n0 0 0\n",   // a point line missing
      "t\nv\nZONE I=100000, J=100000, K=100000\n0 0 0\n",  // more points than the file holds
  };
  std::string path = dir.file("bad.dat");
  for (const std::string &text : bad) {
    SCOPED_TRACE(text);
    write_file(path, text);
    RunResult run = run_in_child([&] {
      GridRead g = readGrid(path, true);
      std::printf("%d %d %d %d %zu %zu\n", g.result, g.li, g.lj, g.lk, g.grid.points.size(), g.values.size());
    });
    EXPECT_EQ(run.out, "error opening/reading input file " + path + " \n-1 -1 -1 -1 0 0\n");
  }
  RunResult run = run_in_child([&] { readGrid(dir.file("none.dat"), false); });
  EXPECT_EQ(run.out, "error opening/reading input file " + dir.file("none.dat") + " \n");
}
