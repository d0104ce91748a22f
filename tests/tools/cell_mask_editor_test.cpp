/*
 * Runs cell_mask_editor over a small layered VTK mesh and checks its console text, the masks and
 * cells it writes and the optional index file; one test calls deleteMaskedCells directly to follow
 * boundary conditions through a deletion. runMask appends the in.vtk/out.vtk names, and section
 * and cellMaskOf cut pieces out of the written VTK. The tests go from argument errors through the
 * single operations (list, implode, rename, unmask, delete, delete-except) to the multilayered -m
 * mode and failed reads and writes.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.h"
#include "tools/cell_mask_editor/mask_delete.h"
#include "vorlix_version.h"

namespace {

// Every argument error prints its message followed by this text, and -h prints it alone.
std::string maskHelp() {
  return std::string("Edit mask of cells of unstructed mesh\n") + VORLIX_BANNER + "\n" +
         "Call cell_mask_editor [params] %filein %fileout\n\t-h\tprint this help\n\t-list\tlist current masks\n"
         "\t-implode %N1,%N2,[..%NN]\timplode mask in first one\n\t-rename %N1 %N2\trename %N1 into %N2\n"
         "\t-delete %N1,[..%NN]\tdelete cells with this masks\n"
         "\t-delete-except %N1,[..%NN]\tdelete cells with this masks\n"
         "\t-save-index-file %filename\tsave file with point old indexes\n\t-unmask\tdelete mask\n"
         "\t-m\tif is set, then read mesh and work with it as multilayered\n";
}

// Three layers of ten points (z = 0, 1, 2) and `extra` points after them;
// triangles on the first layer only, with the cell mask 1 1 2 3 (or none).
std::string layered(int extra = 0, bool masked = true) {
  std::string s = "# vtk DataFile Version 3.0\nlayers\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS " +
                  std::to_string(30 + extra) + " double\n";
  // Nine points of a 3 × 3 grid plus (3,3); the same ten pairs repeat at z = 0, 1 and 2, so point
  // 10·z + i lies above point i.
  const char *const layer[10] = {"0 0", "1 0", "2 0", "0 1", "1 1", "2 1", "0 2", "1 2", "2 2", "3 3"};
  for (int z = 0; z < 3; ++z)
    for (const char *xy : layer) s += std::string(xy) + " " + std::to_string(z) + "\n";
  // Extra points at (9,9,9) follow the three layers and no cell uses them.
  for (int e = 0; e < extra; ++e) s += "9 9 9\n";
  // The cells use points 0 to 7 and 9 of the first layer; point 8 at (2,2,0) is unused.
  s += "CELLS 4 16\n3 0 1 4\n3 0 4 3\n3 4 5 2\n3 6 7 9\nCELL_TYPES 4\n5 5 5 5\n";
  if (masked) s += "CELL_DATA 4\nSCALARS mask int 1\nLOOKUP_TABLE default\n1 1 2 3\n";
  return s;
}

RunResult runMask(const std::vector<std::string> &options, const std::string &input = layered()) {
  std::vector<std::string> args = options;
  args.push_back("in.vtk");
  args.push_back("out.vtk");
  return run_program("cell_mask_editor", args, {{"in.vtk", input}});
}

// Reading lines printed for the default 30-point input; tests with other inputs spell them out.
const char *const kHead = "reading in.vtk\nVTK file\nCount of points 30\nCount of cells 4\n";

std::string section(const std::string &text, const std::string &from, const std::string &to) {
  const size_t a = text.find(from);
  if (a == std::string::npos) return "(missing " + from + ")";
  const size_t b = text.find(to, a);
  return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

// Takes the first line after "LOOKUP_TABLE default\n" (21 characters) within the CELL_DATA block,
// which ends at the first blank line; gives (none) when there is no lookup table or no CELL_DATA
// at all.
std::string cellMaskOf(const std::string &vtk) {
  const std::string s = section(vtk, "CELL_DATA", "\n\n");
  const size_t at = s.find("LOOKUP_TABLE default\n");
  return at == std::string::npos ? "(none)" : s.substr(at + 21, s.find('\n', at + 21) - at - 21);
}

}  // namespace

TEST(CellMaskEditor, ArgumentErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;  // printed before the help text
  };
  // Only -h without an earlier error exits 0; -d is accepted, so only the missing input is
  // reported; a lone -implode value is too few; -rename with one number reports a missing list; a
  // third name is echoed exactly as given, percent sign included.
  const Case cases[] = {
      {{}, 1, "Not set filein\n"},
      {{"-h"}, 0, ""},
      {{"in.vtk", "-list", "-h"}, 0, ""},
      {{"-d"}, 1, "Not set filein\n"},
      {{"-implode"}, 1, "Argument -implode need to set list of numbers\n"},
      {{"-list", "-implode", "1,2"}, 1, "Too many operations\n"},
      {{"-implode", "5"}, 1, "Too few colors for implode\n"},
      {{"-delete"}, 1, "Argument -delete need to set list of numbers\n"},
      {{"-delete-except"}, 1, "Argument -delete-except need to set list of numbers\n"},
      {{"-implode", "1,2", "-delete", "3"}, 1, "Too many operations\n"},
      {{"-save-index-file"}, 1, "Argument -save-index-file need to set filename\n"},
      {{"-list", "-unmask"}, 1, "Too many operations\n"},
      {{"-unmask", "-rename", "1", "2"}, 1, "Too many operations\n"},
      {{"-rename", "1"}, 1, "Argument -rename need to set list of numbers\n"},
      {{"-x", "-h"}, 1, "Unknown argument -x\n"},
      {{"-"}, 1, "Unknown argument -\n"},
      {{"a", "b", "%s"}, 1, "To many parametrs %s\n"},
      {{"a"}, 1, "Not set fileout\n"},
  };
  for (const Case &c : cases) {
    RunResult r = run_program("cell_mask_editor", c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.message + maskHelp());
    EXPECT_TRUE(r.files.empty());
  }
}

// -list needs only an input: it prints per-mask counts (mask 1 on two cells, 2 and 3 on one each)
// and writes no file even when an output name is given.
TEST(CellMaskEditor, ListWritesNothing) {
  RunResult r = run_program("cell_mask_editor", {"-list", "in.vtk"}, {{"in.vtk", layered()}});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kHead) +
                       "Masks[3]:\n- mask    1 in        2 cells\n- mask    2 in        1 cells\n"
                       "- mask    3 in        1 cells\n");
  EXPECT_TRUE(r.files.empty());

  RunResult bare = run_program("cell_mask_editor", {"-list", "in.vtk", "out.vtk"}, {{"in.vtk", layered(0, false)}});
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(bare.out, std::string(kHead) + "There is no mask for cells in mesh\n");
  EXPECT_TRUE(bare.files.empty());
}

TEST(CellMaskEditor, ImplodeRenameAndUnmask) {
  // -implode 3,1 turns every listed mask after the first into the first: masks 1 1 2 3 become 3 3
  // 2 3, and the summary lists mask 3 before mask 2.
  RunResult implode = runMask({"-implode", "3,1"});
  EXPECT_EQ(implode.status, 0);
  EXPECT_EQ(implode.out, std::string(kHead) +
                             "Implode mask into #3, #1 into #3\nMasks[2]:\n- mask    3 in        3 cells\n"
                             "- mask    2 in        1 cells\nwriting out.vtk\n");
  EXPECT_EQ(cellMaskOf(implode.files["out.vtk"]), "3 3 2 3");

  // A negative target value is accepted.
  RunResult rename = runMask({"-rename", "2", "-7"});
  EXPECT_NE(rename.out.find("Rename mask #2 to #-7\n"), std::string::npos);
  EXPECT_EQ(cellMaskOf(rename.files["out.vtk"]), "1 1 -7 3");

  // A missing mask is created with 1 for the operations that need one.
  RunResult created = runMask({"-rename", "1", "4"}, layered(0, false));
  EXPECT_EQ(created.out, std::string(kHead) +
                             "There is no mask for cells in mesh, created.\nRename mask #1 to #4\n"
                             "Masks[1]:\n- mask    4 in        4 cells\nwriting out.vtk\n");
  EXPECT_EQ(cellMaskOf(created.files["out.vtk"]), "4 4 4 4");

  // -unmask removes CELL_DATA entirely and prints no mask summary.
  RunResult unmask = runMask({"-unmask"});
  EXPECT_EQ(unmask.out, std::string(kHead) + "writing out.vtk\n");
  EXPECT_EQ(unmask.files["out.vtk"].find("CELL_DATA"), std::string::npos);

  // No operation: only a conversion; the index file needs a deletion.
  RunResult none = runMask({"-save-index-file", "idx.txt", "-d"});
  EXPECT_EQ(none.out, std::string(kHead) + "writing out.vtk\n");
  // files holds out.vtk alone, so idx.txt was not created.
  EXPECT_EQ(none.files.size(), 1u);
  EXPECT_NE(none.files["out.vtk"].find("POINTS 30 double\n"), std::string::npos);
  EXPECT_EQ(cellMaskOf(none.files["out.vtk"]), "1 1 2 3");
}

TEST(CellMaskEditor, DeleteDropsCellsAndUnusedPoints) {
  // -delete 3 removes cell 6 7 9; the remaining cells use points 0 to 5, which keep their numbers,
  // and the index file gives the new count followed by each kept point's old index.
  RunResult r = runMask({"-delete", "3", "-save-index-file", "idx.txt"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kHead) +
                       "Delete masks #3\nnewCountPoints = 6\nnewCountCells = 3\nMasks[2]:\n"
                       "- mask    1 in        2 cells\n- mask    2 in        1 cells\nwriting out.vtk\n");
  EXPECT_EQ(r.files["idx.txt"], "6\n0\n1\n2\n3\n4\n5\n");
  EXPECT_EQ(section(r.files["out.vtk"], "CELLS", "CELL_TYPES"), "CELLS 3 12\n3 0 1 4\n3 0 4 3\n3 4 5 2\n");

  // -delete-except 3,2 keeps cells 4 5 2 and 6 7 9; old points 2, 4, 5, 6, 7, 9 become 0 to 5 in
  // order, so the cells read 1 2 0 and 3 4 5, and the last point written is old point 9 at
  // (3,3,0).
  RunResult except = runMask({"-delete-except", "3,2", "-save-index-file", "idx.txt"});
  EXPECT_NE(except.out.find("Delete masks except #3, #2\nnewCountPoints = 6\nnewCountCells = 2\n"), std::string::npos)
      << except.out;
  EXPECT_EQ(except.files["idx.txt"], "6\n2\n4\n5\n6\n7\n9\n");
  EXPECT_EQ(section(except.files["out.vtk"], "CELLS", "CELL_TYPES"), "CELLS 2 8\n3 1 2 0\n3 3 4 5\n");
  EXPECT_NE(except.files["out.vtk"].find(" 3.0000000000000000e+00  3.0000000000000000e+00  0.0000000000000000e+00\n"
                                         "CELLS"),
            std::string::npos);

  // A value that no cell has removes no cell but every unused point.
  RunResult absent = runMask({"-delete", "8"});
  // The cells use nine distinct points (0 to 7 and 9), so the other 21 go.
  EXPECT_NE(absent.out.find("newCountPoints = 9\nnewCountCells = 4\n"), std::string::npos);
  EXPECT_NE(absent.files["out.vtk"].find("POINTS 9 double\n"), std::string::npos);

  // Deleting every cell still writes an empty mesh with zero points and cells and exits 0;
  // delete-except 8 matches no cell and so removes them all.
  for (const std::vector<std::string> &all : {std::vector<std::string>{"-delete", "1,2,3"},
                                              std::vector<std::string>{"-delete-except", "8"}}) {
    RunResult empty = runMask(all);
    EXPECT_EQ(empty.status, 0);
    EXPECT_NE(empty.out.find("newCountPoints = 0\nnewCountCells = 0\n"), std::string::npos);
    EXPECT_NE(empty.files["out.vtk"].find("POINTS 0 double\nCELLS 0 0\n"), std::string::npos) << empty.files["out.vtk"];
  }
}

TEST(CellMaskEditor, LayeredDeletionKeepsEveryLayer) {
  // With -m, the six first-layer points left after the deletion are repeated over three layers 10
  // points apart (ShifterCount = 10), giving 18 points, and the five points past the third layer
  // are dropped; the index file still lists first-layer indices only.
  RunResult r = runMask({"-m", "-delete", "3", "-save-index-file", "idx.txt"}, layered(5));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "reading in.vtk\nVTK file\nCount of points 35\nCount of cells 4\nDelete masks #3\nnewCountPoints = 6\n"
            "ShifterCount = 10\nCountOfLayers = 3\nnewCountPointsMultilayered = 18\nnewCountCells = 3\n"
            "Masks[2]:\n- mask    1 in        2 cells\n- mask    2 in        1 cells\nwriting out.vtk\n");
  EXPECT_EQ(r.files["idx.txt"], "6\n0\n1\n2\n3\n4\n5\n");
  const std::string &vtk = r.files["out.vtk"];
  EXPECT_NE(vtk.find("POINTS 18 double\n"), std::string::npos);
  // Point 10 + 3 is now point 6 + 3, the last one 20 + 5 point 17; the points
  // after the third layer are gone.
  const std::string p9 = " 0.0000000000000000e+00  1.0000000000000000e+00  1.0000000000000000e+00\n";
  const std::string p17 = " 2.0000000000000000e+00  1.0000000000000000e+00  2.0000000000000000e+00\nCELLS";
  const std::string points = section(vtk, "POINTS", "CELLS 3");
  // Old point 13 = (0,1,1) must be new point 9 = 6 + 3; all point lines have the same width, so it
  // starts after the header and nine lines.
  EXPECT_EQ(points.find(p9), std::string("POINTS 18 double\n").size() + 9 * p9.size()) << points;
  EXPECT_NE(vtk.find(p17), std::string::npos);
  // No coordinate 9 remains, so none of the extra points was written.
  EXPECT_EQ(vtk.find("9.0000000000000000e+00"), std::string::npos);
}

// Two points and no cells: a mask is created, the deletion keeps no point, and the layered step
// stops with Empty layers, exit 1 and no files.
TEST(CellMaskEditor, EmptyLayersWriteNothing) {
  // Points and no cell.
  const std::string pointsOnly = "MeshVersionFormatted 1\nDimension\n3\nVertices\n2\n0 0 0 0\n1 1 1 0\nEnd\n";
  RunResult r = run_program("cell_mask_editor", {"-m", "-delete", "1", "-save-index-file", "idx.txt", "in.mesh", "out.vtk"},
                            {{"in.mesh", pointsOnly}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "reading in.mesh\nMESH file\nCount of points 2\nCount of cells 0\n"
            "There is no mask for cells in mesh, created.\nDelete masks #1\nnewCountPoints = 0\nEmpty layers\n");
  EXPECT_TRUE(r.files.empty());
}

TEST(CellMaskEditor, DeletionKeepsBoundaryConditionsOnTheirFaces) {
  // Three triangles, the middle one deleted.
  UnstructedMesh m;
  m.npoints = 5;
  m.points.assign(15, 0.0);
  m.ncells = 3;
  m.cells = {0, 1, 2, 1, 3, 2, 2, 3, 4};
  m.cell_offsets = {0, 3, 6, 9};
  m.cell_sizes = {3, 3, 3};
  m.cell_types = {5, 5, 5};
  m.cell_mask = {1, 2, 1};
  // Condition 7 has an entry on each cell and condition 8 only on the cell being deleted; faces
  // are stored per entry alongside cells.
  m.nbcs = 2;
  m.bcs.resize(2);
  m.bcs[0].id = 7;
  m.bcs[0].cells = {0, 1, 2};
  m.bcs[0].faces = {1, 2, 3};
  m.bcs[0].count = 3;
  m.bcs[1].id = 8;
  m.bcs[1].cells = {1};
  m.bcs[1].faces = {1};
  m.bcs[1].count = 1;
  MaskEditConfig config;
  config.operation = MASK_EDIT_DELETE;
  config.delete_list = {2};
  config.delete_count = 1;
  // Old cell 2 becomes cell 1 and its entry follows it with face 3; entries on the removed cell
  // vanish, leaving condition 8 present with count 0; the two remaining triangles still use all
  // five points, so npoints stays 5.
  ASSERT_EQ(cell_mask_editor::deleteMaskedCells(&m, &config), 0);
  EXPECT_EQ(m.ncells, 2);
  EXPECT_EQ(m.npoints, 5);
  EXPECT_EQ(m.cell_mask, (std::vector<int>{1, 1}));
  EXPECT_EQ(m.cells[m.cell_offsets[1]], 2);
  ASSERT_EQ(m.nbcs, 2);
  EXPECT_EQ(m.bcs[0].count, 2);
  EXPECT_EQ(m.bcs[0].cells, (std::vector<int>{0, 1}));
  EXPECT_EQ(m.bcs[0].faces, (std::vector<int>{1, 3}));
  EXPECT_EQ(m.bcs[1].count, 0);
}

// A missing input stops before the counts; an index path in a missing directory fails after
// newCountPoints and before out.vtk is written; an unknown output extension fails at writing.
TEST(CellMaskEditor, FailedReadOrWriteIsAFailure) {
  RunResult missing = run_program("cell_mask_editor", {"-list", "none.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out.find("Count of"), std::string::npos);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos) << missing.out;
  EXPECT_TRUE(missing.files.empty());

  RunResult noIndex = runMask({"-delete", "3", "-save-index-file", "nodir/idx.txt"});
  EXPECT_EQ(noIndex.status, 1);
  EXPECT_NE(noIndex.out.find("newCountPoints = 6\nerror writing file nodir/idx.txt\n"), std::string::npos)
      << noIndex.out;
  EXPECT_TRUE(noIndex.files.empty());

  RunResult unwritable = run_program("cell_mask_editor", {"in.vtk", "out.xyz"}, {{"in.vtk", layered()}});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.out.find("writing out.xyz\nerror writing file out.xyz\n"), std::string::npos);
}
