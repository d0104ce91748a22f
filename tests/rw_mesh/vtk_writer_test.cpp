/*
 * Tests the ASCII VTK writer by writing records to temporary files and comparing the text with
 * expected strings. The expected strings cover headers, point blocks, cell lists, data sections,
 * number formats checked against printf, and lines wrapped after a fixed count. The simplified
 * writers take flat arrays and name the columns of masks and functions themselves. Refusals return
 * 1 and leave their message, line number and file name in the shared error variables, which the
 * tests read right after the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/text_writer.h"
#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_write_simplified.h"
#include "rw_mesh/vtk_writer.h"
#include "support/run_program.h"

namespace {

const std::string kHead = "# vtk DataFile Version 3.0\nFile generated be rw_mesh\nASCII\n";

// The status check is an EXPECT, so a failed write is reported but the test still gets the file
// text and can compare it.
std::string writeText(const rw_mesh_vtk_struct *vtk, int flags = 0) {
  TempDir dir;
  const std::string path = dir.file("out.vtk");
  EXPECT_EQ(write_format_vtk_struct(vtk, path.c_str(), flags), 0);
  return read_file(path);
}

// Reference text from snprintf; 64 bytes hold any %23.16le or %.6e result, the longest being about
// 24 characters for a three-digit exponent.
std::string formatWith(const char *format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Each value as the block writer formats it, one per line, through one writer.
std::vector<std::string> blockFormatted(const std::vector<double> &values, int precision, int width) {
  // open_memstream gathers the writer's output in a buffer that grows as needed; text and size are
  // valid only after fclose, and the buffer must be released with free.
  char *text = nullptr;
  std::size_t size = 0;
  std::FILE *f = open_memstream(&text, &size);
  {
    TextWriter w(f);
    for (double v : values) {
      w.put_exp(v, precision, width);
      w.put_char('\n');
    }
  }
  std::fclose(f);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits on each newline; the writer ends every value with one, so there is one line per input
  // value and no trailing piece.
  for (std::size_t k = 0; k < size; ++k) {
    if (text[k] != '\n') continue;
    lines.emplace_back(text + start, k - start);
    start = k + 1;
  }
  std::free(text);
  return lines;
}

}  // namespace

// Two points and no cells: the counts still appear as CELLS 0 0 and CELL_TYPES 0.
TEST(VtkWriter, GridWithoutCellsOrData) {
  const double pts[] = {1, 2, 3, -0.5, 0, 1e-300};
  auto vtk = rw_mesh_vtk_create_unstructured_simplified_uniform(2, pts, 0, nullptr, 10);
  // Double points use width 23 with 16 digits, joined by one space. 1.0 takes 22 characters and
  // gets a leading pad; 1e-300 has a three-digit exponent, fills all 23 and has no pad.
  EXPECT_EQ(writeText(vtk.get()), kHead +
                                      "DATASET UNSTRUCTURED_GRID\n"
                                      "POINTS 2 double\n"
                                      " 1.0000000000000000e+00  2.0000000000000000e+00  3.0000000000000000e+00\n"
                                      "-5.0000000000000000e-01  0.0000000000000000e+00 1.0000000000000000e-300\n"
                                      "CELLS 0 0\n"
                                      "CELL_TYPES 0\n");
  // With VTK_WRITE_FLOAT_POINTS the coordinates are narrowed to float and printed as %.6e without
  // padding, so 1e-300 underflows to 0.000000e+00.
  EXPECT_EQ(writeText(vtk.get(), VTK_WRITE_FLOAT_POINTS).substr(kHead.size()),
            "DATASET UNSTRUCTURED_GRID\nPOINTS 2 float\n"
            "1.000000e+00 2.000000e+00 3.000000e+00\n-5.000000e-01 0.000000e+00 0.000000e+00\n"
            "CELLS 0 0\nCELL_TYPES 0\n");
}

TEST(VtkWriter, NumbersMatchTheirPrintfForms) {
  // A fixed seed keeps the run repeatable. Random bit patterns reach NaNs, infinities, subnormals
  // and both signs of zero; ldexp of an integer below 100000 with exponent -40 to 39 gives exactly
  // representable values with short mantissas, where rounding at the last digit matters most.
  std::mt19937_64 random(7);
  std::vector<double> values = {0.0, -0.0, 1.0, 0.1, 1e308, -1e-308, 4.9e-324, 123456789.123456789,
                                std::numeric_limits<double>::infinity(), std::nan("")};
  for (int k = 0; k < 2000; ++k) {
    std::uint64_t bits = random();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(std::ldexp(static_cast<double>(random() % 100000), static_cast<int>(random() % 80) - 40));
  }
  std::vector<double> floats;
  // Each value is rounded to float and widened again, so the narrow format is compared on the same
  // double that printf receives.
  for (double v : values) floats.push_back(static_cast<float>(v));
  // Width 0 means no padding, which matches the narrow %.6e form.
  const std::vector<std::string> wide = blockFormatted(values, 16, 23), narrow = blockFormatted(floats, 6, 0);
  ASSERT_EQ(wide.size(), values.size());
  ASSERT_EQ(narrow.size(), floats.size());
  for (std::size_t k = 0; k < values.size(); ++k) {
    // ASSERT stops at the first mismatch, so a broken formatter prints one value instead of
    // thousands.
    ASSERT_EQ(wide[k], formatWith("%23.16le", values[k])) << values[k];
    ASSERT_EQ(narrow[k], formatWith("%.6e", floats[k])) << values[k];
  }
}

// Thirty points and 25 triangles. The CELLS header counts 25 * (1 + 3) = 100 entries. Cell types
// are written twenty per line, 20 and then 5, while the data values wrap after ten.
TEST(VtkWriter, CellsTypesAndTenValuesPerLine) {
  std::vector<double> pts(3 * 30, 0.0);
  std::vector<int> tris;
  for (int k = 0; k < 25; ++k) tris.insert(tris.end(), {k, k + 1, k + 2});
  auto vtk = rw_mesh_vtk_create_unstructured_simplified_uniform(30, pts.data(), 25, tris.data(), 5);
  std::vector<int> marks(12);
  for (int k = 0; k < 12; ++k) marks[k] = k - 2;
  // A 12-value mask under CELL_DATA 25: the section count comes from the cells and the values are
  // written as given, -2 to 7 on one line and 8 9 on the next.
  rw_mesh_vtk_add_mask_cells(vtk.get(), 12, marks.data(), "mark");
  const std::string text = writeText(vtk.get());
  EXPECT_NE(text.find("CELLS 25 100\n3 0 1 2\n3 1 2 3\n"), std::string::npos);
  EXPECT_NE(text.find("CELL_TYPES 25\n5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5\n5 5 5 5 5\n"), std::string::npos);
  // Without point arrays no POINT_DATA section is written.
  EXPECT_EQ(text.find("POINT_DATA"), std::string::npos);
  const std::string tail = "CELL_DATA 25\nSCALARS mark int\nLOOKUP_TABLE default\n-2 -1 0 1 2 3 4 5 6 7\n8 9\n";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(VtkWriter, DataArraysOfEveryKind) {
  // Every data kind in the point section of a record with no geometry.
  rw_mesh_vtk_struct vtk;  // no geometry: the sections follow the head with counts 0
  const double three[] = {1, 2, 3, 4, 5, 6};
  rw_mesh_vtk_add_function_points(&vtk, 6, three, "f");
  // Tuple and component counts are changed in place, so the six doubles are written as 2 tuples of
  // 3 on one line under SCALARS f double 3.
  vtk.point_data[0].ntuples = 2;  // 2 tuples of 3 components
  std::get<rw_mesh_vtk_scalars_struct>(vtk.point_data[0].data).ncomponents = 3;
  const signed char chars[] = {-3, 65};
  // Unnamed arrays are written as Array followed by their index in the section: this char array is
  // index 1, and the unnamed vectors below are index 4.
  rw_mesh_vtk_add_scalars(&vtk, 1, 2, VTK_CHAR, chars, nullptr);
  const unsigned char bits[] = {0, 7};
  // Bit values are written as 0 or 1, so the 7 appears as 1.
  rw_mesh_vtk_add_scalars(&vtk, 1, 2, VTK_BIT, bits, "b");
  // Vectors without values get only their header line.
  rw_mesh_vtk_add_vectors(&vtk, 1, 1, VTK_FLOAT, nullptr, "novalues");
  const float vec[] = {0.5f, -1.f, 2.f};
  rw_mesh_vtk_add_vectors(&vtk, 1, 1, VTK_FLOAT, vec, nullptr);
  vtk_data_field *field = vtk_data_field_add_field(&vtk, 1, "fd");
  const int ints[] = {1, 2};
  vtk_data_field_add_array(field, "a", 2, 1, VTK_INT, ints);
  // Inside a field, arrays are written as name, components, tuples and type; an unnamed array is
  // named by its index in the field, and one with 0 tuples gets no value line.
  vtk_data_field_add_array(field, nullptr, 0, 1, VTK_INT, nullptr);
  EXPECT_EQ(writeText(&vtk), kHead +
                                 "POINT_DATA 0\n"
                                 "SCALARS f double 3\nLOOKUP_TABLE default\n"
                                 " 1.0000000000000000e+00  2.0000000000000000e+00  3.0000000000000000e+00 "
                                 " 4.0000000000000000e+00  5.0000000000000000e+00  6.0000000000000000e+00\n"
                                 "SCALARS Array1 char\nLOOKUP_TABLE default\n-3 65\n"
                                 "SCALARS b bit\nLOOKUP_TABLE default\n0 1\n"
                                 "VECTORS novalues float\n"
                                 "VECTORS Array4 float\n5.000000e-01 -1.000000e+00 2.000000e+00\n"
                                 "FIELD fd 2\na 1 2 int\n1 2\nArray1 1 0 int\n");
}

TEST(VtkWriter, SimplifiedWriterNamesColumns) {
  const double pts[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const int tri[] = {0, 1, 2};
  const int sizes[] = {3}, types[] = {5};
  // Masks are row-major per point: with 2 columns, point k holds masks[2k] and masks[2k+1]. Column
  // 1 is therefore 1 2 3 and column 2 is 10 20 30, written as mask_1 and mask_2.
  const int masks[] = {1, 10, 2, 20, 3, 30};  // 3 rows, 2 columns
  const double fn[] = {0.25};
  TempDir dir;
  const std::string path = dir.file("s.vtk");
  ASSERT_EQ(write_format_vtk_unstructured_simplified(3, pts, 2, masks, 0, nullptr, 1, tri, sizes, types, nullptr, 0,
                                                     nullptr, 1, fn, path.c_str(), 0),
            0);
  const std::string text = read_file(path);
  EXPECT_NE(text.find("CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\n"
                      "POINT_DATA 3\nSCALARS mask_1 int\nLOOKUP_TABLE default\n1 2 3\n"
                      "SCALARS mask_2 int\nLOOKUP_TABLE default\n10 20 30\n"
                      "CELL_DATA 1\nSCALARS function_1 double\nLOOKUP_TABLE default\n 2.5000000000000000e-01\n"),
            std::string::npos)
      << text;

  // A structured grid names its columns after points and cells.
  const double grid[24] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1};
  const int cellMask[] = {4};
  // A 2x2x2 structured grid has 8 points and 1 cell; its cell mask is named cells_mask_1.
  ASSERT_EQ(write_format_vtk_structured_simplified(2, 2, 2, grid, 0, nullptr, 0, nullptr, 1, cellMask, 0, nullptr,
                                                   path.c_str(), 0),
            0);
  EXPECT_NE(read_file(path).find("DATASET STRUCTURED_GRID\nDIMENSIONS 2 2 2\nPOINTS 8 double\n"), std::string::npos);
  EXPECT_NE(read_file(path).find("CELL_DATA 1\nSCALARS cells_mask_1 int\nLOOKUP_TABLE default\n4\n"),
            std::string::npos);

  // The uniform writer: 2-D points, quads; an unsupported dimension or type is refused.
  const double xy[] = {0, 0, 1, 0, 1, 1, 0, 1};
  const int quad[] = {0, 1, 2, 3};
  // Dimension 2 pads each point with z 0, and the quad of type 9 is written as 4 vertices, so
  // CELLS 1 5.
  ASSERT_EQ(write_format_vtk_uniform_simplified(4, xy, 2, 0, nullptr, 0, nullptr, 1, quad, 9, nullptr, 0, nullptr, 0,
                                                nullptr, path.c_str()),
            0);
  EXPECT_NE(read_file(path).find(" 1.0000000000000000e+00  1.0000000000000000e+00  0.0000000000000000e+00\n"),
            std::string::npos);
  EXPECT_NE(read_file(path).find("CELLS 1 5\n4 0 1 2 3\nCELL_TYPES 1\n9\n"), std::string::npos);
  // Dimension 1 is refused with status 1.
  EXPECT_EQ(write_format_vtk_uniform_simplified(4, xy, 1, 0, nullptr, 0, nullptr, 1, quad, 9, nullptr, 0, nullptr, 0,
                                                nullptr, path.c_str()),
            1);
  // Type 7 with this call is refused as well.
  EXPECT_EQ(write_format_vtk_uniform_simplified(4, xy, 2, 0, nullptr, 0, nullptr, 1, quad, 7, nullptr, 0, nullptr, 0,
                                                nullptr, path.c_str()),
            1);
}

TEST(VtkWriter, GappedConnectivityIsWrittenAsItsCells) {
  const double pts[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  // Offsets 0, 4 and 7 skip place 3, so -7 is never written. The CELLS count 8 comes from the
  // sizes, 2 * (1 + 3), not from the 7 places of connectivity.
  const int conn[] = {0, 1, 2, -7, 1, 2, 3};  // an unused place between the cells
  const int sizes[] = {3, 3}, types[] = {5, 5}, offsets[] = {0, 4, 7};
  auto vtk = rw_mesh_vtk_create_unstructured_simplified(4, pts, 2, conn, sizes, types, offsets);
  EXPECT_NE(writeText(vtk.get()).find("CELLS 2 8\n3 0 1 2\n3 1 2 3\n"), std::string::npos);
}

TEST(VtkWriter, RefusalsAreRecorded) {
  rw_mesh_vtk_struct vtk;
  vtk.dataset_type = VTK_POLYDATA;
  TempDir dir;
  const std::string path = dir.file("p.vtk");
  EXPECT_EQ(write_format_vtk_struct(&vtk, path.c_str(), 0), 1);
  EXPECT_EQ(read_file(path), kHead);
  EXPECT_STREQ(__error_comment, "Structured point isn't supported in current version of writer");
  EXPECT_EQ(__error_lineNumber, 0);
  const std::string missing = dir.file("no/such/dir/x.vtk");
  // A path under directories that do not exist fails at open and records the path as the error
  // file name.
  EXPECT_EQ(write_format_vtk_struct(&vtk, missing.c_str(), 0), 1);
  EXPECT_STREQ(__error_comment, "Can't open file");
  EXPECT_STREQ(__error_filename, missing.c_str());
  // A device that takes nothing: the failed write is a failure.
  if (std::FILE *full = std::fopen("/dev/full", "w")) {
    std::fclose(full);
    auto grid = rw_mesh_vtk_create_unstructured_simplified_uniform(0, nullptr, 0, nullptr, 5);
    EXPECT_EQ(write_format_vtk_struct(grid.get(), "/dev/full", 0), 1);
    EXPECT_STREQ(__error_comment, "Error in writing file");
  }
}

TEST(VtkWriter, GridShorterThanItsCountsIsRefusedUnwritten) {
  const double pts[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const int tri[] = {0, 1, 2};
  auto vtk = rw_mesh_vtk_create_unstructured_simplified_uniform(3, pts, 1, tri, 5);
  // Connectivity shorter than the one cell's offsets claim: the check runs before the file is
  // opened, so no file appears at the path.
  vtk_unstructured_grid(vtk.get())->connectivity.resize(2);
  TempDir dir;
  const std::string path = dir.file("short.vtk");
  EXPECT_EQ(write_format_vtk_struct(vtk.get(), path.c_str(), 0), 1);
  EXPECT_STREQ(__error_comment, "Arrays of the grid are shorter than its counts");
  EXPECT_EQ(std::fopen(path.c_str(), "r"), nullptr);
}
