/*
 * Runs stratabuild, which builds wedges, or with -t three tetrahedra per wedge, from triangles
 * stacked over layers of points, and checks its messages, its written cells and the volumes of
 * those cells. runBuild always supplies kLayered as l.vtk. cellsOf and cellLists cut the cell part
 * out of written VTK text, and cellVolumes reads a mesh text back through the library to measure
 * each cell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/mesh/cell_volume.h"
#include "src/vorlix/mesh_dispatch.h"
#include "support/run_program.h"
#include "tools/tool_fixtures.h"

namespace {

// The triangle (0 1 2) with cell mask 2 over three point layers of three points.
const char *const kLayered =
    "# vtk DataFile Version 3.0\nlayered\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 9 double\n"
    "0 0 0\n1 0 0\n0 1 0\n0 0 1\n1 0 1\n0 1 1\n0 0 2\n1 0 2\n0 1 2\n"
    "CELLS 1 4\n3 0 1 2\nCELL_TYPES 1\n5\nCELL_DATA 1\nSCALARS mask int 1\nLOOKUP_TABLE default\n2\n";

// The reading lines that kLayered produces: its 9 points fall into 3 layers of 3.
const char *const kLayerLines =
    "reading l.vtk\nMultilayered:\n\tCount of points 9\n\tCount of layers 3\n\tCount of points in layer 3\n";

// Everything from the first "CELLS" to the end, or an empty string when the text has none, e.g.
// for a file that was never written.
std::string cellsOf(const std::string &vtk) {
  const size_t at = vtk.find("CELLS");
  return at == std::string::npos ? std::string() : vtk.substr(at);
}

// Every call supplies kLayered under the name l.vtk, so any other input name given in args is
// missing.
RunResult runBuild(std::vector<std::string> args) {
  return run_program("stratabuild", args, {{"l.vtk", kLayered}});
}

// The cells of a legacy VTK file, from "CELLS" up to the cell data.
std::string cellLists(const std::string &vtk) {
  const std::string cells = cellsOf(vtk);
  // When no CELL_DATA follows, find gives npos and the whole rest is kept.
  return cells.substr(0, cells.find("CELL_DATA"));
}

// The volume of every cell of a mesh text, read through the library.
std::vector<double> cellVolumes(const std::string &text) {
  // The loader is called with a path, so the text is first written to a temporary file; the mesh
  // is freed before the volumes are returned.
  TempDir dir;
  write_file(dir.file("m.vtk"), text);
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  std::vector<double> volumes;
  EXPECT_EQ(unstructedMeshAppendUnstructedMeshFromFile(&mesh, dir.file("m.vtk").c_str()), 0);
  for (int c = 0; c < mesh.ncells; ++c) volumes.push_back(volumeCell(&mesh, c));
  freeUnstructedMesh(&mesh);
  return volumes;
}

}  // namespace

// Unlike solidgrade, -h exits with status 0 and prints only the help, and each error prints only
// its own line; no case writes a file.
TEST(Stratabuild, ArgumentErrors) {
  const std::string help = "Stratabuild\n" + bannerLine() +
                           "Call stratabuild [params] %multilayered %fileout\n\t-t\tconstruct tetrahedrons\n"
                           "\t-c n1[,n2]\tcolors\n\t-h\tprint this help\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {{}, 1, "Not set filein\n"},
      {{"-h"}, 0, help},
      {{"a", "-t", "-h"}, 0, help},
      {{"-hx"}, 1, "Unknown argument -hx\n"},
      {{"a", "-c"}, 1, "Argument -c need to set list of numbers\n"},
      {{"a", "b", "%s"}, 1, "To many parametrs %s\n"},
      {{"a"}, 1, "Not set fileout\n"},
  };
  for (const Case &c : cases) {
    RunResult r = runBuild(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_TRUE(r.files.empty());
  }
}

// One triangle over three layers gives one wedge per pair of adjacent layers; the upper ids are
// the lower ones plus 3, as 3 5 4 above 0 2 1, and the bottom is written as 0 2 1, reversed from
// the input's 0 1 2. Every cell carries the mask as mask_1 = 2.
TEST(Stratabuild, WedgesAndTetrahedra) {
  RunResult wedges = runBuild({"l.vtk", "o.vtk"});
  EXPECT_EQ(wedges.status, 0);
  EXPECT_EQ(wedges.out, std::string(kLayerLines) + "\tCount of cells on one layer 1\nwriting o.vtk\n");
  EXPECT_EQ(cellsOf(wedges.files["o.vtk"]),
            "CELLS 2 14\n6 0 2 1 3 5 4\n6 3 5 4 6 8 7\nCELL_TYPES 2\n13 13\n"
            "CELL_DATA 2\nSCALARS mask_1 int\nLOOKUP_TABLE default\n2 2\n");

  // With -t each wedge becomes three tetrahedra, six in all, so the CELLS size is 6 x 5 = 30.
  RunResult tetra = runBuild({"-t", "l.vtk", "o.vtk"});
  EXPECT_EQ(tetra.status, 0);
  EXPECT_EQ(cellsOf(tetra.files["o.vtk"]),
            "CELLS 6 30\n4 0 4 5 3\n4 0 1 5 4\n4 0 1 2 5\n4 3 7 8 6\n4 3 4 8 7\n4 3 4 5 8\n"
            "CELL_TYPES 6\n10 10 10 10 10 10\nCELL_DATA 6\nSCALARS mask_1 int\nLOOKUP_TABLE default\n"
            "2 2 2 2 2 2\n");

  // The triangle (5 2 7) in a layer of ten points: the turn starts at 2.
  std::string turned = "# vtk DataFile Version 3.0\nt\nASCII\nDATASET UNSTRUCTURED_GRID\nPOINTS 20 double\n";
  // All twenty points lie on the x axis, so only node ids are compared; with two layers of ten,
  // the upper copy of point i is i + 10, as 2, 5 and 7 become 12, 15 and 17.
  for (int i = 0; i < 20; ++i) turned += std::to_string(i) + " 0 0\n";
  turned += "CELLS 2 8\n3 5 2 7\n3 0 1 9\nCELL_TYPES 2\n5\n5\n";
  RunResult t = run_program("stratabuild", {"-t", "t.vtk", "o.vtk"}, {{"t.vtk", turned}});
  EXPECT_EQ(t.status, 0);
  // Checks a prefix: the three tetrahedra of (5 2 7), which begin at 2, and the first of (0 1 9),
  // which begins at 0.
  EXPECT_EQ(cellsOf(t.files["o.vtk"]).rfind("CELLS 6 30\n4 2 17 15 12\n4 2 7 5 17\n4 2 17 5 15\n4 0 11 19 10\n", 0),
            0u);
}

TEST(Stratabuild, WedgesAsTheLayeredLoaderBuildsThemAndPositive) {
  // Upward triangles over uneven layers: the wedges are those of the layered
  // loader, and each has the volume of its three tetrahedra, all positive.
  const auto input = fixtures({{"s_multilayered.vtk", "slope_multilayered.vtk"}});
  RunResult wedges = run_program("stratabuild", {"s_multilayered.vtk", "w.vtk"}, input);
  RunResult tetra = run_program("stratabuild", {"-t", "s_multilayered.vtk", "t.vtk"}, input);
  RunResult loaded = run_program("mesh_converter", {"s_multilayered.vtk", "l.vtk"}, input);
  ASSERT_EQ(wedges.status, 0);
  ASSERT_EQ(tetra.status, 0);
  ASSERT_EQ(loaded.status, 0);
  EXPECT_EQ(cellLists(wedges.files["w.vtk"]), cellLists(loaded.files["l.vtk"]));
  // Eight wedges of 6 + 1 integers give the size 56; the tops are the bottoms plus 5, as 0, 4, 1
  // below 5, 9, 6.
  EXPECT_EQ(cellLists(wedges.files["w.vtk"]).rfind("CELLS 8 56\n6 0 4 1 5 9 6\n6 1 4 2 6 9 7\n6 4 3 2 9 8 7\n", 0), 0u);

  const std::vector<double> w = cellVolumes(wedges.files["w.vtk"]), t = cellVolumes(tetra.files["t.vtk"]);
  ASSERT_EQ(w.size(), 8u);
  ASSERT_EQ(t.size(), 24u);
  for (double v : t) EXPECT_GT(v, 0);
  for (size_t c = 0; c < w.size(); ++c) {
    EXPECT_GT(w[c], 0) << c;
    // Wedge c's tetrahedra are written at 3c to 3c + 2, so their volumes must sum to its own.
    EXPECT_NEAR(w[c], t[3 * c] + t[3 * c + 1] + t[3 * c + 2], 1e-12) << c;
  }
}

TEST(Stratabuild, ColoursAndFailures) {
  // Colours 1,2 include the mask value 2, so both wedges are kept.
  RunResult kept = runBuild({"-c", "1,2", "l.vtk", "o.vtk"});
  EXPECT_EQ(kept.status, 0);
  EXPECT_EQ(cellsOf(kept.files["o.vtk"]).substr(0, 10), "CELLS 2 14");

  // Colours 3,4 exclude every cell, so the build fails after reading and writes nothing.
  RunResult none = runBuild({"-c", "3,4", "l.vtk", "o.vtk"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, std::string(kLayerLines) + "Resulting mesh is empty, check colors\n");
  EXPECT_TRUE(none.files.empty());

  // An unknown output extension fails at the write.
  RunResult unknown = runBuild({"l.vtk", "o.xyz"});
  EXPECT_EQ(unknown.status, 1);
  EXPECT_NE(unknown.out.find("error writing file o.xyz\n"), std::string::npos);

  RunResult missing = runBuild({"none.vtk", "o.vtk"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.out.find("error opening file none.vtk\n"), std::string::npos);
  // A missing input fails before the layered summary is printed.
  EXPECT_EQ(missing.out.find("Multilayered"), std::string::npos);
  EXPECT_TRUE(missing.files.empty());
}
