// BINARY files of version 5: points, offsets, connectivity and cell types as
// big-endian arrays in the widths of their type words.
//
// The files under tests/data/rw_mesh/meshio_*.vtk were written by meshio
// 5.0.0 (Debian's python3-meshio) with tests/data/rw_mesh/write_meshio_fixtures.py:
// meshio.write(..., binary=True) and its ASCII twin with binary=False.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/vtk_reader.h"
#include "support/run_program.h"

namespace {

// Big-endian bytes of the values, each in the width of T.
template <class T>
std::string bigEndian(std::initializer_list<T> values) {
  // Each value is copied to a byte array and emitted most significant byte first. For example,
  // int32 10 gives bytes 00 00 00 0A, and double 1.5 gives 3F F8 followed by six zero bytes.
  std::string out;
  for (T v : values) {
    unsigned char bytes[sizeof(T)];
    // memcpy reads the object representation without aliasing through a pointer cast; for double
    // these are the IEEE bits.
    std::memcpy(bytes, &v, sizeof v);
    for (std::size_t b = 0; b < sizeof(T); ++b) {
      // Most significant byte first whatever the machine's order.
      const std::size_t at = std::endian::native == std::endian::little ? sizeof(T) - 1 - b : b;
      out.push_back(static_cast<char>(bytes[at]));
    }
  }
  return out;
}

std::string int64Array(const std::string &keyword, std::initializer_list<std::int64_t> values) {
  // Builds a keyword line with the vtktypeint64 type word, eight bytes per value, and the newline
  // the reader expects after the array. For example, {0, 4, 7} gives 24 bytes of data.
  return keyword + " vtktypeint64\n" + bigEndian<std::int64_t>(values) + "\n";
}

// A tetrahedron and a triangle on four points, laid out line by line:
//  1-4 header, 5 POINTS, 6 points, 7 CELLS, 8 OFFSETS, 9 offsets,
//  10 CONNECTIVITY, 11 connectivity, 12 CELL_TYPES, 13 types.
struct BinaryFive {
  // Each member is a complete piece of the file with its own line ends, so a test can replace one
  // of them and text() still joins a file in the laid-out order.
  std::string kind = "UNSTRUCTURED_GRID";
  // Twelve doubles, 96 bytes: the fourth point's z of 1.5 is points[11] in the parsed grid.
  std::string points = "POINTS 4 double\n" + bigEndian<double>({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1.5}) + "\n";
  // In version 5 the first count is the number of offsets, cells plus one, and the second is the
  // length of the connectivity, here 3 and 7 for 2 cells.
  std::string cells = "CELLS 3 7\n";
  // Cell 0 takes connectivity places 0 to 3 and cell 1 places 4 to 6, so the sizes are 4 and 3 and
  // the last offset equals the connectivity count 7.
  std::string offsets = int64Array("OFFSETS", {0, 4, 7});
  std::string connectivity = int64Array("CONNECTIVITY", {0, 1, 2, 3, 1, 2, 3});
  std::string types = "CELL_TYPES 2\n" + bigEndian<std::int32_t>({10, 5}) + "\n";
  // Cell data after the cells; the reader has to stop cleanly before it. Tests clear this member
  // when an array must end the file.
  std::string rest = "CELL_DATA 2\nFIELD FieldData 1\nm 1 2 vtktypeint64\n" + bigEndian<std::int64_t>({1, 2}) + "\n";

  std::string text() const {
    return "# vtk DataFile Version 5.1\nvtk output\nBINARY\nDATASET " + kind + "\n" + points + cells + offsets +
           connectivity + types + rest;
  }
};

// The text up to `bytes` bytes past the end of the line that starts with `line`.
std::string cutAfter(const std::string &text, const std::string &line, std::size_t bytes) {
  // Keeps the text through the end of the keyword line plus `bytes` bytes of the array. For
  // example, 40 bytes of POINTS is 5 doubles of the 12 expected.
  return text.substr(0, text.find(line) + line.size() + bytes);
}

struct Read {
  // -1 until the reader's status, 0 or 1, is stored.
  int status = -1;
  rw_mesh_vtk_struct vtk;
};

Read readText(const std::string &text) {
  // The reader takes a path, so the text goes through a file in a temporary directory.
  TempDir dir;
  const std::string path = dir.file("in.vtk");
  write_file(path, text);
  Read r;
  r.status = read_format_vtk_struct(&r.vtk, path.c_str(), 1);
  return r;
}

Read readFixture(const std::string &name) {
  Read r;
  r.status = read_format_vtk_struct(&r.vtk, test_data("rw_mesh/" + name).c_str(), 1);
  return r;
}

// ASSERT inside a void helper returns only from the helper, so a missing grid skips the rest of
// this comparison but the test itself goes on.
void expectSameGrid(const rw_mesh_vtk_struct &a, const rw_mesh_vtk_struct &b) {
  const auto *ga = vtk_unstructured_grid(&a);
  const auto *gb = vtk_unstructured_grid(&b);
  ASSERT_NE(ga, nullptr);
  ASSERT_NE(gb, nullptr);
  EXPECT_EQ(ga->npoints, gb->npoints);
  EXPECT_EQ(ga->points, gb->points);
  EXPECT_EQ(ga->ncells, gb->ncells);
  EXPECT_EQ(ga->offsets, gb->offsets);
  EXPECT_EQ(ga->sizes, gb->sizes);
  EXPECT_EQ(ga->connectivity, gb->connectivity);
  EXPECT_EQ(ga->types, gb->types);
}

}  // namespace

// The binary and ASCII files of each fixture must give equal grids, field for field, and the known
// counts of each fixture are checked as well.
TEST(VtkReaderV5Binary, MeshioFilesReadAsTheirAsciiTwins) {
  struct Fixture {
    const char *name;
    int npoints, ncells, type, size;
    double x0;
  };
  const Fixture fixtures[] = {
      {"meshio_tets", 8, 5, 10, 4, -1e-7},  // double points, point and cell data after the cells
      {"meshio_triangles", 6, 8, 5, 3, static_cast<double>(0.7f)},  // float points
  };
  for (const Fixture &f : fixtures) {
    SCOPED_TRACE(f.name);
    const Read binary = readFixture(std::string(f.name) + "_binary.vtk");
    const Read ascii = readFixture(std::string(f.name) + "_ascii.vtk");
    // On failure, prints the reader's error text and line number.
    ASSERT_EQ(binary.status, 0) << __error_comment << " on line " << __error_lineNumber;
    ASSERT_EQ(ascii.status, 0) << __error_comment << " on line " << __error_lineNumber;
    expectSameGrid(binary.vtk, ascii.vtk);
    const auto *grid = vtk_unstructured_grid(&binary.vtk);
    EXPECT_EQ(grid->npoints, f.npoints);
    EXPECT_EQ(grid->points[0], f.x0);
    ASSERT_EQ(grid->ncells, f.ncells);
    EXPECT_EQ(grid->types, std::vector<int>(f.ncells, f.type));
    EXPECT_EQ(grid->sizes, std::vector<int>(f.ncells, f.size));
    // All cells have one size, so the last offset is ncells * size. For example, 5 tets times 4 is
    // 20.
    EXPECT_EQ(grid->offsets.back(), f.ncells * f.size);
    // Points and cells only: the data arrays after them are not read.
    EXPECT_EQ(binary.vtk.npoint_data + binary.vtk.ncell_data + binary.vtk.ndataset_data, 0);
  }
  // Reads the tets file again to check the first two cells' nodes and points[4], the y of the
  // second point. Exact equality shows the doubles are taken bit for bit.
  const Read tets = readFixture("meshio_tets_binary.vtk");
  const auto *grid = vtk_unstructured_grid(&tets.vtk);
  EXPECT_EQ(std::vector<int>(grid->connectivity.begin(), grid->connectivity.begin() + 8),
            (std::vector<int>{0, 1, 3, 4, 1, 2, 3, 6}));
  EXPECT_EQ(grid->points[4], 12345.678);
}

TEST(VtkReaderV5Binary, NoticeAndGrid) {
  // The notice goes to standard output, so the read runs in a child process, and run.out holds
  // everything the child printed, the notice and the summary line in order.
  RunResult run = run_in_child([] {
    const Read r = readText(BinaryFive().text());
    const auto *g = vtk_unstructured_grid(&r.vtk);
    // points[11] is the fourth point's z; connectivity[3] and connectivity[6] are the last nodes
    // of the two cells, both 3.
    std::printf("status %d points %d z %g cells %d sizes %d %d types %d %d nodes %d %d\n", r.status, g->npoints,
                g->points[11], g->ncells, g->sizes[0], g->sizes[1], g->types[0], g->types[1], g->connectivity[3],
                g->connectivity[6]);
  });
  EXPECT_EQ(run.out,
            "Version of VTK is 5.1, Only the points and cells will be read.\n"
            "status 0 points 4 z 1.5 cells 2 sizes 4 3 types 10 5 nodes 3 3\n");
}

// Each integer type word reads in its own width and signedness.
TEST(VtkReaderV5Binary, IndexTypeWords) {
  struct Word {
    const char *word;
    std::string offsets, connectivity;
  };
  // Pairs each type word with bytes in the width the reader gives it. long and vtkIdType are 4
  // bytes here, and char is a signed byte.
  const Word words[] = {
      {"vtktypeint8", bigEndian<std::int8_t>({0, 4, 7}), bigEndian<std::int8_t>({0, 1, 2, 3, 1, 2, 3})},
      {"vtktypeuint8", bigEndian<std::uint8_t>({0, 4, 7}), bigEndian<std::uint8_t>({0, 1, 2, 3, 1, 2, 3})},
      {"vtktypeint16", bigEndian<std::int16_t>({0, 4, 7}), bigEndian<std::int16_t>({0, 1, 2, 3, 1, 2, 3})},
      {"vtktypeuint16", bigEndian<std::uint16_t>({0, 4, 7}), bigEndian<std::uint16_t>({0, 1, 2, 3, 1, 2, 3})},
      {"vtktypeint32", bigEndian<std::int32_t>({0, 4, 7}), bigEndian<std::int32_t>({0, 1, 2, 3, 1, 2, 3})},
      {"vtktypeuint32", bigEndian<std::uint32_t>({0, 4, 7}), bigEndian<std::uint32_t>({0, 1, 2, 3, 1, 2, 3})},
      {"vtktypeint64", bigEndian<std::int64_t>({0, 4, 7}), bigEndian<std::int64_t>({0, 1, 2, 3, 1, 2, 3})},
      {"vtktypeuint64", bigEndian<std::uint64_t>({0, 4, 7}), bigEndian<std::uint64_t>({0, 1, 2, 3, 1, 2, 3})},
      {"char", bigEndian<std::int8_t>({0, 4, 7}), bigEndian<std::int8_t>({0, 1, 2, 3, 1, 2, 3})},
      {"unsigned_short", bigEndian<std::uint16_t>({0, 4, 7}), bigEndian<std::uint16_t>({0, 1, 2, 3, 1, 2, 3})},
      {"int", bigEndian<std::int32_t>({0, 4, 7}), bigEndian<std::int32_t>({0, 1, 2, 3, 1, 2, 3})},
      {"long", bigEndian<std::int32_t>({0, 4, 7}), bigEndian<std::int32_t>({0, 1, 2, 3, 1, 2, 3})},
      {"unsigned_long", bigEndian<std::uint32_t>({0, 4, 7}), bigEndian<std::uint32_t>({0, 1, 2, 3, 1, 2, 3})},
      {"vtkIdType", bigEndian<std::int32_t>({0, 4, 7}), bigEndian<std::int32_t>({0, 1, 2, 3, 1, 2, 3})},
  };
  // The int64 file is the reference grid, and every other width must reproduce it.
  const Read expected = readText(BinaryFive().text());
  ASSERT_EQ(expected.status, 0) << __error_comment;
  for (const Word &w : words) {
    SCOPED_TRACE(w.word);
    BinaryFive f;
    // Only the type words and the bytes change; the counts in CELLS stay 3 and 7.
    f.offsets = std::string("OFFSETS ") + w.word + "\n" + w.offsets + "\n";
    f.connectivity = std::string("CONNECTIVITY ") + w.word + "\n" + w.connectivity + "\n";
    const Read r = readText(f.text());
    ASSERT_EQ(r.status, 0) << __error_comment << " on line " << __error_lineNumber;
    expectSameGrid(r.vtk, expected.vtk);
  }
  // The same byte is -1 signed and 255 unsigned.
  for (const char *word : {"vtktypeint8", "vtktypeuint8"}) {
    BinaryFive f;
    // The node 0xff is one byte. Signed it is -1 and unsigned it is 255, and both fall outside 4
    // points, so the message shows how the byte was read.
    f.offsets = std::string("OFFSETS ") + word + "\n" + bigEndian<std::uint8_t>({0, 4, 7}) + "\n";
    f.connectivity =
        std::string("CONNECTIVITY ") + word + "\n" + bigEndian<std::uint8_t>({0, 1, 2, 0xff, 1, 2, 3}) + "\n";
    EXPECT_EQ(readText(f.text()).status, 1);
    EXPECT_STREQ(__error_comment, word == std::string("vtktypeint8") ? "Vertex -1 of cell 0 is out of range of points"
                                                                     : "Vertex 255 of cell 0 is out of range of points");
  }
}

// Arrays that end with CR LF or at the end of the file; a POLYDATA file.
TEST(VtkReaderV5Binary, LineEndsAndPolygons) {
  BinaryFive crlf;
  // Puts a CR before the final LF of each array, so each ends with CR LF.
  for (std::string *array : {&crlf.points, &crlf.offsets, &crlf.connectivity, &crlf.types})
    array->insert(array->size() - 1, "\r");
  // Without rest, CELL_TYPES is the last array.
  crlf.rest.clear();
  const Read expected = readText(BinaryFive().text());
  const Read r = readText(crlf.text());
  ASSERT_EQ(r.status, 0) << __error_comment << " on line " << __error_lineNumber;
  expectSameGrid(r.vtk, expected.vtk);
  BinaryFive last;
  last.rest.clear();
  // Drops the newline after the cell types, so the file ends right after their bytes, and this
  // must still read.
  last.types.pop_back();
  EXPECT_EQ(readText(last.text()).status, 0) << __error_comment;

  // A POLYDATA file has POLYGONS instead of CELLS and no CELL_TYPES, so the types come from the
  // sizes: 4 vertices give 9 and 3 give 5.
  BinaryFive poly;
  poly.kind = "POLYDATA";
  poly.cells = "POLYGONS 3 7\n";
  poly.offsets = int64Array("OFFSETS", {0, 4, 7});
  poly.connectivity = int64Array("CONNECTIVITY", {0, 1, 2, 3, 1, 2, 3});
  poly.types.clear();
  poly.rest.clear();
  const Read polygons = readText(poly.text());
  ASSERT_EQ(polygons.status, 0) << __error_comment;
  EXPECT_EQ(vtk_unstructured_grid(&polygons.vtk)->types, (std::vector<int>{9, 5}));
}

// Each case checks status 1, the exact message, and the line number from the layout of BinaryFive.
TEST(VtkReaderV5Binary, ShortAndMalformedFilesNameTheirFault) {
  struct Case {
    std::string text;
    const char *message;
    int line;
  };
  const BinaryFive base;
  const std::string whole = base.text();
  // Copies the valid base and applies one change, so each case differs from a readable file in one
  // place.
  auto changed = [&base](auto change) {
    BinaryFive f = base;
    change(f);
    return f.text();
  };
  // 2^32 = 4294967296. Cut to 32 bits it is 0, a valid node, and huge + 7 would become 7, the true
  // connectivity count. These cases pass only if the checks see all 64 bits.
  const std::int64_t huge = std::int64_t(1) << 32;
  const Case cases[] = {
      // Cut short inside each array, or right after its keyword line.
      {cutAfter(whole, "POINTS 4 double\n", 40), "Error in reading binary data of POINTS", 6},
      {cutAfter(whole, "OFFSETS vtktypeint64\n", 12), "Error in reading binary data of OFFSETS", 9},
      {cutAfter(whole, "CONNECTIVITY vtktypeint64\n", 0), "Error in reading binary data of CONNECTIVITY", 11},
      {cutAfter(whole, "CELL_TYPES 2\n", 7), "Error in reading binary data of CELL_TYPES", 13},
      // Something else than a line end after an array.
      {changed([](BinaryFive &f) { f.points.back() = 'x'; }),
       "Error in reading binary data of POINTS. Skipped line ending symbols", 6},
      {changed([](BinaryFive &f) { f.connectivity.back() = ' '; }),
       "Error in reading binary data of CONNECTIVITY. Skipped line ending symbols", 11},
      // Type words that give no integer width.
      {changed([](BinaryFive &f) { f.offsets = "OFFSETS double\n" + bigEndian<double>({0, 4, 7}) + "\n"; }),
       "Unknown offsets type", 8},
      {changed([](BinaryFive &f) { f.connectivity = "CONNECTIVITY\n"; }), "Unknown connectivity type", 10},
      {changed([](BinaryFive &f) { f.points = "POINTS 4 vtktypeint64\n"; }), "Unknown points type", 5},
      // Offsets that do not describe the connectivity.
      {changed([](BinaryFive &f) { f.offsets = int64Array("OFFSETS", {1, 4, 7}); }),
       "Offsets of cells must start at 0", 9},
      {changed([](BinaryFive &f) { f.offsets = int64Array("OFFSETS", {0, 4, 3}); }),
       "Offsets of cells must not decrease", 9},
      {changed([](BinaryFive &f) {
         // The middle offset is either the largest unsigned value or -1 once wrapped. Either way
         // the sequence 0, it, 7 decreases somewhere.
         f.offsets = "OFFSETS vtktypeuint64\n" + bigEndian<std::uint64_t>({0, ~std::uint64_t(0), 7}) + "\n";
       }),
       "Offsets of cells must not decrease", 9},
      {changed([](BinaryFive &f) { f.offsets = int64Array("OFFSETS", {0, 4, 6}); }),
       "Summary size of cells don't equal size of cells", 9},
      {changed([huge](BinaryFive &f) { f.offsets = int64Array("OFFSETS", {0, 4, huge + 7}); }),
       "Summary size of cells don't equal size of cells", 9},
      // Node numbers beyond the points, within an int or not.
      {changed([](BinaryFive &f) { f.connectivity = int64Array("CONNECTIVITY", {0, 1, 2, 3, 1, 2, 4}); }),
       "Vertex 4 of cell 1 is out of range of points", 13},
      {changed([](BinaryFive &f) { f.connectivity = int64Array("CONNECTIVITY", {0, -1, 2, 3, 1, 2, 3}); }),
       "Vertex -1 of cell 0 is out of range of points", 13},
      {changed([huge](BinaryFive &f) { f.connectivity = int64Array("CONNECTIVITY", {0, 1, 2, 3, 1, 2, huge}); }),
       "Vertex 4294967296 of cell 1 is out of range of points", 11},
      {changed([huge](BinaryFive &f) { f.connectivity = int64Array("CONNECTIVITY", {-huge, 1, 2, 3, 1, 2, 3}); }),
       "Vertex -4294967296 of cell 0 is out of range of points", 11},
      // Counts that the rest of the file cannot hold.
      {changed([](BinaryFive &f) { f.points.replace(0, 8, "POINTS 1000000000"); }),
       "Error in reading binary data of POINTS", 6},
      {changed([](BinaryFive &f) { f.cells = "CELLS 2000000000 7\n"; }), "Error in reading binary data of OFFSETS",
       9},
      {changed([](BinaryFive &f) {
         // The last offset matches the inflated connectivity count, so the sum check passes and
         // the read fails only when the 7 stored values run out.
         f.cells = "CELLS 3 2000000000\n";
         f.offsets = int64Array("OFFSETS", {0, 4, 2000000000});
       }),
       "Error in reading binary data of CONNECTIVITY", 11},
      // Cell types as the other versions check them.
      {changed([](BinaryFive &f) { f.types = "CELL_TYPES 1\n" + bigEndian<std::int32_t>({10}) + "\n"; }),
       "Count of cells type don't equal count of cells", 12},
      {changed([](BinaryFive &f) { f.types = "CELL_TYPES 2\n" + bigEndian<std::int32_t>({10, 9}) + "\n"; }),
       "Cell 1 has 3 vertices, which does not suit its type 9", 13},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(readText(c.text).status, 1);
    EXPECT_STREQ(__error_comment, c.message);
    EXPECT_EQ(__error_lineNumber, c.line);
  }
}
