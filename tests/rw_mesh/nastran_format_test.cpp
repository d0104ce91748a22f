/*
 * Tests the Nastran bulk-data reader and writer. The same three points and one triangle are
 * written in small (8-column), large (16-column, continued with '*') and free (comma-separated)
 * fields, and each must read back into the same arrays. GRID numbers become indices from 0, and
 * cells come back as connectivity, offsets, type codes (5 for triangles, 10 for tetrahedra) and
 * property numbers. Malformed cards must return 1 and leave a line number and message in the error
 * state that errorState reads. The writer's 80-column cards are checked against printf text and
 * read back, and the small helpers are tested directly.
 */
#include "rw_mesh/nastran_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "format_test_util.h"
#include "rw_mesh/line_reader.h"

namespace {

// status and the counts start at -1, so a failed read shows whether they were touched; the
// bad-card test expects npoints still at -1.
struct NasRead {
  int status = -1, npoints = -1, ncells = -1;
  std::vector<double> points;
  std::vector<int> conn, offsets, types, props;
};

NasRead readNas(const std::string &path) {
  NasRead r;
  r.status = read_format_nas(&r.npoints, &r.points, &r.ncells, &r.conn, &r.offsets, &r.types, &r.props, path.c_str());
  return r;
}

// A large-field card: the name and fields 1 to 4 on the first line, 5 to 8 on
// the second.
std::string largeCard(const char *name, const std::vector<std::string> &f) {
  // Missing fields print as empty strings, so every field keeps its 16 columns. The '*' ending the
  // first line and the one starting the second mark the continuation.
  auto at = [&f](std::size_t k) { return k < f.size() ? f[k].c_str() : ""; };
  return fmt("%-8s%16s%16s%16s%16s*\n", name, at(0), at(1), at(2), at(3)) +
         fmt("*       %16s%16s%16s%16s\n", at(4), at(5), at(6), at(7));
}

// A small-field card: fields of eight columns.
std::string smallCard(const std::vector<std::string> &f) {
  // Each field is left-aligned in eight columns, which holds only while no field is longer than
  // eight characters.
  std::string line;
  for (const std::string &field : f) line += fmt("%-8s", field.c_str());
  return line + "\n";
}

// Three points numbered 101 to 103 and one triangle with property 7 in each
// field format.
const std::string kSmall =
    "$ small fields\nBEGIN BULK\n" + smallCard({"GRID", "101", "0", "0.0", "0.0", "0.0"}) +
    smallCard({"GRID", "102", "", "1.0", "0.0", "0.0"}) + smallCard({"GRID", "     103", "", "  0.0", "0.25", ".0"}) +
    smallCard({"CTRIA3", "11", "7", "101", "102", "103"}) + "ENDDATA\nGRID garbage after the end\n";
// A blank line and a comment may stand between cards, and the empty coordinate-system field reads
// like "0".
const std::string kLarge = "$ large fields\n" + largeCard("GRID*", {"101", "", "0.0", "0.0", "0.0"}) +
                           largeCard("GRID*", {"102", "0", "1.0", "0.0", "0.0"}) + "\n$ between the lines\n" +
                           largeCard("GRID*", {"103", "", "0.0", "0.25", "0.0"}) +
                           largeCard("CTRIA3*", {"11", "7", "101", "102", "103"});
// The triangle comes before the points it uses, and coordinates such as "1.", " .25 " and "0" are
// read with their blanks and short forms.
const std::string kFree =
    "$ free fields\nCTRIA3,11,7,101,102,103\nGRID,101,,0.0,0.0,0.0\nGRID,102,0,1.,0.,0.\nGRID,103,, 0.0, .25 ,0\n";

}  // namespace

// The GRID line after ENDDATA in kSmall is not read, and kFree lists its triangle first, yet all
// three texts give the same arrays.
TEST(NastranFormat, SmallLargeAndFreeFieldsGiveTheSameMesh) {
  FormatFiles files;
  for (const std::string &text : {kSmall, kLarge, kFree}) {
    SCOPED_TRACE(text);
    NasRead r = readNas(files.write("t.nas", text));
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.npoints, 3);
    EXPECT_EQ(r.points, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 0.25, 0}));
    EXPECT_EQ(r.ncells, 1);
    EXPECT_EQ(r.conn, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(r.offsets, (std::vector<int>{0, 3}));
    EXPECT_EQ(r.types, std::vector<int>{5});
    EXPECT_EQ(r.props, std::vector<int>{7});
  }
}

TEST(NastranFormat, CardsPointsOnlyAndMissingFields) {
  FormatFiles files;
  // GRID cards only.
  NasRead r = readNas(files.write("p.nas", "GRID,1,,0,0,0\nGRID,2,,1,0,0\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.npoints, 2);
  EXPECT_EQ(r.ncells, 0);
  EXPECT_TRUE(r.conn.empty() && r.offsets.empty() && r.types.empty() && r.props.empty());
  // Tetrahedra and triangles mixed; an empty or unreadable property gives 0;
  // other cards (and lower-case names) are ignored.
  r = readNas(files.write("t.nas",
                          "GRID,1,,0,0,0\nGRID,2,,1,0,0\nGRID,3,,0,1,0\nGRID,4,,0,0,1\nPSHELL,1,2\n"
                          "CTETRA  1               1       2       3       4\nctria3,1,1,1,2,3\n"
                          "CTRIA3,2,x,4,3,2\nCQUAD4,3,1,1,2,3,4\nCTETRA,3,-2,4,3,2,1,,,\n"));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.ncells, 3);
  EXPECT_EQ(r.types, (std::vector<int>{10, 5, 10}));
  EXPECT_EQ(r.props, (std::vector<int>{0, 0, -2}));
  EXPECT_EQ(r.offsets, (std::vector<int>{0, 4, 7, 11}));
  EXPECT_EQ(r.conn, (std::vector<int>{0, 1, 2, 3, 3, 2, 1, 3, 2, 1, 0}));
  // Short exponents read as their mantissa; a line shorter than its fields
  // leaves them empty.
  r = readNas(files.write("s.nas", smallCard({"GRID", "1", "", "1.5-3", "2.0+2", "3."}) + "CTRIA3  1       \n"));
  // The triangle's empty vertex fields make the whole read fail with status 1 and "Error reading
  // cell".
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(errorState().message, "Error reading cell");
  r = readNas(files.write("s.nas", smallCard({"GRID", "1", "", "1.5-3", "2.0+2", "3."})));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.points, (std::vector<double>{1.5, 2.0, 3.0}));
  // Many cells: the arrays grow as needed.
  std::string many = "GRID,0,,0,0,0\nGRID,1,,1,0,0\nGRID,2,,0,1,0\n";
  // Cell c gets property c, so props[999] == 999 checks the last entry after the arrays have
  // grown.
  for (int c = 0; c < 1000; ++c) many += "CTRIA3," + std::to_string(c) + "," + std::to_string(c) + ",0,1,2\n";
  r = readNas(files.write("m.nas", many));
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.ncells, 1000);
  EXPECT_EQ(r.offsets.back(), 3000);
  EXPECT_EQ(r.props[999], 999);
  EXPECT_EQ(r.conn.size(), 3000u);
}

TEST(NastranFormat, BadCardsFail) {
  const std::string grids = "GRID,1,,0,0,0\nGRID,2,,1,0,0\nGRID,3,,0,1,0\n";
  struct Case {
    std::string text;
    int line;
    const char *message;
  } cases[] = {
      {"CEND\n", 1, "Error reading line"},
      {"$ c\nPARAMETER,1\n", 2, "Error reading line"},
      {"GRID*          1\n$ only a comment after\n\n", 3, "Error reading second line for large format"},
      {"GRID,x,,0,0,0\n", 1, "Error reading vertex ID"},
      {"GRID,1,,0,0\n", 1, "Error reading vertex coord"},
      {smallCard({"GRID", "1", "", "0.0", "0.0"}), 1, "Error reading vertex coord"},
      {grids + "CTRIA3,1,1,1,2\n", 4, "Error reading cell"},
      {grids + "CTRIA3,1,1,1,y,3\n", 4, "Error reading cell"},
      {grids + "\nCTRIA3,1,1,1,2,5\n", 5, "Error reading cell. Unknown vertex ID 5"},
      {"CTRIA3,1,1,1,2,-1\n" + grids, 1, "Error reading cell. Unknown vertex ID -1"},
  };
  FormatFiles files;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    NasRead r = readNas(files.write("bad.nas", c.text));
    EXPECT_EQ(r.status, 1);
    // A failed read leaves npoints at its starting -1.
    EXPECT_EQ(r.npoints, -1);
    ErrorState e = errorState();
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.message, c.message);
  }
  // A missing file fails with status 1 and "Can't find file".
  EXPECT_EQ(readNas(files.path("none.nas")).status, 1);
  EXPECT_EQ(errorState().message, "Can't find file");
}

TEST(NastranFormat, WriterWritesEightyColumnCards) {
  FormatFiles files;
  const double pts[12] = {0, 0, 0, 1.5, 0, 0, 0, 1, -2, 0, 0, 1};
  // A triangle, a quadrilateral (not written) and a tetrahedron.
  const int conn[11] = {0, 1, 2, 0, 1, 2, 3, 0, 1, 2, 3}, offs[4] = {0, 3, 7, 11}, types[3] = {5, 9, 10};
  const int props[3] = {4, 5, 6};
  std::string out = files.path("w.nas");
  ASSERT_EQ(write_format_nas(4, pts, 3, conn, offs, types, props, out.c_str()), 0);
  std::string expected;
  for (int i = 0; i < 4; ++i) {
    // Each point becomes a pair of GRID* lines: the id counted from 1, an empty coordinate-system
    // field, x and y in %lf, then z on the continuation line. The padding brings each line to 8 +
    // 4 × 16 + 8 = 80 columns, and the element cards reach 80 through their empty eight-column
    // fields.
    expected += fmt("%-8s%16d%16s%16lf%16lf%-8s\n", "GRID*", i + 1, "", pts[3 * i], pts[3 * i + 1], "*");
    expected += fmt("%-8s%16lf%16s%16s%16s%8s\n", "*", pts[3 * i + 2], "", "", "", "");
  }
  expected += fmt("%-8s%-8d%-8d%-8d%-8d%-8d%8s%8s%8s%8s\n", "CTRIA3", 1, 4, 1, 2, 3, "", "", "", "");
  expected += fmt("%-8s%-8d%-8d%-8d%-8d%-8d%-8d%8s%8s%8s\n", "CTETRA", 3, 6, 1, 2, 3, 4, "", "", "");
  expected += "ENDDATA\n";
  EXPECT_EQ(read_file(out), expected);
  std::istringstream lines(expected);
  for (std::string line; std::getline(lines, line) && line != "ENDDATA";) EXPECT_EQ(line.size(), 80u) << line;

  NasRead r = readNas(out);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.points, std::vector<double>(pts, pts + 12));
  EXPECT_EQ(r.types, (std::vector<int>{5, 10}));
  EXPECT_EQ(r.conn, (std::vector<int>{0, 1, 2, 0, 1, 2, 3}));
  EXPECT_EQ(r.props, (std::vector<int>{4, 6}));

  // Without properties every cell reads back with 0.
  ASSERT_EQ(write_format_nas(4, pts, 3, conn, offs, types, nullptr, out.c_str()), 0);
  r = readNas(out);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.props, (std::vector<int>{0, 0}));
  // A path in a missing directory makes the writer return 1.
  EXPECT_EQ(write_format_nas(0, nullptr, 0, nullptr, nullptr, nullptr, nullptr, files.path("no/d.nas").c_str()), 1);
}

TEST(NastranFormat, WriterKeepsEveryValueInsideItsField) {
  FormatFiles files;
  // Coordinates whose fixed form is wider than 16 columns, and a property
  // number wider than 8.
  const double pts[9] = {1e20, -1.5e-300, 12345678901.5, -123456789.25, 1e300, 0.5, -2e-7, 99999999.999, -1e100};
  const int conn[3] = {0, 1, 2}, offs[2] = {0, 3}, types[1] = {5}, props[1] = {123456789};
  std::string out = files.path("big.nas");
  ASSERT_EQ(write_format_nas(3, pts, 1, conn, offs, types, props, out.c_str()), 0);
  std::istringstream lines(read_file(out));
  for (std::string line; std::getline(lines, line) && line != "ENDDATA";) EXPECT_EQ(line.size(), 80u) << line;
  NasRead r = readNas(out);
  ASSERT_EQ(r.status, 0);
  ASSERT_EQ(r.npoints, 3);
  for (int k = 0; k < 9; ++k) {
    // EXPECT_EQ with -0.0 also accepts 0.0, since the two compare equal. Larger values must come
    // back within a relative 1e-9.
    if (std::fabs(pts[k]) < 1e-6) {
      EXPECT_EQ(r.points[k], -0.0) << k;  // "%lf" keeps six decimals
    } else {
      EXPECT_NEAR(r.points[k], pts[k], std::fabs(pts[k]) * 1e-9) << k;
    }
  }
  EXPECT_EQ(r.props, std::vector<int>{123456789});
  EXPECT_EQ(r.conn, (std::vector<int>{0, 1, 2}));
  // The output must contain a large-field CTRIA3* card for this triangle with its nine-digit
  // property.
  EXPECT_NE(read_file(out).find("CTRIA3* "), std::string::npos);
}

TEST(NastranFormat, HelperFunctions) {
  char dst[8];
  // strcpy_part copies at most the given count, stops early at the end of the source, and leaves a
  // terminated string either way.
  strcpy_part(dst, "GRID    1", 4);
  EXPECT_STREQ(dst, "GRID");
  strcpy_part(dst, "ab", 6);  // the source ends first
  EXPECT_STREQ(dst, "ab");

  FormatFiles files;
  LineReader in;
  ASSERT_EQ(in.open(files.write("c.nas", "$ one\n\n$ two\nGRID\r\n").c_str()), 0);
  std::string_view line;
  int counter = 0;
  // Both "$" comment lines and the empty line are skipped but counted, giving 4. The card comes
  // back with its "\r" removed, and the call returns 1, not the length. At the end it returns 0
  // without counting further.
  EXPECT_EQ(read_line_skip_comment(&in, &line, &counter), 1);
  EXPECT_EQ(line, "GRID");
  EXPECT_EQ(counter, 4);
  EXPECT_EQ(read_line_skip_comment(&in, &line, &counter), 0);
  EXPECT_EQ(counter, 4);

  // Cell arrays double from 1 cell, the node array from 3 nodes.
  int cells = 0, nodes = 0;
  std::vector<int> offsets, types, props, conn;
  // For cell 0 with four nodes per cell, the capacities become 1 cell and 6 nodes, and offsets
  // holds one more entry than the cell capacity, both 0.
  allocate_cell(0, &cells, &nodes, &offsets, &types, &props, &conn, 4);
  EXPECT_EQ(cells, 1);
  EXPECT_EQ(nodes, 6);
  EXPECT_EQ(offsets, (std::vector<int>{0, 0}));
  // offsets[1] = 4 records the first cell's four nodes before the second call. That call grows the
  // capacities to 2 cells and 12 nodes, offsets to 3 entries and conn to 12.
  offsets[1] = 4;
  allocate_cell(1, &cells, &nodes, &offsets, &types, &props, &conn, 4);
  EXPECT_EQ(cells, 2);
  EXPECT_EQ(nodes, 12);
  EXPECT_EQ(offsets.size(), 3u);
  EXPECT_EQ(types.size(), 2u);
  EXPECT_EQ(conn.size(), 12u);
}
