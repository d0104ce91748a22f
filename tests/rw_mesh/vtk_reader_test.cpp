/*
 * Exercises the legacy VTK reader. Small files are written to a temporary directory and read back,
 * and each test checks either the parsed grid and its data sets or the message and line number the
 * reader leaves in __error_comment and __error_lineNumber when it returns 1. Other tests write
 * through the simplified and struct writers, then compare the file text and the values read back.
 * Reads that print a notice to stdout run through run_in_child, and the test matches the captured
 * output.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_reader.h"
#include "rw_mesh/vtk_write_simplified.h"
#include "rw_mesh/vtk_writer.h"
#include "support/run_program.h"

namespace {

const std::string kHead = "# vtk DataFile Version 3.0\ntitle\nASCII\n";
const std::string kTetra =
    "DATASET UNSTRUCTURED_GRID\n"
    "POINTS 4 double\n"
    "0 0 0 1 0 0\n"
    "0 1 0 0 0 1\n"
    "CELLS 1 5\n"
    "4 0 1 2 3\n"
    "CELL_TYPES 1\n"
    "10\n";

// Writes text to a fresh file and reads it. The read finishes before dir leaves scope, and flags
// is passed on unchanged.
int readText(const std::string &text, rw_mesh_vtk_struct *vtk, int flags = 1) {
  TempDir dir;
  const std::string path = dir.file("in.vtk");
  write_file(path, text);
  return read_format_vtk_struct(vtk, path.c_str(), flags);
}

// Copies the raw value bytes into a vector of T so tests can compare typed values. The memcpy is
// skipped when no whole element fits.
template <class T>
std::vector<T> valuesAs(const vtk_values &bytes) {
  std::vector<T> out(bytes.size() / sizeof(T));
  if (!out.empty()) std::memcpy(out.data(), bytes.data(), bytes.size());
  return out;
}

// std::get throws when the data set holds another alternative, so a wrong kind fails the test
// instead of being read as scalars.
const rw_mesh_vtk_scalars_struct &scalarsOf(const rw_mesh_vtk_dataset_struct &data) {
  return std::get<rw_mesh_vtk_scalars_struct>(data.data);
}

// Big-endian bytes of 32-bit ints and doubles for BINARY files.
std::string bigEndian(const std::vector<std::int32_t> &values) {
  // Emits each int most significant byte first. The unsigned cast makes the shifts well defined
  // for negatives. For example, 10 gives the bytes 0, 0, 0, 10.
  std::string out;
  for (std::int32_t v : values)
    for (int b = 3; b >= 0; --b) out.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * b)) & 0xff));
  return out;
}

std::string bigEndian(const std::vector<double> &values) {
  std::string out;
  for (double v : values) {
    std::uint64_t bits;
    // memcpy takes the double's bit pattern without aliasing problems, and the eight bytes are
    // then emitted from high to low.
    std::memcpy(&bits, &v, sizeof bits);
    for (int b = 7; b >= 0; --b) out.push_back(static_cast<char>((bits >> (8 * b)) & 0xff));
  }
  return out;
}

}  // namespace

TEST(VtkReader, AsciiTetrahedron) {
  rw_mesh_vtk_struct vtk;
  ASSERT_EQ(readText(kHead + kTetra, &vtk), 0) << __error_comment;
  EXPECT_EQ(vtk.dataset_type, VTK_UNSTRUCTURED_GRID);
  const auto *grid = vtk_unstructured_grid(&vtk);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->npoints, 4);
  EXPECT_EQ(grid->points, (std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
  EXPECT_EQ(grid->ncells, 1);
  // offsets hold ncells + 1 entries starting at 0, and each step equals that cell's entry in
  // sizes.
  EXPECT_EQ(grid->offsets, (std::vector<int>{0, 4}));
  EXPECT_EQ(grid->sizes, (std::vector<int>{4}));
  EXPECT_EQ(grid->connectivity, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(grid->types, (std::vector<int>{10}));
}

TEST(VtkReader, FailuresCarryTheirMessageAndLine) {
  struct Case {
    std::string text;
    const char *message;
    int line;
  };
  const std::string points = "DATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0 1 0 0\n0 1 0 0 0 1\n";  // lines 4-7
  const std::string grid = kHead + kTetra;  // 11 lines
  const Case cases[] = {
      {"# vtk DataFile\n", "Error in header line", 1},
      {"# vtk DataFile Version 3.0\ntitle\nTEXT\n", "Unknown format of file. It must be ASCII or BINARY", 3},
      {kHead + "GEOMETRY UNSTRUCTURED_GRID\n", "Line must be \"DATASET type\"", 4},
      {kHead + "DATASET POLYDATA\n", "Type of DATASET is POLYDATA. It isn't supported in current version of reader",
       4},
      {kHead + "DATASET MESH\n",
       "Unknown type of DATASET. It must be STRUCTURED_POINTS, STRUCTURED_GRID, RECTILINEAR_GRID, POLYDATA, "
       "UNSTRUCTURED_GRID or FIELD",
       4},
      {kHead + "DATASET UNSTRUCTURED_GRID\n\nCELLS 1 5\n", "Missing points block", 6},
      {kHead + "DATASET UNSTRUCTURED_GRID\nPOINTS x double\n", "Can't read count of points", 5},
      {kHead + "DATASET UNSTRUCTURED_GRID\nPOINTS -2 double\n", "Can't read count of points", 5},
      {kHead + "DATASET UNSTRUCTURED_GRID\nPOINTS 4 double precision\n", "Unknown points type", 5},
      {kHead + "DATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0 1 0 0\n0 1 0 0 zero 1\n", "Error in reading values",
       7},
      {kHead + "DATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0 1 0 0\n\n0 1 0 0 0 1\n", "Error in reading values",
       7},
      {kHead + "DATASET UNSTRUCTURED_GRID\nPOINTS 2000000000 double\n0 0 0\n", "Error in reading values", 5},
      {kHead + points + "CELL 1 5\n", "Missing cells block", 8},
      {kHead + points + "CELLS 1\n", "Can't read count of cell", 8},
      {kHead + points + "CELLS 1 6\n4 0 1 2 3\n", "Summary size of cells don't equal size of cells", 9},
      {kHead + points + "CELLS 2 6\n5 0 1 2 3 0\n", "Summary size of cells more than size of cells", 9},
      {kHead + points + "CELLS 2 6\n4 0 1 2 3\n", "Can't read cell size", 9},
      {kHead + points + "CELLS 1 5\n-4 0 1 2 3\n", "Can't read cell size", 9},
      {kHead + points + "CELLS 1 5\n4 0 1 2\n", "Can't read cell vertex", 9},
      {kHead + points + "CELLS 3 2\n", "Can't read count of cell", 8},
      {kHead + points + "CELLS 2 999999999\n", "Can't read cell size", 8},
      {kHead + points + "CELLS 0 0\nCELL_TYPES 1\n10\n", "Count of cells type don't equal count of cells", 9},
      {kHead + points + "CELLS 0 0\nCELL_TYPES\n", "Can't read count of cells (CELL_TYPES)", 9},
      {kHead + points + "CELLS 0 0\n", "Missing cell types block", 8},
      {kHead + points + "CELLS 0 0\nCELL_TYPES 0\nCELL_DATA 1\n", "CELL_DATA countOfCells don't equal CELLS countOfCells",
       10},
      {kHead + points + "CELLS 1 5\n4 0 1 2 3\nTYPES 1\n", "Missing cell types block", 10},
      {kHead + points + "CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 2\n", "Count of cells type don't equal count of cells",
       10},
      {kHead + points + "CELLS 1 5\n4 0 1 2 3\nCELL_TYPES\n", "Can't read count of cells (CELL_TYPES)", 10},
      {kHead + points + "CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n", "Can't read count of cell type", 10},
      {kHead + points + "CELLS 1 5\n4 0 1 2 4\nCELL_TYPES 1\n10\n", "Vertex 4 of cell 0 is out of range of points",
       11},
      {kHead + points + "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n10\n",
       "Cell 0 has 3 vertices, which does not suit its type 10", 11},
      {grid + "POINT_DATA x\n", "Can't read countOfPoints of POINT_DATA", 12},
      {grid + "POINT_DATA 5\n", "POINT_DATA countOfPoints don't equal POINTS countOfPoints", 12},
      {grid + "CELL_DATA 2\n", "CELL_DATA countOfCells don't equal CELLS countOfCells", 12},
      {grid + "CELL_DATA 1\nSCALARS m integer\n", "Unknown type", 13},
      {grid + "CELL_DATA 1\nSCALARS m int -1\n", "Can't read numComp of SCALARS", 13},
      // A bad value after a SCALARS line without a lookup table: the peek does not shift the count.
      {grid + "POINT_DATA 4\nSCALARS m int\n1 2\n3 x\n", "Error in reading values", 15},
      {grid + "POINT_DATA 4\nSCALARS m int\nLOOKUP_TABLE default\n1 2\n\n3 4\n", "Error in reading values", 16},
      {grid + "POINT_DATA 4\nSCALARS m unsigned_char\n1 2 3 256\n", "Error in reading values", 14},
      {grid + "POINT_DATA 4\nSCALARS m bit\n0 1 2 1\n", "Error in reading values", 14},
      {grid + "POINT_DATA 4\nVECTORS v double\n1 2 3\n", "Unknown block", 13},
      {grid + "FIELD f x\n", "Can't read size of FIELD", 12},
      {grid + "FIELD f 1\na -1 4 int\n", "Can't read numComponents of FIELD Array", 13},
      {grid + "FIELD f 1\na 1 b int\n", "Can't read numTuples of FIELD Array", 13},
      {grid + "FIELD f 1\na 1 2 integer\n1 2\n", "Error in reading values", 14},
      {kHead + "DATASET STRUCTURED_GRID\nDIMS 2 2 2\n", "Missing dimentions", 5},
      {kHead + "DATASET STRUCTURED_GRID\nDIMENSIONS 2 0 2\n", "Can't read Ny", 5},
      {kHead + "DATASET STRUCTURED_GRID\nDIMENSIONS 2 2\n", "Can't read Nz", 5},
      {kHead + "DATASET STRUCTURED_GRID\nDIMENSIONS 2 2 2\nPOINTS 9 float\n", "Count of points not equal Nx*Ny*Nz",
       6},
  };
  for (const Case &c : cases) {
    rw_mesh_vtk_struct vtk;
    // With flags 1 a VECTORS block is passed over, as the lookup-table test below shows. So the
    // one case that expects "Unknown block" reads with flags 0.
    EXPECT_EQ(readText(c.text, &vtk, c.text.find("VECTORS") != std::string::npos ? 0 : 1), 1) << c.text;
    EXPECT_STREQ(__error_comment, c.message) << c.text;
    EXPECT_EQ(__error_lineNumber, c.line) << c.text;
  }
}

// Writers of the older file versions put an empty line before DATASET: it is
// read as without it, and later lines keep their own numbers.
TEST(VtkReader, BlankLinesBeforeTheDatasetLine) {
  // Blank variants include a whitespace-only line and a CRLF pair. Each must be passed over
  // without changing how the grid reads.
  for (const std::string &version : {"1.0", "2.0", "3.0", "5.1"}) {
    for (const std::string &blank : {"\n", "\n  \t\n\n", "\r\n"}) {
      SCOPED_TRACE(version + " [" + blank + "]");
      const std::string head = "# vtk DataFile Version " + version + "\ntitle\nASCII\n" + blank;
      // In version 5.1, "CELLS 2 4" counts two offsets and four connectivity entries, which makes
      // one cell, the same tetrahedron as kTetra.
      const std::string body = version == "5.1" ? "DATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0 1 0 0\n0 1 0 0 0 1\n"
                                                  "CELLS 2 4\nOFFSETS vtktypeint64\n0 4\nCONNECTIVITY vtktypeint64\n"
                                                  "0 1 2 3\nCELL_TYPES 1\n10\n"
                                                : kTetra;
      // Version 5.1 prints a notice to stdout, so the read runs in a child and the summary line is
      // searched for within the captured output rather than compared whole.
      RunResult run = run_in_child([&] {
        rw_mesh_vtk_struct vtk;
        const int status = readText(head + body, &vtk);
        const auto *grid = vtk_unstructured_grid(&vtk);
        std::printf("status %d points %d cells %d\n", status, grid ? grid->npoints : -1, grid ? grid->ncells : -1);
      });
      EXPECT_NE(run.out.find("status 0 points 4 cells 1\n"), std::string::npos) << run.out;
    }
  }
  // The two blank lines shift every later line number by two: the DATASET failure moves from 4 to
  // 6 and the POINT_DATA failure from 12 to 14.
  const int blanks = 2;
  const std::string head = kHead + "\n\n";
  rw_mesh_vtk_struct vtk;
  EXPECT_EQ(readText(head + "GEOMETRY UNSTRUCTURED_GRID\n", &vtk), 1);
  EXPECT_STREQ(__error_comment, "Line must be \"DATASET type\"");
  EXPECT_EQ(__error_lineNumber, 4 + blanks);
  EXPECT_EQ(readText(head + kTetra + "POINT_DATA 5\n", &vtk), 1);
  EXPECT_STREQ(__error_comment, "POINT_DATA countOfPoints don't equal POINTS countOfPoints");
  EXPECT_EQ(__error_lineNumber, 12 + blanks);
  // Nothing but blank lines after the format line: the failure is at the last of them.
  EXPECT_EQ(readText(kHead + "\n \n", &vtk), 1);
  EXPECT_STREQ(__error_comment, "Line must be \"DATASET type\"");
  EXPECT_EQ(__error_lineNumber, 5);
}

// An empty result is written with "CELLS 0 0" and "CELL_TYPES 0": it reads
// back as points without cells, in either file version, with its data.
TEST(VtkReader, PointsWithoutCells) {
  const std::string points = "DATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0 1 0 0\n0 1 0 0 0 1\n";
  const std::string v5 = "# vtk DataFile Version 5.1\nvtk output\nASCII\n";
  // A minimal version 3 file; one with blank lines, point scalars and an empty CELL_DATA 0 section
  // carrying a scalar header; and a 5.1 file whose "CELLS 1 0" means one offset and no
  // connectivity, so zero cells.
  const std::string texts[] = {
      kHead + points + "CELLS 0 0\nCELL_TYPES 0\n",
      kHead + points + "CELLS 0 0\n\nCELL_TYPES 0\n\nPOINT_DATA 4\nSCALARS m int\nLOOKUP_TABLE default\n1 2 3 4\n"
                       "CELL_DATA 0\nSCALARS c double\nLOOKUP_TABLE default\n",
      v5 + points + "CELLS 1 0\nOFFSETS vtktypeint64\n0\nCONNECTIVITY vtktypeint64\n\nCELL_TYPES 0\n",
  };
  for (const std::string &text : texts) {
    SCOPED_TRACE(text);
    RunResult run = run_in_child([&] {
      rw_mesh_vtk_struct vtk;
      const int status = readText(text, &vtk);
      const auto *grid = vtk_unstructured_grid(&vtk);
      std::printf("status %d points %d cells %d types %zu data %d %d\n", status, grid->npoints, grid->ncells,
                  grid->types.size(), vtk.npoint_data, vtk.ncell_data);
    });
    // Only the second text has data sections, and each of its sections gives one data set, so that
    // case expects "1 1".
    const bool data = text.find("POINT_DATA") != std::string::npos;
    EXPECT_NE(run.out.find(std::string("status 0 points 4 cells 0 types 0 data ") + (data ? "1 1" : "0 0") + "\n"),
              std::string::npos)
        << run.out;
  }
  // The suite's own writer: a grid whose every cell is gone.
  const double pts[] = {1, 2, 3, -0.5, 0, 1};
  const int mask[] = {7, 8};
  TempDir dir;
  const std::string path = dir.file("empty.vtk");
  // Two points, one int point mask and zero cells. The file must still hold empty CELLS and
  // CELL_TYPES blocks, as the next line checks.
  ASSERT_EQ(write_format_vtk_unstructured_simplified(2, pts, 1, mask, 0, nullptr, 0, nullptr, nullptr, nullptr,
                                                     nullptr, 0, nullptr, 0, nullptr, path.c_str(), 0),
            0);
  ASSERT_NE(read_file(path).find("CELLS 0 0\nCELL_TYPES 0\n"), std::string::npos) << read_file(path);
  rw_mesh_vtk_struct vtk;
  ASSERT_EQ(read_format_vtk_struct(&vtk, path.c_str(), 1), 0) << __error_comment;
  EXPECT_EQ(vtk_unstructured_grid(&vtk)->points, std::vector<double>(pts, pts + 6));
  EXPECT_EQ(vtk_unstructured_grid(&vtk)->ncells, 0);
  ASSERT_EQ(vtk.npoint_data, 1);
  // The mask comes back as int point scalars holding the written values.
  EXPECT_EQ(valuesAs<int>(scalarsOf(vtk.point_data[0]).values), (std::vector<int>{7, 8}));
}

TEST(VtkReader, MissingFileIsLineZero) {
  rw_mesh_vtk_struct vtk;
  EXPECT_EQ(read_format_vtk_struct(&vtk, "/nonexistent/in.vtk", 1), 1);
  EXPECT_STREQ(__error_comment, "Can't find file");
  EXPECT_EQ(__error_lineNumber, 0);
  EXPECT_STREQ(__error_filename, "/nonexistent/in.vtk");
}

TEST(VtkReader, ScalarsLookupTablesComponentsAndSkippedBlocks) {
  // Three components over four points give twelve values, so "1.5e1" is the last of them and reads
  // as 15. The VECTORS block is passed over. The char value "1.9" reads as 1. A blank line before
  // LOOKUP_TABLE is tolerated.
  const std::string text = kHead + kTetra +
                           "POINT_DATA 4\n"
                           "SCALARS three float 3\n"
                           "1 2 3 4 5 6\n"
                           "7 8 9 10 11 1.5e1\n"
                           "VECTORS v double\n"
                           "1 2 3\n"
                           "SCALARS chars char\n"
                           "LOOKUP_TABLE mine\n"
                           "-3 0 127 1.9\n"
                           "CELL_DATA 1\n"
                           "SCALARS id vtkIdType\n"
                           "\n"
                           "LOOKUP_TABLE default\n"
                           "42\n";
  rw_mesh_vtk_struct vtk;
  ASSERT_EQ(readText(text, &vtk), 0) << __error_comment << " " << __error_lineNumber;
  // The passed-over VECTORS block adds no entry, so only the two SCALARS blocks count as point
  // data.
  ASSERT_EQ(vtk.npoint_data, 2);
  ASSERT_EQ(vtk.ncell_data, 1);
  const rw_mesh_vtk_dataset_struct &three = vtk.point_data[0];
  EXPECT_EQ(three.name, "three");
  EXPECT_EQ(three.ntuples, 4);
  EXPECT_EQ(scalarsOf(three).ncomponents, 3);
  // lookup_table is empty when no LOOKUP_TABLE line follows, and it is set only when one names a
  // table.
  EXPECT_TRUE(scalarsOf(three).lookup_table.empty());
  EXPECT_EQ(valuesAs<float>(scalarsOf(three).values),
            (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15}));
  EXPECT_EQ(scalarsOf(vtk.point_data[1]).lookup_table, "mine");
  EXPECT_EQ(valuesAs<std::int8_t>(scalarsOf(vtk.point_data[1]).values), (std::vector<std::int8_t>{-3, 0, 127, 1}));
  // A vtkIdType block is stored with data_type VTK_INT.
  EXPECT_EQ(scalarsOf(vtk.cell_data[0]).data_type, VTK_INT);
  EXPECT_EQ(valuesAs<int>(scalarsOf(vtk.cell_data[0]).values), (std::vector<int>{42}));
}

TEST(VtkReader, FieldBlocksBeforeTheGeometryAndInSections) {
  // A FIELD placed before POINTS belongs to the dataset itself and goes to dataset_data. One
  // placed under CELL_DATA becomes one cell data entry, and the SCALARS block after it becomes a
  // second.
  const std::string text = kHead +
                           "DATASET UNSTRUCTURED_GRID\n"
                           "FIELD FieldData 1\n"
                           "TIME 1 1 double\n"
                           "2.5\n" +
                           kTetra.substr(kTetra.find("POINTS")) +
                           "CELL_DATA 1\n"
                           "FIELD cells 2\n"
                           "material 1 1 int\n"
                           "3\n"
                           "empty 0 1 float\n"
                           "SCALARS after int\n"
                           "9\n";
  rw_mesh_vtk_struct vtk;
  ASSERT_EQ(readText(text, &vtk), 0) << __error_comment << " " << __error_lineNumber;
  ASSERT_EQ(vtk.ndataset_data, 1);
  const auto &time = std::get<vtk_data_field>(vtk.dataset_data[0].data);
  EXPECT_EQ(vtk.dataset_data[0].name, "FieldData");
  EXPECT_EQ(vtk.dataset_data[0].ntuples, 1);
  ASSERT_EQ(time.narrays, 1);
  EXPECT_EQ(valuesAs<double>(time.arrays[0].values), (std::vector<double>{2.5}));
  ASSERT_EQ(vtk.ncell_data, 2);
  const auto &cells = std::get<vtk_data_field>(vtk.cell_data[0].data);
  ASSERT_EQ(cells.narrays, 2);
  EXPECT_EQ(cells.arrays[0].name, "material");
  EXPECT_EQ(valuesAs<int>(cells.arrays[0].values), (std::vector<int>{3}));
  EXPECT_EQ(cells.arrays[1].data_type, VTK_FLOAT);
  EXPECT_TRUE(cells.arrays[1].values.empty());
  EXPECT_EQ(valuesAs<int>(scalarsOf(vtk.cell_data[1]).values), (std::vector<int>{9}));
}

TEST(VtkReader, BinaryFileAndItsLineEnds) {
  const std::string head = "# vtk DataFile Version 3.0\ntitle\nBINARY\nDATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n";
  // Twelve big-endian doubles, 96 bytes. The final 1.5 has a non-trivial byte pattern, so a wrong
  // byte order shows up in points[11].
  const std::string points = bigEndian(std::vector<double>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1.5});
  const std::string rest = "CELLS 1 5\n" + bigEndian(std::vector<std::int32_t>{4, 0, 1, 2, 3}) +
                           "\nCELL_TYPES 1\n" + bigEndian(std::vector<std::int32_t>{10}) +
                           "\nPOINT_DATA 4\nSCALARS m short\nLOOKUP_TABLE default\n" +
                           std::string("\x00\x01\xff\xfe\x00\x03\x00\x04", 8) + "\n";
  // After a binary block the reader must skip either LF or CRLF before the next keyword.
  for (const std::string &end : {std::string("\n"), std::string("\r\n")}) {
    rw_mesh_vtk_struct vtk;
    ASSERT_EQ(readText(head + points + end + rest, &vtk), 0) << __error_comment << " " << __error_lineNumber;
    const auto *grid = vtk_unstructured_grid(&vtk);
    EXPECT_EQ(grid->points[11], 1.5);
    EXPECT_EQ(grid->connectivity, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(grid->types, (std::vector<int>{10}));
    EXPECT_EQ(valuesAs<std::int16_t>(scalarsOf(vtk.point_data[0]).values),
              (std::vector<std::int16_t>{1, -2, 3, 4}));
  }
  rw_mesh_vtk_struct vtk;
  EXPECT_EQ(readText(head + points + "x" + rest, &vtk), 1);
  EXPECT_STREQ(__error_comment, "Error in reading binary data. Skipped line ending symbols");
  EXPECT_EQ(__error_lineNumber, 6);
  EXPECT_EQ(readText(head + points.substr(0, 40), &vtk), 1);
  EXPECT_STREQ(__error_comment, "Error in reading binary data");
  EXPECT_EQ(__error_lineNumber, 6);
  // A cell list that does not add up.
  const std::string badCells =
      "CELLS 1 5\n" + bigEndian(std::vector<std::int32_t>{3, 0, 1, 2, 3}) + "\nCELL_TYPES 1\n";
  EXPECT_EQ(readText(head + points + "\n" + badCells, &vtk), 1);
  EXPECT_STREQ(__error_comment, "Summary size of cells don't equal size of cells");
  EXPECT_EQ(__error_lineNumber, 8);
}

TEST(VtkReader, StructuredGridOfFloats) {
  std::string text = kHead + "DATASET STRUCTURED_GRID\nDIMENSIONS 2 2 2\nPOINTS 8 float\n";
  for (int k = 0; k < 8; ++k)
    text += std::to_string(k & 1) + " " + std::to_string((k >> 1) & 1) + " " + std::to_string(k >> 2) + "\n";
  // A 2x2x2 grid has (2-1)^3 = 1 cell. CELL_DATA may come before POINT_DATA, and neither data line
  // needs a LOOKUP_TABLE.
  text += "CELL_DATA 1\nSCALARS c double\n0.5\nPOINT_DATA 8\nSCALARS p int\n1 2 3 4 5 6 7 8\n";
  rw_mesh_vtk_struct vtk;
  ASSERT_EQ(readText(text, &vtk), 0) << __error_comment << " " << __error_lineNumber;
  EXPECT_EQ(vtk.dataset_type, VTK_STRUCTURED_GRID);
  const auto *grid = vtk_structured_grid(&vtk);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->nx * grid->ny * grid->nz, 8);
  EXPECT_EQ(grid->points.size(), 24u);
  EXPECT_EQ(grid->points[21], 1.0);
  EXPECT_EQ(vtk.ncell_data, 1);
  EXPECT_EQ(vtk.npoint_data, 1);
}

TEST(VtkReader, OtherVersionsPrintANotice) {
  RunResult run = run_in_child([] {
    rw_mesh_vtk_struct vtk;
    // Version 4.2 still reads completely, after the notice is printed.
    const int status = readText("# vtk DataFile Version 4.2\ntitle\nASCII\n" + kTetra, &vtk);
    std::printf("status %d cells %d\n", status, vtk_unstructured_grid(&vtk)->ncells);
  });
  EXPECT_EQ(run.out,
            "Version of VTK is 4.2, The work guarantee is given only for 2.x or 3.x.\n"
            "status 0 cells 1\n");
}

TEST(VtkReader, VersionFivePointsAndCells) {
  // "CELLS 3 7" means three offsets and seven connectivity entries: two cells of 4 and 3 vertices.
  // CELL_DATA is read past but not kept (data 0), as the notice says.
  const std::string grid =
      "# vtk DataFile Version 5.1\nvtk output\nASCII\nDATASET UNSTRUCTURED_GRID\n"
      "POINTS 5 float\n0 0 0 1 0 0 0 1 0\n0 0 1 1 1 1\n"
      "CELLS 3 7\nOFFSETS vtktypeint64\n0 4 7\nCONNECTIVITY vtktypeint64\n0 1 2 3\n1 2 4\n"
      "CELL_TYPES 2\n10\n5\n\nCELL_DATA 2\nSCALARS m int\n1 2\n";
  RunResult run = run_in_child([&] {
    rw_mesh_vtk_struct vtk;
    const int status = readText(grid, &vtk);
    const auto *g = vtk_unstructured_grid(&vtk);
    std::printf("status %d cells %d sizes %d %d offsets %d %d %d types %d %d data %d\n", status, g->ncells,
                g->sizes[0], g->sizes[1], g->offsets[0], g->offsets[1], g->offsets[2], g->types[0], g->types[1],
                vtk.ncell_data);
  });
  EXPECT_EQ(run.out,
            "Version of VTK is 5.1, Only the points and cells will be read.\n"
            "status 0 cells 2 sizes 4 3 offsets 0 4 7 types 10 5 data 0\n");

  struct Case {
    std::string text;
    const char *message;
  };
  const std::string head = "# vtk DataFile Version 5.1\nvtk output\nASCII\n";
  const std::string points = "POINTS 4 float\n0 0 0 1 0 0 0 1 0 0 0 1\n";
  // Each failure runs in a child because 5.1 files print a notice. The word after OFFSETS or
  // CONNECTIVITY is given as x, and the POLYDATA read below succeeds with it. In the -2147483648
  // case, 4 minus that offset cannot be held in an int, and a step down must still be reported.
  // "CELLS 1 0" is one offset and zero cells, so CELL_TYPES 1 does not match.
  const Case failures[] = {
      {head + "DATASET POLYDATA\n" + points + "POLYGONS 3 5\nOFFSETS vtktypeint64\n0 3 5\nCONNECTIVITY x\n0 1 2 2 3\n",
       "Inappropriate cell type"},
      {head + "DATASET UNSTRUCTURED_GRID\n" + points + "CELLS 2 4\nOFFSETS x\n1 4\n", "Offsets of cells must start at 0"},
      {head + "DATASET UNSTRUCTURED_GRID\n" + points + "CELLS 3 4\nOFFSETS x\n0 4 3\n",
       "Offsets of cells must not decrease"},
      // A step down whose difference an int cannot hold.
      {head + "DATASET UNSTRUCTURED_GRID\n" + points + "CELLS 3 4\nOFFSETS x\n0 4 -2147483648\n",
       "Offsets of cells must not decrease"},
      {head + "DATASET UNSTRUCTURED_GRID\n" + points + "CELLS 2 4\nOFFSETS x\n0 3\n",
       "Summary size of cells don't equal size of cells"},
      {head + "DATASET UNSTRUCTURED_GRID\n" + points + "CELLS 2 4\nOFFSETS x\n0 4\n", "Missing cells block"},
      {head + "DATASET UNSTRUCTURED_GRID\n" + points + "CELLS 2 4\nOFFSETS x\n0 4\nCONNECTIVITY x\n0 1 2 9\n"
              "CELL_TYPES 1\n10\n",
       "Vertex 9 of cell 0 is out of range of points"},
      {head + "DATASET UNSTRUCTURED_GRID\n" + points + "CELLS 1 0\nCELL_TYPES 1\n10\n",
       "Count of cells type don't equal count of cells"},
      {head + "DATASET UNSTRUCTURED_GRID\nPOINT 4 float\n", "Missing points block"},
  };
  for (const Case &c : failures) {
    RunResult failed = run_in_child([&] {
      rw_mesh_vtk_struct vtk;
      std::printf("%d %s\n", readText(c.text, &vtk), __error_comment);
    });
    EXPECT_NE(failed.out.find(std::string("1 ") + c.message + "\n"), std::string::npos) << c.text << failed.out;
  }
  // Triangles and quads of a POLYDATA file; other kinds give an empty record.
  RunResult poly = run_in_child([&] {
    rw_mesh_vtk_struct vtk;
    // Polygons of 3 and 4 vertices come back with types 5 and 9. A STRUCTURED_POINTS dataset gives
    // status 0 with dataset_type 0.
    int status = readText(head + "DATASET POLYDATA\n" + points +
                              "POLYGONS 3 7\nOFFSETS vtktypeint64\n0 3 7\nCONNECTIVITY x\n0 1 2 0 1 3 2\n",
                          &vtk);
    std::printf("%d %d %d\n", status, vtk_unstructured_grid(&vtk)->types[0], vtk_unstructured_grid(&vtk)->types[1]);
    status = readText(head + "DATASET STRUCTURED_POINTS\n", &vtk);
    std::printf("%d %d\n", status, vtk.dataset_type);
  });
  EXPECT_NE(poly.out.find("0 5 9\n"), std::string::npos) << poly.out;
  EXPECT_NE(poly.out.find("0 0\n"), std::string::npos) << poly.out;
}

TEST(VtkReader, OneVeryLongValueLine) {
  // 60000 coordinates on a single line. The only cell uses vertex 19999, the last point, which
  // stays in range.
  const int n = 20000;
  std::string text = kHead + "DATASET UNSTRUCTURED_GRID\nPOINTS " + std::to_string(n) + " double\n";
  for (int k = 0; k < 3 * n; ++k) text += std::to_string(k) + ".125 ";
  text += "\nCELLS 1 4\n3 0 1 19999\nCELL_TYPES 1\n5\n";
  rw_mesh_vtk_struct vtk;
  ASSERT_EQ(readText(text, &vtk), 0) << __error_comment << " " << __error_lineNumber;
  const auto *grid = vtk_unstructured_grid(&vtk);
  ASSERT_EQ(grid->points.size(), 3u * n);
  for (int k = 0; k < 3 * n; ++k) ASSERT_EQ(grid->points[k], k + 0.125);
  // Line numbers after it count it as one line.
  text += "POINT_DATA 3\n";
  EXPECT_EQ(readText(text, &vtk), 1);
  EXPECT_EQ(__error_lineNumber, 11);
}

TEST(VtkRoundTrip, PointsCellsMaskAndFunctionByteForByte) {
  const double pts[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
  const int conn[] = {0, 1, 2, 3, 1, 2, 3, 4};
  const int sizes[] = {4, 4}, types[] = {10, 10};
  const int pointMask[] = {1, 2, 3, 4, -5};
  const double cellFunction[] = {0.1, -2.5e-7};
  TempDir dir;
  const std::string path = dir.file("round.vtk");
  // Five points, one int point mask, two tetrahedra and one double cell function, written as
  // ASCII.
  ASSERT_EQ(write_format_vtk_unstructured_simplified(5, pts, 1, pointMask, 0, nullptr, 2, conn, sizes, types,
                                                     nullptr, 0, nullptr, 1, cellFunction, path.c_str(), 0),
            0);
  // Each point or function value is written with 16 digits after the point in exponent form, so
  // 0.1 appears as 1.0000000000000001e-01, enough for the read-back to reproduce each double
  // exactly. "CELLS 2 10" counts each cell's vertex count plus its four vertices.
  const std::string expected =
      "# vtk DataFile Version 3.0\nFile generated be rw_mesh\nASCII\n"
      "DATASET UNSTRUCTURED_GRID\nPOINTS 5 double\n"
      " 0.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
      " 1.0000000000000000e+00  0.0000000000000000e+00  0.0000000000000000e+00\n"
      " 0.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00\n"
      " 0.0000000000000000e+00  0.0000000000000000e+00  1.0000000000000000e+00\n"
      " 1.0000000000000000e+00  1.0000000000000000e+00  1.0000000000000000e+00\n"
      "CELLS 2 10\n4 0 1 2 3\n4 1 2 3 4\n"
      "CELL_TYPES 2\n10 10\n"
      "POINT_DATA 5\nSCALARS mask_1 int\nLOOKUP_TABLE default\n1 2 3 4 -5\n"
      "CELL_DATA 2\nSCALARS function_1 double\nLOOKUP_TABLE default\n"
      " 1.0000000000000001e-01 -2.4999999999999999e-07\n";
  EXPECT_EQ(read_file(path), expected);

  rw_mesh_vtk_struct vtk;
  ASSERT_EQ(read_format_vtk_struct(&vtk, path.c_str(), 1), 0) << __error_comment;
  const auto *grid = vtk_unstructured_grid(&vtk);
  EXPECT_EQ(grid->points, std::vector<double>(pts, pts + 15));
  EXPECT_EQ(grid->connectivity, std::vector<int>(conn, conn + 8));
  EXPECT_EQ(valuesAs<int>(scalarsOf(vtk.point_data[0]).values), std::vector<int>(pointMask, pointMask + 5));
  EXPECT_EQ(valuesAs<double>(scalarsOf(vtk.cell_data[0]).values), std::vector<double>(cellFunction, cellFunction + 2));

  // Written back, BINARY with float points and as ASCII again.
  const std::string binary = dir.file("round_binary.vtk");
  // The points here are all 0 or 1, which float holds exactly, so float points still compare equal
  // after the round trip.
  ASSERT_EQ(write_format_vtk_struct(&vtk, binary.c_str(), VTK_WRITE_BINARY | VTK_WRITE_FLOAT_POINTS), 0);
  rw_mesh_vtk_struct again;
  ASSERT_EQ(read_format_vtk_struct(&again, binary.c_str(), 1), 0) << __error_comment;
  EXPECT_EQ(vtk_unstructured_grid(&again)->points, grid->points);
  EXPECT_EQ(vtk_unstructured_grid(&again)->types, grid->types);
  EXPECT_EQ(scalarsOf(again.cell_data[0]).values, scalarsOf(vtk.cell_data[0]).values);
  const std::string ascii = dir.file("round_again.vtk");
  ASSERT_EQ(write_format_vtk_struct(&again, ascii.c_str(), 0), 0);
  // Writing the struct read from the binary file back as ASCII must reproduce the first file byte
  // for byte, including the double cell function.
  EXPECT_EQ(read_file(ascii), expected);
}

TEST(VtkRoundTrip, EveryValueTypeInBothForms) {
  const double point[] = {1, 2, 3};
  auto vtk = rw_mesh_vtk_create_unstructured_simplified_uniform(1, point, 0, nullptr, 5);
  auto *grid = vtk_unstructured_grid(vtk.get());
  // The cell arrays are filled by hand and kept consistent: one vertex cell of type 1, with
  // offsets holding ncells + 1 entries.
  grid->ncells = 1;
  grid->connectivity = {0};
  grid->sizes = {1};
  grid->types = {1};
  grid->offsets = {0, 1};
  const unsigned char bits[] = {0, 1, 1};
  const unsigned char uchars[] = {0, 200, 255};
  const signed char chars[] = {-128, 5, 127};
  const std::uint16_t ushorts[] = {0, 40000, 65535};
  const std::int16_t shorts[] = {-32768, 7, 32767};
  const std::uint32_t uints[] = {0, 3000000000u, 4294967295u};
  const std::int32_t ints[] = {-2147483647 - 1, 0, 2147483647};
  const float floats[] = {-1.5f, 3.25e-20f, 1e30f};
  const double doubles[] = {-0.0, 1.0 / 3.0, 6.02e23};
  // Indexed by type number minus one; types 8 and 9 reuse the 32-bit arrays.
  const void *arrays[] = {bits, uchars, chars, ushorts, shorts, uints, ints, uints, ints, floats, doubles};
  vtk_data_field *field = vtk_data_field_add_field(vtk.get(), 1, "all");
  // Each array is added with a null name and three values. The names read back as Array0 to
  // Array10 in order.
  for (int type = 1; type <= 11; ++type) vtk_data_field_add_array(field, nullptr, 3, 1, type, arrays[type - 1]);
  for (int flags : {0, VTK_WRITE_BINARY}) {
    TempDir dir;
    const std::string path = dir.file("types.vtk");
    ASSERT_EQ(write_format_vtk_struct(vtk.get(), path.c_str(), flags), 0);
    rw_mesh_vtk_struct back;
    ASSERT_EQ(read_format_vtk_struct(&back, path.c_str(), 1), 0) << __error_comment << " " << __error_lineNumber;
    EXPECT_EQ(vtk_unstructured_grid(&back)->points, std::vector<double>(point, point + 3));
    ASSERT_EQ(back.npoint_data, 1);
    const auto &got = std::get<vtk_data_field>(back.point_data[0].data);
    ASSERT_EQ(got.narrays, 11);
    for (int type = 1; type <= 11; ++type) {
      EXPECT_EQ(got.arrays[type - 1].data_type, type);
      EXPECT_EQ(got.arrays[type - 1].name, "Array" + std::to_string(type - 1));
      // Values are compared as raw bytes, so -0.0 and each extreme must survive both the ASCII and
      // the binary form unchanged.
      EXPECT_EQ(got.arrays[type - 1].values, field->arrays[type - 1].values) << type << " flags " << flags;
    }
  }
}

// Cell lines are read word by word as "%d" reads each word: short decimal
// words, long ones, signs, leading zeros, a number at the front of a word and
// every separator give what the general conversion gives.
TEST(VtkReader, CellWordsConvertAsAFormattedScan) {
  struct Case {
    std::string line;
    // An empty nodes list marks a case that must fail with message.
    std::vector<int> nodes;  // empty: the read fails with `message`
    const char *message;
  };
  // Tab, vertical tab and CR separate words, but form feed does not. A number at the front of a
  // word is read and the rest of the word dropped, so "3x" and "3.9" give 3. Signs and leading
  // zeros are accepted, and 2147483648, which overflows int, fails. "-1" converts but fails the
  // point-range check, while "-4" fails as a size.
  const std::vector<Case> cases = {
      {"4 0 1 2 3", {0, 1, 2, 3}, nullptr},
      {"4\t0\v1\r2  3", {0, 1, 2, 3}, nullptr},
      {"  4 3 2 1 0  ", {3, 2, 1, 0}, nullptr},
      {"+4 +0 1 02 000000000003", {0, 1, 2, 3}, nullptr},
      {"4 0 1 2 3x", {0, 1, 2, 3}, nullptr},
      {"4 0 1 2 3.9", {0, 1, 2, 3}, nullptr},
      {"4 0 1 2 -0", {0, 1, 2, 0}, nullptr},
      {"4 0 1 2", {}, "Can't read cell vertex"},
      {"4 0 1 2 x3", {}, "Can't read cell vertex"},
      {"4 0 1 2 2147483648", {}, "Can't read cell vertex"},
      {"4 0 1 2 99999999999999999999", {}, "Can't read cell vertex"},
      {"4 0 1 2 -1", {}, "Vertex -1 of cell 0 is out of range of points"},
      {"4 0 1 2 4", {}, "Vertex 4 of cell 0 is out of range of points"},
      {"4 0 1 2 123456789", {}, "Vertex 123456789 of cell 0 is out of range of points"},
      {"-4 0 1 2 3", {}, "Can't read cell size"},
      {"x", {}, "Can't read cell size"},
      {"4\f0 1 2 3", {}, "Can't read cell vertex"},  // form feed joins "4\f0": one word, read as 4
  };
  for (const Case &c : cases) {
    const std::string text = kHead +
                             "DATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0 1 0 0\n0 1 0 0 0 1\nCELLS 1 5\n" +
                             c.line + "\nCELL_TYPES 1\n10\n";
    rw_mesh_vtk_struct vtk;
    const int result = readText(text, &vtk);
    if (c.nodes.empty()) {
      EXPECT_EQ(result, 1) << c.line;
      EXPECT_STREQ(__error_comment, c.message) << c.line;
      continue;
    }
    ASSERT_EQ(result, 0) << c.line << ": " << __error_comment;
    const auto *grid = vtk_unstructured_grid(&vtk);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->connectivity, c.nodes) << c.line;
  }
}

// The cell list is free-form: each cell is its vertex count and its vertices
// wherever the lines break. Lists of one cell per line read as they always
// have, words after a cell's vertices passed over.
TEST(VtkReader, CellListsWrappedAnywhere) {
  const std::string points =
      "DATASET UNSTRUCTURED_GRID\nPOINTS 5 double\n0 0 0 1 0 0\n0 1 0 0 0 1\n1 1 1\n";  // lines 4-8
  const std::vector<int> connectivity = {0, 1, 2, 3, 1, 2, 4, 1, 2, 3, 4};
  struct Case {
    const char *list;
    const char *message;  // nullptr: reads as the tetrahedron, triangle and tetrahedron
    int line;
  };
  const Case cases[] = {
      {"4 0 1 2 3\n3 1 2 4\n4 1 2 3 4\n", nullptr, 0},
      {"4 0 1 2 3 3 1 2 4 4 1 2 3 4\n", nullptr, 0},
      {"4 0 1\n2 3 3\n1 2 4 4 1\n2 3 4\n", nullptr, 0},
      {"4\n0 1 2 3\n3\n1 2 4\n4\n1 2 3 4\n", nullptr, 0},
      {"  4 0 1 2 3 3\t1 2 \n 4\n4 1 2 3 4 ignored\n", nullptr, 0},
      {"4 0 1 2 3 99 98\n3 1 2 4 7\n4 1 2 3 4 +\n", nullptr, 0},  // one per line, extra words passed over
      // Failures of a list that reads neither way: as one cell per line,
      // unless the first line holds more than one cell.
      {"4 0 1 2\n3 1 2 4\n4 1 2 3 4\n", "Can't read cell vertex", 10},
      {"4 0 1 2 3\n3 1 2 x\n4 1 2 3 4\n", "Can't read cell vertex", 11},
      {"4 0 1 2 3 3 1 2 4\n\n4 1 2 3 4\n", "Can't read cell size", 11},
      {"4 0 1\n\n2 3 3 1 2 4 4 1 2 3 4\n", "Can't read cell vertex", 10},
      {"4 0 1 2 3 3 1 2 4 4 1 2 3\n", "Can't read cell vertex", 11},
      {"4 0 1 2 3 3 1 2 4 5 1 2 3 4 0\n", "Summary size of cells don't equal size of cells", 10},
      {"4 0 1 2 3 3 1\n2 x 4 1 2 3 4\n", "Can't read cell vertex", 11},
      {"4 0 1 2 3 3 1 2 4\n4 1 2 3 5\n", "Vertex 5 of cell 2 is out of range of points", 13},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.list);
    rw_mesh_vtk_struct vtk;
    const int status = readText(kHead + points + "CELLS 3 14\n" + c.list + "CELL_TYPES 3\n10 5 10\n", &vtk);
    if (c.message != nullptr) {
      EXPECT_EQ(status, 1);
      EXPECT_STREQ(__error_comment, c.message);
      EXPECT_EQ(__error_lineNumber, c.line);
      continue;
    }
    ASSERT_EQ(status, 0) << __error_comment << " " << __error_lineNumber;
    const auto *grid = vtk_unstructured_grid(&vtk);
    EXPECT_EQ(grid->connectivity, connectivity);
    EXPECT_EQ(grid->sizes, (std::vector<int>{4, 3, 4}));
    EXPECT_EQ(grid->offsets, (std::vector<int>{0, 4, 7, 11}));
    EXPECT_EQ(grid->types, (std::vector<int>{10, 5, 10}));
  }
  // Data after a wrapped list keep their line numbers.
  rw_mesh_vtk_struct vtk;
  EXPECT_EQ(readText(kHead + points + "CELLS 3 14\n4 0 1 2 3 3 1\n2 4 4 1 2 3 4\nCELL_TYPES 3\n10 5 10\nCELL_DATA 2\n",
                     &vtk),
            1);
  EXPECT_STREQ(__error_comment, "CELL_DATA countOfCells don't equal CELLS countOfCells");
  EXPECT_EQ(__error_lineNumber, 14);
}

// Cell types spread over lines as they like, with the same conversion.
TEST(VtkReader, CellTypeWordsOverSeveralLines) {
  // Three cells of two vertices make 3 + 6 = 9 words.
  const std::string cells = "CELLS 3 9\n2 0 1\n2 1 2\n2 2 3\n";
  const std::string points = "DATASET UNSTRUCTURED_GRID\nPOINTS 4 double\n0 0 0 1 0 0\n0 1 0 0 0 1\n";
  rw_mesh_vtk_struct vtk;
  // The three types span two lines with a sign, a tab and leading zeros, and all read as 3.
  ASSERT_EQ(readText(kHead + points + cells + "CELL_TYPES 3\n3 +3\n\t003\n", &vtk), 0);
  EXPECT_EQ(vtk_unstructured_grid(&vtk)->types, (std::vector<int>{3, 3, 3}));
  rw_mesh_vtk_struct bad;
  // The word "three" does not start with a number, so the third type fails to read.
  EXPECT_EQ(readText(kHead + points + cells + "CELL_TYPES 3\n3 3 three\n", &bad), 1);
  EXPECT_STREQ(__error_comment, "Can't read count of cell type");
}
