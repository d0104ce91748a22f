/*
 * Checks VTK legacy reading at two levels. read_format_vtk_unstructured_simplified flattens a file
 * into arrays: points, connectivity, sizes, types, offsets, integer mask columns and floating
 * function columns. unstructedMeshLoadFromVtkFile and the file dispatch fill an UnstructedMesh
 * instead. Data arrays are sorted into masks or functions by their type code and stored point by
 * point or cell by cell, one column per component. Failures return 1 and leave a message in
 * __error_comment and a line number in __error_lineNumber; the mesh loader also prints them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/vtk_write_simplified.h"
#include "src/mesh/mesh_records.h"
#include "src/vorlix/mesh_dispatch.h"
#include "src/vorlix/vtk_data_flatten.h"
#include "src/vorlix/vtk_mesh_loader.h"
#include "support/run_program.h"

namespace {

// Four points and two cells: a tetrahedron (type 10) and a line (type 3). The 8 in CELLS counts
// every integer that follows: 1 + 4 for the first cell and 1 + 2 for the second.
const std::string kGrid =
    "# vtk DataFile Version 3.0\ntitle\nASCII\nDATASET UNSTRUCTURED_GRID\n"
    "POINTS 4 double\n0 0 0 1 0 0 0 1 0 0 0 1\n"
    "CELLS 2 8\n4 0 1 2 3\n2 0 3\nCELL_TYPES 2\n10 3\n";

// Every count and the status start at -1, so an output the reader never writes stands out in the
// checks.
struct Flat {
  int status = -1;
  int npoints = -1, nPointMasks = -1, nPointFunctions = -1, ncells = -1, nCellMasks = -1, nCellFunctions = -1;
  std::vector<double> points, pointFunctions, cellFunctions;
  std::vector<int> pointMasks, connectivity, sizes, types, offsets, cellMasks;
};

Flat readFlat(const std::string &text) {
  TempDir dir;
  const std::string path = dir.file("grid.vtk");
  write_file(path, text);
  Flat f;
  // The reader takes one pointer per output, and the file path comes second to last.
  f.status = read_format_vtk_unstructured_simplified(
      &f.npoints, &f.points, &f.nPointMasks, &f.pointMasks, &f.nPointFunctions, &f.pointFunctions, &f.ncells,
      &f.connectivity, &f.sizes, &f.types, &f.offsets, &f.nCellMasks, &f.cellMasks, &f.nCellFunctions,
      &f.cellFunctions, path.c_str(), 1);
  return f;
}

}  // namespace

TEST(VtkFlatten, TypesSplitIntoMasksAndFunctions) {
  // Type codes 1 to 9 count as masks, 10 and 11 as functions, and 0 and 12 as neither; no code
  // counts as both.
  for (int type = 0; type <= 12; ++type) {
    EXPECT_EQ(_vtk_type_is_mask(type), type >= 1 && type <= 9) << type;
    EXPECT_EQ(_vtk_type_is_function(type), type == 10 || type == 11) << type;
  }
}

TEST(VtkFlatReader, IntPointArrayAndDoubleCellArray) {
  const Flat f = readFlat(kGrid +
                          "POINT_DATA 4\nSCALARS m int\n5 6 7 8\n"
                          "CELL_DATA 2\nSCALARS q double\n0.5 -1\n");
  ASSERT_EQ(f.status, 0) << __error_comment;
  EXPECT_EQ(f.npoints, 4);
  EXPECT_EQ(f.points.size(), 12u);
  // The int point scalars become a single mask column and the double cell scalars a single
  // function column. Offsets hold ncells + 1 entries.
  EXPECT_EQ(f.nPointMasks, 1);
  EXPECT_EQ(f.pointMasks, (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(f.nPointFunctions, 0);
  EXPECT_TRUE(f.pointFunctions.empty());
  EXPECT_EQ(f.ncells, 2);
  EXPECT_EQ(f.connectivity, (std::vector<int>{0, 1, 2, 3, 0, 3}));
  EXPECT_EQ(f.sizes, (std::vector<int>{4, 2}));
  EXPECT_EQ(f.types, (std::vector<int>{10, 3}));
  EXPECT_EQ(f.offsets, (std::vector<int>{0, 4, 6}));
  EXPECT_EQ(f.nCellMasks, 0);
  EXPECT_TRUE(f.cellMasks.empty());
  EXPECT_EQ(f.nCellFunctions, 1);
  EXPECT_EQ(f.cellFunctions, (std::vector<double>{0.5, -1}));
}

TEST(VtkFlatReader, ColumnsFollowArraysAndComponents) {
  const Flat f = readFlat(kGrid +
                          "POINT_DATA 4\n"
                          "SCALARS pair int 2\n1 10 2 20 3 30 4 40\n"
                          "SCALARS f float\n0.25 0.5 0.75 1\n"
                          "FIELD extra 2\nflag 1 4 char\n-1 0 1 2\nsmall 1 5 short\n9 8 7 6 5\n");
  ASSERT_EQ(f.status, 0) << __error_comment;
  ASSERT_EQ(f.nPointMasks, 4);
  // Masks are stored per point, with columns in array order. For point 0 that is the two
  // components of pair (1, 10), then flag (-1), then small (9). The float array goes to the
  // functions. small has five tuples for four points, and only the first four are kept.
  EXPECT_EQ(f.pointMasks, (std::vector<int>{1, 10, -1, 9, 2, 20, 0, 8, 3, 30, 1, 7, 4, 40, 2, 6}));
  EXPECT_EQ(f.nPointFunctions, 1);
  EXPECT_EQ(f.pointFunctions, (std::vector<double>{0.25, 0.5, 0.75, 1}));
}

TEST(VtkFlatReader, RefusesShortFieldArraysAndOtherGrids) {
  // One tuple for two cells is refused. The message names both counts, and the line number stays
  // 0.
  Flat f = readFlat(kGrid + "CELL_DATA 2\nFIELD extra 1\nflag 1 1 int\n5\n");
  EXPECT_EQ(f.status, 1);
  EXPECT_STREQ(__error_comment, "FIELD Array flag has 1 tuples, fewer than the 2 of its section");
  EXPECT_EQ(__error_lineNumber, 0);

  // A structured grid is refused before any of its contents matter.
  f = readFlat("# vtk DataFile Version 3.0\nt\nASCII\nDATASET STRUCTURED_GRID\nDIMENSIONS 1 1 1\nPOINTS 1 float\n0 0 0\n");
  EXPECT_EQ(f.status, 1);
  EXPECT_STREQ(__error_comment, "It isn't unstructed grid, it's some other type of grid");
  EXPECT_EQ(__error_lineNumber, 0);

  // Nothing asked for: only the reading happens.
  TempDir dir;
  const std::string path = dir.file("grid.vtk");
  write_file(path, kGrid);
  // With every output pointer null, the file is still read and the status is 0.
  EXPECT_EQ(read_format_vtk_unstructured_simplified(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, path.c_str(), 1),
            0);
}

TEST(VtkMeshLoader, WrittenMeshComesBack) {
  const double pts[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
  const int conn[] = {0, 1, 2, 3, 1, 2, 4};
  const int sizes[] = {4, 3}, types[] = {10, 5};
  const int pointMask[] = {1, 2, 3, 4, 5};
  const int cellMask[] = {-7, 9};
  TempDir dir;
  const std::string path = dir.file("mesh.vtk");
  // The writer gets one point mask column and one cell mask column, no functions, and nullptr for
  // the offsets.
  ASSERT_EQ(write_format_vtk_unstructured_simplified(5, pts, 1, pointMask, 0, nullptr, 2, conn, sizes, types, nullptr,
                                                     1, cellMask, 0, nullptr, path.c_str(), 0),
            0);
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  ASSERT_EQ(unstructedMeshLoadFromVtkFile(&mesh, path.c_str()), 0);
  EXPECT_EQ(mesh.npoints, 5);
  EXPECT_EQ(mesh.points, std::vector<double>(pts, pts + 15));
  EXPECT_EQ(mesh.point_mask, std::vector<int>(pointMask, pointMask + 5));
  EXPECT_EQ(mesh.ncells, 2);
  EXPECT_EQ(mesh.cells, std::vector<int>(conn, conn + 7));
  // The offsets 0, 4, 7 follow from the sizes 4 and 3.
  EXPECT_EQ(mesh.cell_offsets, (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(mesh.cell_sizes, (std::vector<int>{4, 3}));
  EXPECT_EQ(mesh.cell_types, (std::vector<int>{10, 5}));
  // The negative mask value -7 survives the round trip.
  EXPECT_EQ(mesh.cell_mask, (std::vector<int>{-7, 9}));
  // The VTK path yields no boundary conditions.
  EXPECT_EQ(mesh.nbcs, 0);
}

TEST(VtkMeshLoader, FilesWithoutDataGiveNoMasks) {
  TempDir dir;
  const std::string plain = dir.file("plain.vtk");
  write_file(plain, kGrid);
  const std::string v5 = dir.file("five.vtk");
  write_file(v5,
             "# vtk DataFile Version 5.1\nvtk output\nASCII\nDATASET UNSTRUCTURED_GRID\n"
             "POINTS 4 float\n0 0 0 1 0 0 0 1 0 0 0 1\n"
             "CELLS 2 4\nOFFSETS vtktypeint64\n0 4\nCONNECTIVITY vtktypeint64\n0 1 2 3\nCELL_TYPES 1\n10\n"
             "CELL_DATA 1\nSCALARS m int\n4\n");
  // For both the plain file and the version 5.1 file, the substring checks look for status 0 with
  // 4 points, then empty point and cell masks.
  for (const std::string &path : {plain, v5}) {
    RunResult run = run_in_child([&] {
      UnstructedMesh mesh;
      initUnstructedMesh(&mesh);
      const int status = unstructedMeshLoadFromVtkFile(&mesh, path.c_str());
      std::printf("%d %d %d %zu %zu\n", status, mesh.npoints, mesh.ncells, mesh.point_mask.size(),
                  mesh.cell_mask.size());
    });
    EXPECT_NE(run.out.find("0 4 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" 0 0\n"), std::string::npos) << run.out;
  }
}

TEST(VtkMeshLoader, FailurePrintsTheErrorStateAndLeavesTheMesh) {
  TempDir dir;
  const std::string path = dir.file("bad.vtk");
  write_file(path, kGrid.substr(0, kGrid.find("CELL_TYPES")) + "CELL_TYPES 2\n10 3\nPOINT_DATA 4\nSCALARS m int\n1 2 x\n");
  RunResult run = run_in_child([&] {
    UnstructedMesh mesh;
    initUnstructedMesh(&mesh);
    const int status = unstructedMeshLoadFromVtkFile(&mesh, path.c_str());
    std::printf("%d %d %d\n", status, mesh.npoints, mesh.ncells);
  });
  // The loader prints the error state itself. After status 1 the mesh still has 0 points and 0
  // cells.
  EXPECT_EQ(run.out, "Error parsing file '" + path + "' on line 14: Error in reading values;\n1 0 0\n");
}

// meshio's default VTK files (version 5.1, BINARY) load through the dispatch
// as their ASCII twins do; the fixtures are described in
// tests/rw_mesh/vtk_reader_v5_binary_test.cpp.
TEST(VtkMeshLoader, BinaryVersionFiveFilesLoadAsTheirAsciiTwins) {
  for (const std::string name : {"meshio_tets", "meshio_triangles"}) {
    SCOPED_TRACE(name);
    UnstructedMesh binary, ascii;
    initUnstructedMesh(&binary);
    initUnstructedMesh(&ascii);
    ASSERT_EQ(unstructedMeshAppendUnstructedMeshFromFile(&binary, test_data("rw_mesh/" + name + "_binary.vtk").c_str()),
              0);
    ASSERT_EQ(unstructedMeshAppendUnstructedMeshFromFile(&ascii, test_data("rw_mesh/" + name + "_ascii.vtk").c_str()), 0);
    // Requiring cells keeps the equality checks from passing on two empty meshes.
    EXPECT_GT(binary.ncells, 0);
    EXPECT_EQ(binary.npoints, ascii.npoints);
    EXPECT_EQ(binary.points, ascii.points);
    EXPECT_EQ(binary.ncells, ascii.ncells);
    EXPECT_EQ(binary.cells, ascii.cells);
    EXPECT_EQ(binary.cell_offsets, ascii.cell_offsets);
    EXPECT_EQ(binary.cell_sizes, ascii.cell_sizes);
    EXPECT_EQ(binary.cell_types, ascii.cell_types);
    // Neither binary fixture yields a point mask or a cell mask.
    EXPECT_TRUE(binary.point_mask.empty());
    EXPECT_TRUE(binary.cell_mask.empty());
  }
}
