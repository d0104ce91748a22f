/*
 * Tests the .smesh reader and writer, and the NodeNumberIndex that turns node numbers written in a
 * file into positions in the node list. readSmesh gathers the status, counts and arrays of one
 * read_format_smesh call into a struct. That struct's -1 defaults show which outputs the reader
 * set. Files are written through FormatFiles, read back and compared. Failures are checked through
 * errorState's line and message.
 */
#include "rw_mesh/smesh_format.h"

#include <gtest/gtest.h>

#include "format_test_util.h"
#include "rw_mesh/node_numbers.h"

namespace {

// The -1 defaults let the bad-file test confirm that a failing read hands back no counts.
struct SmeshRead {
  int status = -1, npoints = -1, nfacets = -1;
  std::vector<double> points;
  std::vector<int> nodes, offsets;
};

SmeshRead readSmesh(const std::string &path) {
  SmeshRead r;
  r.status = read_format_smesh(&r.npoints, &r.points, &r.nfacets, &r.nodes, &r.offsets, path.c_str());
  return r;
}

}  // namespace

// The expected indices follow three checks per number, in order. First, the position equal to the
// number is used if it holds that number. Next, the position one below is used if it holds the
// number. Otherwise the first position holding it is used, and a number found nowhere comes back
// unchanged. For {3, 1, 0, 9}, 1 sits at position 1 and resolves to 1. 0 fails both position
// checks and resolves to its first occurrence, 2.
TEST(NodeNumbers, RulesApplyInTheirOrder) {
  struct Case {
    std::vector<int> numbers;
    int number;
    int index;
  } cases[] = {
      {{0, 1, 2}, 2, 2},       // numbered from 0
      {{1, 2, 3}, 3, 2},       // numbered from 1
      {{1, 2, 3}, 1, 0},       //
      {{10, 20, 30}, 20, 1},   // own numbers
      {{10, 20, 30}, 25, 25},  // unknown: unchanged
      {{}, 4, 4},              // no nodes
      {{2, 2}, 2, 1},          // rule 2 before the first occurrence
      {{5, 7, 5, 7}, 5, 0},    // first occurrence
      {{5, 7, 5, 7}, 7, 1},    //
      {{3, 1, 0, 9}, 1, 1},    // rule 1
      {{3, 1, 0, 9}, 0, 2},    // first occurrence of 0
      {{-3, 4}, -3, 0},        //
  };
  for (const Case &c : cases) {
    NodeNumberIndex index(c.numbers);
    EXPECT_EQ(index.resolve(c.number), c.index) << c.number;
  }
  // Mixed look-ups on one index, after the search structure is built.
  std::vector<int> numbers = {100, 1, 2, 100, 4};
  NodeNumberIndex index(numbers);
  EXPECT_EQ(index.resolve(100), 0);
  EXPECT_EQ(index.resolve(1), 1);
  EXPECT_EQ(index.resolve(4), 4);
  EXPECT_EQ(index.resolve(2), 2);
  // 3 is at neither position 3 (which holds 100) nor position 2 (which holds 2), and appears
  // nowhere, so it comes back as 3.
  EXPECT_EQ(index.resolve(3), 3);
}

// The first file numbers nodes from 1 and the second from 0, yet both resolve to positions. The
// extra node columns (7 9) and the extra number after a facet's corners (5) are ignored. Comment,
// blank, hole and region lines are accepted.
TEST(SmeshFormat, NodeNumberingsResolveToPositions) {
  FormatFiles files;
  const std::string facets = "2 0\n3 1 2 3\n4 1 2 3 4\n";
  SmeshRead r = readSmesh(files.write("one.smesh",
                                      "# from 1\n4 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0 7 9\n"
                                      "4 0 1 0\n\n" +
                                          facets + "# holes\n1\n1 0.5 0.5 0.5\n# regions\n0\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.npoints, 4);
  EXPECT_EQ(r.points, (std::vector<double>{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
  EXPECT_EQ(r.nfacets, 2);
  // Offsets hold nfacets+1 entries, and facet k uses nodes from offsets[k] up to offsets[k+1].
  // Here that is 0..2 for the triangle and 3..6 for the quad.
  EXPECT_EQ(r.offsets, (std::vector<int>{0, 3, 7}));
  EXPECT_EQ(r.nodes, (std::vector<int>{0, 1, 2, 0, 1, 2, 3}));

  r = readSmesh(files.write("zero.smesh", "4 3 0 0\n0 0 0 0\n1 1 0 0\n2 1 1 0\n3 0 1 0\n2 0\n3 1 2 3\n3 0 1 2\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.nodes, (std::vector<int>{1, 2, 3, 0, 1, 2}));

  r = readSmesh(files.write("own.smesh", "3 3 0 0\n10 0 0 0\n20 1 0 0\n30 1 1 0\n1 1\n3 10 20 30 5\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.nodes, (std::vector<int>{0, 1, 2}));

  // A facet of no corners is an empty facet.
  r = readSmesh(files.write("empty.smesh", "3 3 0 0\n10 0 0 0\n20 1 0 0\n30 1 1 0\n2 0\n0\n3 10 20 30\n"));
  ASSERT_EQ(r.status, 0);
  // The zero-corner facet adds an offset equal to the previous one, so it takes no nodes.
  EXPECT_EQ(r.offsets, (std::vector<int>{0, 0, 3}));

  // Counts only: no nodes, no facets.
  r = readSmesh(files.write("none.smesh", "0 3 0 0\n0 0\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.npoints, 0);
  EXPECT_EQ(r.nfacets, 0);
  // With no facets the offsets stay empty rather than holding a single 0.
  EXPECT_TRUE(r.offsets.empty());
}

TEST(SmeshFormat, BadFilesFail) {
  const std::string nodes = "3 3 0 0\n1 0 0 0\n2 1 0 0\n3 1 1 0\n";
  struct Case {
    std::string text;
    int line;
    const char *message;
  } cases[] = {
      {"3 3 0\n", 1, "Error reading nodes counts"},
      {"# c\n3 2 0 0\n", 2, "Error reading nodes counts. Dimention must be 3"},
      {"3 3 0 0\n1 0 0\n", 2, "Error reading node"},
      {"3 3 0 0\nx 0 0 0\n", 2, "Error reading node"},
      {nodes + "1\n", 5, "Error reading facet counts"},
      // Negative counts.
      {"-1 3 0 0\n", 1, "Error reading nodes counts"},
      {"-2147483648 3 0 0\n0 0\n", 1, "Error reading nodes counts"},
      {nodes + "-1 0\n3 1 2 3\n", 5, "Error reading facet counts"},
      {nodes + "1 0\n3 1 2 x\n", 6, "Error reading face"},
      {nodes + "1 0\nt 1 2 3\n", 6, "Error reading face"},
      {nodes + "1 0\n-3 1 2 3\n", 6, "Error reading face"},
      {nodes + "1 0\n4 1 2 3\n", 6, "Error reading face"},
      {nodes + "1 0\n3 1 2 7\n", 6, "Error reading face. Unknown node number 7"},
      // Files that end before the nodes or facets that they announce.
      {"3 3 0 0\n1 0 0 0\n", 3, "Unexpected end of file"},
      {"2000000000 3 0 0\n1 0 0 0\n", 3, "Unexpected end of file"},
      {nodes + "2 0\n3 1 2 3\n\n", 8, "Unexpected end of file"},
  };
  FormatFiles files;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    SmeshRead r = readSmesh(files.write("bad.smesh", c.text));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.npoints, -1);
    ErrorState e = errorState();
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.message, c.message);
  }
  EXPECT_EQ(readSmesh(files.path("none.smesh")).status, 1);
  EXPECT_EQ(errorState().message, "Can't find file");
}

// The writer prints the header "n 3 0 0" and each node numbered from 0 with six decimals. It then
// prints "nfacets 0" and each facet as its corner count followed by the conn entries between
// consecutive offsets. Six decimals hold 0.125 exactly, so reading back gives the same arrays.
TEST(SmeshFormat, WriterLayoutAndRoundTrip) {
  FormatFiles files;
  const double pts[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0.125, 0, 1, 0};
  const int conn[7] = {0, 1, 2, 3, 2, 1, 0}, offs[3] = {0, 3, 7};
  std::string out = files.path("w.smesh");
  ASSERT_EQ(write_format_smesh(4, pts, 2, conn, offs, out.c_str()), 0);
  EXPECT_EQ(read_file(out),
            "4 3 0 0\n0 0.000000 0.000000 0.000000\n1 1.000000 0.000000 0.000000\n"
            "2 1.000000 1.000000 0.125000\n3 0.000000 1.000000 0.000000\n2 0\n3 0 1 2\n4 3 2 1 0\n");
  SmeshRead r = readSmesh(out);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.points, std::vector<double>(pts, pts + 12));
  EXPECT_EQ(r.nodes, std::vector<int>(conn, conn + 7));
  EXPECT_EQ(r.offsets, std::vector<int>(offs, offs + 3));
  // With zero counts and null arrays, the unopenable path alone makes the writer return 1.
  EXPECT_EQ(write_format_smesh(0, nullptr, 0, nullptr, nullptr, files.path("no/dir.smesh").c_str()), 1);
}
