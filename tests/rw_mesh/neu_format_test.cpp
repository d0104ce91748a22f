/*
 * Checks the reader and writer of the fixed-column neutral (.neu) mesh format through
 * neu_mesh_struct. The record holds points, cells given by numeric type codes, sizes, offsets and
 * connectivity, plus boundary sets of cell and face pairs. The writer's output is compared
 * character by character. Round trips under flags 0, 2 and 3 show how the two low bits choose
 * between 0- and 1-based node, cell and face numbers. Malformed files and records must fail with a
 * message, a line number and, for reads, the file name. Further tests cover the record setters,
 * the column-cutting helpers and the comment-skipping line reader.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "rw_mesh/neu_format.h"
#include "rw_mesh/error_state.h"
#include "support/run_program.h"

namespace {

// The printf attribute lets the compiler check the arguments against the format string.
std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Formats into a 512-byte buffer; vsnprintf cuts longer output to 511 characters, which is enough
// for every line built here.
std::string format(const char *fmt, ...) {
  char buf[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(buf, sizeof(buf), fmt, args);
  va_end(args);
  return buf;
}

// Copies the C string so that EXPECT_EQ compares text rather than pointers.
std::string errorText() { return __error_comment; }

// Twelve points of a unit lattice, then cells of every type the format holds.
neu_mesh_struct mixedRecord() {
  neu_mesh_struct r;
  neu_mesh_struct_init(&r);
  std::vector<double> pts;
  // Point k is (0.5k, -1.25k, 0.0625k), for example point 4 is (2, -5, 0.25).
  for (int k = 0; k < 12; ++k) pts.insert(pts.end(), {0.5 * k, -1.25 * k, 0.0625 * k});
  EXPECT_EQ(neu_mesh_struct_set_mesh_points(&r, 3, 12, pts.data()), 0);
  // tetra, hexahedron, wedge, pyramid, an emptied cell, voxel
  std::vector<int> conn = {0, 1, 2, 3,                      //
                           0, 1, 2, 3, 4, 5, 6, 7,          //
                           4, 5, 6, 7, 8, 9,                //
                           7, 8, 9, 10, 11,                 //
                           11, 10, 9, 8, 7, 6, 5, 4};
  std::vector<int> types = {10, 12, 13, 14, 0, 11};
  std::vector<int> sizes = {4, 8, 6, 5, 0, 8};
  // Running sums of the sizes. The emptied cell has size 0, so its start and end are both 23.
  std::vector<int> offsets = {0, 4, 12, 18, 23, 23, 31};
  EXPECT_EQ(neu_mesh_struct_set_mesh_cells(&r, 6, conn.data(), types.data(), sizes.data(), offsets.data()), 0);
  // Set 7 holds (cell 0, face 2) and (cell 1, face 6); set -3 holds (cell 3, face 1). These face
  // numbers are the file's own when flag bit 2 is set.
  BoundaryCondition a, b;
  a.id = 7;
  a.count = 2;
  a.cells = {0, 1};
  a.faces = {2, 6};
  b.id = -3;
  b.count = 1;
  b.cells = {3};
  b.faces = {1};
  std::vector<BoundaryCondition> sets = {a, b};
  EXPECT_EQ(neu_mesh_struct_skinattach_conditions_struct(&r, 2, sets.data()), 0);
  return r;
}

// The nodes of one cell, taken from its offset for its size.
std::vector<int> cellNodes(const neu_mesh_struct &r, int cell) {
  return std::vector<int>(r.connectivity.begin() + r.offsets[cell],
                          r.connectivity.begin() + r.offsets[cell] + r.sizes[cell]);
}

}  // namespace

TEST(NeuFormat, WritesTheFixedColumnLayout) {
  TempDir dir;
  neu_mesh_struct r = mixedRecord();
  ASSERT_EQ(write_format_neu_struct(&r, dir.file("m.neu").c_str(), 2), 0);
  // The header's counts line gives 12 points, 6 cells, 1 group, 2 boundary sets and 3 and 3 for
  // the dimension columns.
  std::string expected = format("%20s%20s\n", "CONTROL INFO", "1.2.1") + "** GAMBIT NEUTRAL FILE\n" +
                         format("%20s\n", "RE_RARU_RAV FILE") +
                         format("PROGRAM:  %20s     VERSION:  %5.2f\n", "RE_RARU_RAV", 1.0) + "\n" +
                         format("%10s%10s%10s%10s%10s%10s\n", "NUMNP", "NELEM", "NGRPS", "NBSETS", "NDFCD", "NDFVL") +
                         format(" %9d %9d %9d %9d %9d %9d\n", 12, 6, 1, 2, 3, 3) + "ENDOFSECTION\n" +
                         format("%20s\n", "NODAL COORDINATES");
  for (int k = 0; k < 12; ++k) expected += format("%10d%20.11e%20.11e%20.11e\n", k + 1, 0.5 * k, -1.25 * k, 0.0625 * k);
  expected += "ENDOFSECTION\n" + format("%20s\n", "ELEMENTS/CELLS");
  // A tetrahedron is written with code 6, four nodes and 1-based numbering.
  expected += format("%8d%3d%3d %8d%8d%8d%8d\n", 1, 6, 4, 1, 2, 3, 4);
  // hexahedron in brick order, the eighth node on a continuation line
  expected += format("%8d%3d%3d %8d%8d%8d%8d%8d%8d%8d\n               %8d\n", 2, 4, 8, 1, 2, 4, 3, 5, 6, 8, 7);
  // The wedge {4..9} is written with code 5 as 5 7 6 8 10 9: the second and third nodes of each
  // triangle change places.
  expected += format("%8d%3d%3d %8d%8d%8d%8d%8d%8d\n", 3, 5, 6, 5, 7, 6, 8, 10, 9);
  // The pyramid {7..11} is written with code 7 as 8 9 11 10 12: the last two base nodes change
  // places.
  expected += format("%8d%3d%3d %8d%8d%8d%8d%8d\n", 4, 7, 5, 8, 9, 11, 10, 12);
  // The emptied cell is written as its number alone.
  expected += format("%8d\n", 5);
  // The voxel, type 11, is written with the hexahedron's code 4 and its nodes in the given order,
  // because voxel order already matches the file's brick order.
  expected += format("%8d%3d%3d %8d%8d%8d%8d%8d%8d%8d\n               %8d\n", 6, 4, 8, 12, 11, 10, 9, 8, 7, 6, 5);
  // One group of all six cells, material 0, one flag of value 0, with the cell numbers ten to a
  // line.
  expected += "ENDOFSECTION\n" + format("%20s\n", "ELEMENT GROUP") +
              format("GROUP: %10d ELEMENTS: %10d MATERIAL: %10d NFLAGS: %10d\n", 1, 6, 0, 1) +
              format("%32s\n", "group") + format("%8d\n", 0);
  for (int i = 1; i <= 6; ++i) expected += format("%8d", i);
  expected += "\nENDOFSECTION\n";
  // Each set gets its own section. Its name column holds the identifier, followed by type 1, the
  // entry count and 0. Each entry is the 1-based cell, that cell's file code (6 for a tetrahedron,
  // 4 for a hexahedron) and the face.
  expected += format("%20s\n", "BOUNDARY CONDITIONS") + format("%32s%8d%8d%8d\n", "7", 1, 2, 0) +
              format("%10d%5d%5d\n", 1, 6, 2) + format("%10d%5d%5d\n", 2, 4, 6) + "ENDOFSECTION\n";
  expected += format("%20s\n", "BOUNDARY CONDITIONS") + format("%32s%8d%8d%8d\n", "-3", 1, 1, 0) +
              format("%10d%5d%5d\n", 4, 7, 1) + "ENDOFSECTION\n";
  EXPECT_EQ(read_file(dir.file("m.neu")), expected);
}

TEST(NeuFormat, ReadsBackWhatItWrites) {
  TempDir dir;
  neu_mesh_struct r = mixedRecord();
  for (int flags : {0, 2, 3}) {
    SCOPED_TRACE(flags);
    neu_mesh_struct stored = r;
    // With a bit set the numbers are kept as in the file, from 1.
    for (int &n : stored.connectivity) n += (flags & 1);
    // Example: with flags 0, set 7's faces {2,6} become {1,5} in the record and are written back
    // as 2 and 6. With flags 3 its cells {0,1} become {1,2} and are written unchanged.
    for (BoundaryCondition &bc : stored.bcs) {
      for (int &c : bc.cells) c += (flags & 1);
      for (int &f : bc.faces) f -= (flags & 2) ? 0 : 1;
    }
    std::string path = dir.file("m.neu");
    ASSERT_EQ(write_format_neu_struct(&stored, path.c_str(), flags), 0);
    neu_mesh_struct back;
    ASSERT_EQ(read_format_neu_struct(&back, path.c_str(), flags), 0) << errorText();
    EXPECT_EQ(back.dim, 3);
    EXPECT_EQ(back.npoints, 12);
    EXPECT_EQ(back.points, r.points);  // 12 significant digits hold these values exactly
    ASSERT_EQ(back.ncells, 6);
    // The hexahedron reads back as type 11 and the voxel stays 11, since both share file code 4.
    EXPECT_EQ(back.types, (std::vector<int>{10, 11, 13, 14, 0, 11}));
    EXPECT_EQ(back.sizes, (std::vector<int>{4, 8, 6, 5, 0, 8}));
    EXPECT_EQ(back.offsets, (std::vector<int>{0, 4, 12, 18, 23, 23, 31}));
    const int b = flags & 1;
    EXPECT_EQ(cellNodes(back, 0), (std::vector<int>{0 + b, 1 + b, 2 + b, 3 + b}));
    // the hexahedron comes back as a voxel: its nodes in voxel order
    EXPECT_EQ(cellNodes(back, 1), (std::vector<int>{0 + b, 1 + b, 3 + b, 2 + b, 4 + b, 5 + b, 7 + b, 6 + b}));
    EXPECT_EQ(cellNodes(back, 2), (std::vector<int>{4 + b, 5 + b, 6 + b, 7 + b, 8 + b, 9 + b}));
    EXPECT_EQ(cellNodes(back, 3), (std::vector<int>{7 + b, 8 + b, 9 + b, 10 + b, 11 + b}));
    EXPECT_EQ(cellNodes(back, 5), cellNodes(stored, 5));
    ASSERT_EQ(back.nbcs, 2);
    for (int s = 0; s < 2; ++s) {
      EXPECT_EQ(back.bcs[s].id, stored.bcs[s].id);
      EXPECT_EQ(back.bcs[s].count, stored.bcs[s].count);
      EXPECT_EQ(back.bcs[s].cells, stored.bcs[s].cells);
      EXPECT_EQ(back.bcs[s].faces, stored.bcs[s].faces);
    }
  }
}

TEST(NeuFormat, GroupListsTenElementsPerLine) {
  TempDir dir;
  std::vector<double> pts = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::vector<int> conn;
  for (int i = 0; i < 25; ++i) conn.insert(conn.end(), {0, 1, 2, 3});
  std::string path = dir.file("g.neu");
  // 25 tetrahedra of type 10 with no boundary sets.
  ASSERT_EQ(write_format_neu_simplified_uniform(3, 4, pts.data(), 25, conn.data(), 10, 0, nullptr, nullptr, nullptr,
                                                nullptr, path.c_str(), 2),
            0);
  std::string text = read_file(path);
  std::string lines;
  for (int first : {1, 11, 21}) {
    for (int i = first; i < first + 10 && i <= 25; ++i) lines += format("%8d", i);
    lines += "\n";
  }
  EXPECT_NE(text.find(format("%8d\n", 0) + lines + "ENDOFSECTION\n"), std::string::npos);
}

TEST(NeuFormat, WriterRefusesWhatTheFormatCannotHold) {
  TempDir dir;
  std::string path = dir.file("bad.neu");
  std::vector<double> pts = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  std::vector<int> tri = {0, 1, 2};
  // A triangle: nothing is created, not even a truncated file.
  EXPECT_EQ(write_format_neu_simplified_uniform(3, 3, pts.data(), 1, tri.data(), 5, 0, nullptr, nullptr, nullptr,
                                                nullptr, path.c_str(), 2),
            1);
  // Writer errors end with a newline and leave the line number at 0.
  EXPECT_EQ(errorText(), "write neu file: unknown cell type 5\n");
  EXPECT_EQ(__error_lineNumber, 0);
  EXPECT_FALSE(std::filesystem::exists(path));

  neu_mesh_struct r = mixedRecord();
  r.dim = 4;
  EXPECT_EQ(write_format_neu_struct(&r, path.c_str(), 2), 1);
  EXPECT_EQ(errorText(), "Incorrect dimension, must be 2 or 3");

  r = mixedRecord();
  r.connectivity[2] = 12;  // beyond the points
  EXPECT_EQ(write_format_neu_struct(&r, path.c_str(), 2), 1);
  // The cell is reported by its 1-based number.
  EXPECT_EQ(errorText(), "write neu file: wrong cell 1\n");

  r = mixedRecord();
  r.bcs[1].cells[0] = 4;  // the emptied cell has no faces
  EXPECT_EQ(write_format_neu_struct(&r, path.c_str(), 2), 1);
  // A boundary entry on the emptied cell fails because type 0 has no faces to look up.
  EXPECT_EQ(errorText(), "write neu file: unknown cell type 0\n");

  r = mixedRecord();
  r.bcs[0].faces[0] = 5;  // a tetrahedron has 4 faces
  EXPECT_EQ(write_format_neu_struct(&r, path.c_str(), 2), 1);
  EXPECT_EQ(errorText(), "write neu file: wrong boundary entry 1 of set 1\n");
  EXPECT_FALSE(std::filesystem::exists(path));

  r = mixedRecord();
  EXPECT_EQ(write_format_neu_struct(&r, dir.file("no/such/dir.neu").c_str(), 2), 1);
  EXPECT_EQ(errorText(), "Can't find file");
}

TEST(NeuFormat, RecordSetters) {
  neu_mesh_struct r;
  std::vector<double> pts = {0, 0, 1, 0, 0, 1};
  // Dimension 4 gives -1. Count 0 gives -2, and by then the dimension has already been stored.
  EXPECT_EQ(neu_mesh_struct_set_mesh_points(&r, 4, 3, pts.data()), -1);
  EXPECT_EQ(neu_mesh_struct_set_mesh_points(&r, 2, 0, pts.data()), -2);
  EXPECT_EQ(r.dim, 2);  // stored before the count is tested
  // Dimension 0 is stored as 3.
  EXPECT_EQ(neu_mesh_struct_set_mesh_points(&r, 0, 2, pts.data()), 0);
  EXPECT_EQ(r.dim, 3);
  std::vector<int> conn = {0, 1};
  EXPECT_EQ(neu_mesh_struct_set_mesh_cells_uniform(&r, 1, conn.data(), 7), -1);  // polygons have no fixed size
  // Cell arrays given as null with one cell give -4; with zero cells they are accepted.
  EXPECT_EQ(neu_mesh_struct_set_mesh_cells(&r, 1, conn.data(), nullptr, nullptr, nullptr), -4);
  EXPECT_EQ(neu_mesh_struct_set_mesh_cells(&r, 0, nullptr, nullptr, nullptr, nullptr), 0);
  const int ids[2] = {4, 5}, counts[2] = {1, 0}, c0[1] = {0}, f0[1] = {3};
  const int *cells[2] = {c0, nullptr}, *faces[2] = {f0, nullptr};
  // A negative set count gives -1. Two calls add two sets and then one more, so nbcs reaches 3.
  // The face numbers are stored as given.
  EXPECT_EQ(neu_mesh_struct_skinattach_conditions(&r, -1, ids, counts, cells, faces), -1);
  EXPECT_EQ(neu_mesh_struct_skinattach_conditions(&r, 2, ids, counts, cells, faces), 0);
  EXPECT_EQ(neu_mesh_struct_skinattach_conditions(&r, 1, ids, counts, cells, faces), 0);
  ASSERT_EQ(r.nbcs, 3);
  EXPECT_EQ(r.bcs[2].id, 4);
  EXPECT_EQ(r.bcs[0].faces, std::vector<int>{3});
  // Freeing empties the arrays and the set count but keeps the dimension.
  neu_mesh_struct_free(&r);
  EXPECT_EQ(r.nbcs, 0);
  EXPECT_TRUE(r.bcs.empty() && r.points.empty());
  EXPECT_EQ(r.dim, 3);
}

TEST(NeuFormat, CutsFixedColumns) {
  char text[] = "abcdefgh";
  char piece[16];
  // Moves the first n characters into piece and shifts the rest to the front of text. When n
  // exceeds the length, everything moves and text ends empty.
  string_cut_length(text, piece, 3);
  EXPECT_STREQ(piece, "abc");
  EXPECT_STREQ(text, "defgh");
  string_cut_length(text, piece, 10);
  EXPECT_STREQ(piece, "defgh");
  EXPECT_STREQ(text, "");
  // All 16 characters are set to NUL, both the first and the last.
  string_empty(piece, 16);
  EXPECT_EQ(piece[0], '\0');
  EXPECT_EQ(piece[15], '\0');
}

TEST(NeuFormat, ReadsCommentsNamesAndShortFiles) {
  neu_mesh_struct r;
  ASSERT_EQ(read_format_neu_struct(&r, test_data("rw_mesh/two_sets.neu").c_str(), 2), 0) << errorText();
  EXPECT_EQ(r.npoints, 5);
  ASSERT_EQ(r.ncells, 2);
  EXPECT_EQ(r.types, (std::vector<int>{10, 10}));
  EXPECT_EQ(cellNodes(r, 1), (std::vector<int>{1, 2, 3, 4}));
  // Three sets announced, two present: the file ends after a section.
  ASSERT_EQ(r.nbcs, 2);
  EXPECT_EQ(r.bcs[0].id, 7);  // a numeric name is the identifier
  EXPECT_EQ(r.bcs[1].id, 2);  // otherwise the set's ordinal
  EXPECT_EQ(r.bcs[0].cells, (std::vector<int>{0, 1}));
  EXPECT_EQ(r.bcs[0].faces, (std::vector<int>{3, 4}));
  EXPECT_EQ(r.bcs[1].cells, (std::vector<int>{1}));

  LineReader in;
  ASSERT_EQ(in.open(test_data("rw_mesh/two_sets.neu").c_str()), 0);
  std::string_view line;
  int counter = 0;
  // Returns the length of the line read, here 40 for two 20-wide columns. The counter reaches 2
  // because the comment line before the header is counted. "CONTROL INFO" is right-aligned, so it
  // starts at column 8 (20 - 12).
  ASSERT_EQ(read_line_skip_comments_neu(&in, &line, &counter), 40);
  EXPECT_EQ(counter, 2);  // the comment before the header counts
  EXPECT_EQ(line.substr(8, 12), "CONTROL INFO");
}

namespace {

// A valid file of two tetrahedra and one boundary set, line by line.
std::vector<std::string> validLines() {
  return {
      format("%20s%20s", "CONTROL INFO", "1.2.1"),
      "** GAMBIT NEUTRAL FILE",
      "title",
      "program",
      "",
      "     NUMNP     NELEM     NGRPS    NBSETS     NDFCD     NDFVL",
      format(" %9d %9d %9d %9d %9d %9d", 5, 2, 1, 1, 3, 3),
      "ENDOFSECTION",                      // 8
      format("%20s", "NODAL COORDINATES"),  // 9
      format("%10d%20.11e%20.11e%20.11e", 1, 0.0, 0.0, 0.0),
      format("%10d%20.11e%20.11e%20.11e", 2, 1.0, 0.0, 0.0),
      format("%10d%20.11e%20.11e%20.11e", 3, 0.0, 1.0, 0.0),
      format("%10d%20.11e%20.11e%20.11e", 4, 0.0, 0.0, 1.0),
      format("%10d%20.11e%20.11e%20.11e", 5, 1.0, 1.0, 1.0),
      "ENDOFSECTION",                   // 15
      format("%20s", "ELEMENTS/CELLS"),  // 16
      format("%8d%3d%3d %8d%8d%8d%8d", 1, 6, 4, 1, 2, 3, 4),
      format("%8d%3d%3d %8d%8d%8d%8d", 2, 6, 4, 2, 3, 4, 5),
      "ENDOFSECTION",                        // 19
      format("%20s", "BOUNDARY CONDITIONS"),  // 20
      format("%32s%8d%8d%8d", "1", 1, 2, 0),
      format("%10d%5d%5d", 1, 6, 1),
      format("%10d%5d%5d", 2, 6, 4),
      "ENDOFSECTION",  // 24
  };
}

std::string joined(const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &l : lines) text += l + "\n";
  return text;
}

struct BadNeu {
  const char *what;
  std::vector<std::string> lines;
  int line;
  const char *message;
};

// Replaces the line with 1-based number index.
std::vector<std::string> with(std::vector<std::string> lines, int index, const std::string &text) {
  lines[index - 1] = text;
  return lines;
}

// Keeps only the first keep lines, so the file ends early.
std::vector<std::string> cut(std::vector<std::string> lines, int keep) {
  lines.resize(keep);
  return lines;
}

}  // namespace

TEST(NeuFormat, RefusesMalformedFiles) {
  const std::vector<std::string> ok = validLines();
  std::vector<std::string> many_sets = ok;
  many_sets.insert(many_sets.end(), ok.begin() + 19, ok.end());
  std::vector<std::string> hex_cut = with(ok, 17, format("%8d%3d%3d %8d%8d%8d%8d%8d%8d%8d", 1, 4, 8, 1, 2, 3, 4, 5, 1, 2));
  hex_cut.insert(hex_cut.begin() + 17, "       5");  // continuation shorter than 15 characters
  // Each case names the fault, gives the lines, the expected error line and the message. When the
  // file ends too soon, the reported line is the file's last. A face above the cell's face count,
  // a cell above NELEM, and nodes 0 or above NUMNP are refused.
  const std::vector<BadNeu> cases = {
      {"wrong first line", with(ok, 1, "CONTROL"), 1, "Incorrect header section"},
      {"empty first line", with(ok, 1, ""), 1, "Incorrect header section"},
      {"not gambit", with(ok, 2, "** NEUTRAL FILE"), 2, "Incorrect header section"},
      {"count titles", with(ok, 6, "NUMNP NELEM NGRPS NBSETS NDFCD NDFVL"), 6, "Incorrect header section"},
      {"five counts", with(ok, 7, format(" %9d %9d %9d %9d %9d", 5, 2, 1, 1, 3)), 7, "Incorrect header section"},
      {"negative count", with(ok, 7, format(" %9d %9d %9d %9d %9d %9d", -5, 2, 1, 1, 3, 3)), 7,
       "Incorrect header section"},
      {"dimension 4", with(ok, 7, format(" %9d %9d %9d %9d %9d %9d", 5, 2, 1, 1, 4, 3)), 7,
       "Incorrect coordinate directions (dimension)"},
      {"header end", cut(ok, 7), 7, "Incorrect header section"},
      {"empty section line", with(ok, 9, ""), 9, "Incorrect  section name"},
      {"point line", with(ok, 11, format("%10d%20s", 2, "x")), 11, "Incorrect section NODAL COORDINATES"},
      {"points cut", cut(ok, 12), 12, "Incorrect section NODAL COORDINATES. Not enough lines"},
      {"points end", with(ok, 15, "END"), 15, "Section don't have end"},
      {"cell type", with(ok, 17, format("%8d%3d%3d %8d%8d%8d%8d", 1, 9, 4, 1, 2, 3, 4)), 17,
       "Incorrect section ELEMENTS/CELLS. Unknown cell type"},
      {"edge", with(ok, 17, format("%8d%3d%3d %8d%8d", 1, 1, 2, 1, 2)), 17,
       "Incorrect section ELEMENTS/CELLS. Unknown cell type"},
      {"node count", with(ok, 17, format("%8d%3d%3d %8d%8d%8d", 1, 6, 3, 1, 2, 3)), 17,
       "Incorrect section ELEMENTS/CELLS. Node count doesn't match the cell type"},
      {"short node column", with(ok, 17, format("%8d%3d%3d %8d%8d%8d%4d", 1, 6, 4, 1, 2, 3, 4)), 17,
       "Incorrect section ELEMENTS/CELLS"},
      {"node zero", with(ok, 17, format("%8d%3d%3d %8d%8d%8d%8d", 1, 6, 4, 0, 2, 3, 4)), 17,
       "Incorrect section ELEMENTS/CELLS. Node number out of range"},
      {"node beyond", with(ok, 18, format("%8d%3d%3d %8d%8d%8d%8d", 2, 6, 4, 2, 3, 4, 6)), 18,
       "Incorrect section ELEMENTS/CELLS. Node number out of range"},
      {"short continuation", hex_cut, 18, "Incorrect section ELEMENTS/CELLS"},
      {"cells cut", cut(ok, 17), 17, "Incorrect section ELEMENTS/CELLS. Not enough lines"},
      {"no sets announced", with(ok, 7, format(" %9d %9d %9d %9d %9d %9d", 5, 2, 1, 0, 3, 3)), 20,
       "Incorrect section BOUNDARY CONDITIONS. Count of Boundary Conditions set zero"},
      {"too many sets", many_sets, 25, "Incorrect section BOUNDARY CONDITIONS. Too many Boundary Conditions sections"},
      {"set type", with(ok, 21, format("%32s%8d%8d%8d", "1", 2, 2, 0)), 21, "Incorrect section BOUNDARY CONDITIONS"},
      {"set name only", with(ok, 21, "wall"), 21, "Incorrect section BOUNDARY CONDITIONS"},
      {"entry", with(ok, 22, "         1"), 22, "Incorrect section BOUNDARY CONDITIONS"},
      {"entry face", with(ok, 22, format("%10d%5d%5d", 1, 6, 5)), 22,
       "Incorrect section BOUNDARY CONDITIONS. Wrong cell or face number"},
      {"entry cell", with(ok, 23, format("%10d%5d%5d", 3, 6, 1)), 23,
       "Incorrect section BOUNDARY CONDITIONS. Wrong cell or face number"},
      {"entries cut", cut(ok, 22), 22, "Incorrect section BOUNDARY CONDITIONS. Not enough lines"},
      {"set end", cut(ok, 23), 23, "Section don't have end"},
      {"unknown section end", with(cut(ok, 20), 20, format("%20s", "ELEMENT GROUP")), 20,
       "Unknown section don't have end"},
      {"points missing", cut(ok, 8), 8, "Section NODAL COORDINATES is missing"},
      {"cells missing", cut(ok, 15), 15, "Section ELEMENTS/CELLS is missing"},
  };
  TempDir dir;
  for (const BadNeu &c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = dir.file("bad.neu");
    write_file(path, joined(c.lines));
    neu_mesh_struct r;
    EXPECT_EQ(read_format_neu_struct(&r, path.c_str(), 2), 1);
    EXPECT_EQ(__error_lineNumber, c.line);
    EXPECT_EQ(errorText(), c.message);
    // The failing file's path is also left in __error_filename.
    EXPECT_STREQ(__error_filename, path.c_str());
    // Counts never describe arrays that were not read.
    EXPECT_LE(static_cast<std::size_t>(r.npoints) * r.dim, r.points.size());
    EXPECT_TRUE(r.ncells == 0 || r.offsets.size() == static_cast<std::size_t>(r.ncells) + 1);
    EXPECT_EQ(static_cast<std::size_t>(r.nbcs), r.bcs.size());
  }
  neu_mesh_struct r;
  EXPECT_EQ(read_format_neu_struct(&r, dir.file("none.neu").c_str(), 2), 1);
  EXPECT_EQ(__error_lineNumber, 0);
  EXPECT_EQ(errorText(), "Can't find file");
}

namespace {

// What a read gives, for comparing two reads of the same mesh.
std::string contents(const neu_mesh_struct &r) {
  // Prints counts, coordinates with %g, connectivity, types and each set's cell/face pairs, so two
  // reads compare as one string.
  std::string text = format("%d points %d cells %d sets\n", r.npoints, r.ncells, r.nbcs);
  for (double v : r.points) text += format("%g ", v);
  for (int v : r.connectivity) text += format("%d ", v);
  for (int c = 0; c < r.ncells; ++c) text += format("t%d ", r.types[c]);
  for (const BoundaryCondition &bc : r.bcs) {
    text += format("\nset %d:", bc.id);
    for (int e = 0; e < bc.count; ++e) text += format(" %d/%d", bc.cells[e], bc.faces[e]);
  }
  return text;
}

// validLines() with a second boundary set of two entries.
std::vector<std::string> twoSetLines() {
  std::vector<std::string> lines = validLines();
  // NBSETS becomes 2. The added set is named "wall", which is not a number, and holds faces 1 and
  // 2 of cell 2.
  lines[6] = format(" %9d %9d %9d %9d %9d %9d", 5, 2, 1, 2, 3, 3);
  lines.insert(lines.end(), {format("%20s", "BOUNDARY CONDITIONS"), format("%32s%8d%8d%8d", "wall", 1, 2, 0),
                             format("%10d%5d%5d", 2, 6, 1), format("%10d%5d%5d", 2, 6, 2), "ENDOFSECTION"});
  return lines;
}

}  // namespace

// Writers align section names as they like (gmsh puts seven blanks before
// BOUNDARY CONDITIONS, others one, two or none) and add a version number; and
// some end a section twice. Every such file gives the same mesh.
TEST(NeuFormat, SectionNamesInAnyAlignment) {
  const std::vector<std::string> base = twoSetLines();
  TempDir dir;
  auto read = [&](const std::vector<std::string> &lines, neu_mesh_struct *r) {
    write_file(dir.file("m.neu"), joined(lines));
    return read_format_neu_struct(r, dir.file("m.neu").c_str(), 2);
  };
  neu_mesh_struct reference;
  ASSERT_EQ(read(base, &reference), 0) << errorText();
  ASSERT_EQ(reference.nbcs, 2);
  const std::string expected = contents(reference);

  struct Alignment {
    const char *before, *after;
  };
  const Alignment alignments[] = {
      {"", ""}, {" ", ""}, {"  ", " 2.4.6"}, {"       ", " 2.0.0"}, {"\t", "   1.3.0  "}, {"", " 2.0.0"},
      {"                    ", ""},  // the whole name after the twentieth column
  };
  // Line numbers (from 1) of the header name and of the section names.
  const std::vector<std::pair<int, const char *>> names = {
      {1, "CONTROL INFO"}, {9, "NODAL COORDINATES"}, {16, "ELEMENTS/CELLS"}, {20, "BOUNDARY CONDITIONS"},
      {25, "BOUNDARY CONDITIONS"}};
  for (const Alignment &a : alignments) {
    std::vector<std::string> lines = base;
    // Each header or section name line is rebuilt with this alignment's leading blanks and
    // trailing text.
    for (const auto &[line, name] : names) lines[line - 1] = std::string(a.before) + name + a.after;
    SCOPED_TRACE(lines[19]);
    neu_mesh_struct r;
    ASSERT_EQ(read(lines, &r), 0) << errorText() << " on line " << __error_lineNumber;
    EXPECT_EQ(contents(r), expected);
  }

  // A lone end line between sections, after the header and at the end.
  for (int at : {8, 15, 19, 19 + 5, 29}) {
    SCOPED_TRACE(at);
    std::vector<std::string> lines = base;
    lines.insert(lines.begin() + at, at == 24 ? "ENDOFSECTION  " : "ENDOFSECTION");
    neu_mesh_struct r;
    ASSERT_EQ(read(lines, &r), 0) << errorText() << " on line " << __error_lineNumber;
    EXPECT_EQ(contents(r), expected);
  }

  // Other sections are still passed over, and a name must be whole words.
  std::vector<std::string> lines = base;
  // An ELEMENT GROUP section with a version suffix is inserted before the first set and is skipped
  // up to its end line.
  lines.insert(lines.begin() + 19, {"       ELEMENT GROUP 2.0.0", "GROUP: 1", "ENDOFSECTION"});
  neu_mesh_struct r;
  ASSERT_EQ(read(lines, &r), 0) << errorText();
  EXPECT_EQ(contents(r), expected);
  lines = base;
  // Neither "BOUNDARY CONDITIONSX" nor "BOUNDARY" matches a known name, so both sections are
  // skipped as unknown. The read succeeds with no sets even though NBSETS is 2.
  lines[19] = "       BOUNDARY CONDITIONSX";
  lines[24] = "BOUNDARY";
  ASSERT_EQ(read(lines, &r), 0) << errorText();
  EXPECT_EQ(r.nbcs, 0);
  EXPECT_EQ(read(with(base, 1, "CONTROL INFORMATION"), &r), 1);
  EXPECT_EQ(errorText(), "Incorrect header section");
  EXPECT_EQ(read(with(base, 1, "CONTROL"), &r), 1);
  EXPECT_EQ(errorText(), "Incorrect header section");
}

TEST(NeuFormat, ReadsTwoDimensionalPointsAndEmptiedCells) {
  std::vector<std::string> lines = validLines();
  // Three cells, no boundary sets, and 2 in the dimension column, so each point line carries two
  // coordinates.
  lines[6] = format(" %9d %9d %9d %9d %9d %9d", 5, 3, 1, 0, 2, 3);
  for (int k = 0; k < 5; ++k) lines[9 + k] = format("%10d%20.11e%20.11e", k + 1, 1.0 * k, -2.0 * k);
  lines[17] = format("%8d", 2);  // the line the writer writes for an emptied cell
  // A new third cell with file code 3 and three nodes 3 4 5 reads back as type 5 with nodes 2,3,4.
  lines.insert(lines.begin() + 18, format("%8d%3d%3d %8d%8d%8d", 3, 3, 3, 3, 4, 5));
  // Keeps the file through the cells' end line and drops the boundary section.
  lines.resize(20);
  TempDir dir;
  write_file(dir.file("flat.neu"), joined(lines));
  neu_mesh_struct r;
  ASSERT_EQ(read_format_neu_struct(&r, dir.file("flat.neu").c_str(), 0), 0) << errorText();
  EXPECT_EQ(r.dim, 2);
  EXPECT_EQ(r.points, (std::vector<double>{0, 0, 1, -2, 2, -4, 3, -6, 4, -8}));
  // Flags 0 gives 0-based nodes; the emptied cell reads back as type 0 with size 0, so offsets 1
  // and 2 are both 4.
  EXPECT_EQ(r.types, (std::vector<int>{10, 0, 5}));
  EXPECT_EQ(r.sizes, (std::vector<int>{4, 0, 3}));
  EXPECT_EQ(r.offsets, (std::vector<int>{0, 4, 4, 7}));
  EXPECT_EQ(r.connectivity, (std::vector<int>{0, 1, 2, 3, 2, 3, 4}));
}
