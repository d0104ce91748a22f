// Bricks of GAMBIT files and cells of structured grids, voxels in the mesh,
// reach VTK files as hexahedra that every VTK reader measures right.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "src/mesh/mesh_records.h"
#include "src/vorlix/vtk_mesh_loader.h"
#include "support/run_program.h"

namespace {

const double kTurn = 37.0 * M_PI / 180.0;

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.17g", v);
  return text;
}

// The arguments of mesh_transformer that turn a mesh by 37 degrees about z.
std::vector<std::string> turnArguments(const std::string &in, const std::string &out) {
  const double c = std::cos(kTurn), s = std::sin(kTurn);
  return {in, out, number(c), number(-s), "0", "0", number(s), number(c), "0", "0",
          "0", "0", "1", "0", "0", "0", "0", "1"};
}

// A Tecplot grid of 3 x 2 x 2 points over the box 1 x 2 x 0.25, turned by
// 37 degrees about z: two cells of volume 0.25.
std::string turnedGrid() {
  std::string text = "TITLE = \"turned\"\nVARIABLES = \"X\", \"Y\", \"Z\"\nZONE I=3, J=2, K=2, F=POINT\n";
  const double c = std::cos(kTurn), s = std::sin(kTurn);
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) {
        const double x = 0.5 * i, y = 2.0 * j, z = 0.25 * k;
        text += number(c * x - s * y) + " " + number(s * x + c * y) + " " + number(z) + "\n";
      }
  return text;
}

// Volume of cell c, a hexahedron in VTK node order, as the sum of the six
// tetrahedra around its diagonal from node 0 to node 6.
double hexahedronVolume(const UnstructedMesh &m, int c) {
  static const int tets[6][2] = {{1, 2}, {2, 3}, {3, 7}, {7, 4}, {4, 5}, {5, 1}};
  const int *n = m.cells.data() + m.cell_offsets[c];
  auto at = [&](int k, int d) { return m.points[3 * n[k] + d]; };
  double volume = 0;
  for (const auto &t : tets) {
    double a[3], b[3], d[3];
    for (int i = 0; i < 3; ++i) {
      a[i] = at(t[0], i) - at(0, i);
      b[i] = at(t[1], i) - at(0, i);
      d[i] = at(6, i) - at(0, i);
    }
    volume += (a[0] * (b[1] * d[2] - b[2] * d[1]) - a[1] * (b[0] * d[2] - b[2] * d[0]) +
               a[2] * (b[0] * d[1] - b[1] * d[0])) / 6.0;
  }
  return volume;
}

// The VTK file of `name` made by mesh_converter.
std::string convertToVtk(const std::string &name, const std::string &text) {
  RunResult r = run_program("mesh_converter", {name, "out.vtk"}, {{name, text}});
  EXPECT_EQ(r.status, 0) << r.out;
  return r.files["out.vtk"];
}

std::string turnedBox() {
  RunResult r = run_program("mesh_transformer", turnArguments("in.neu", "turned.neu"),
                            {{"in.neu", read_file(test_data("tools/brick_box.neu"))}});
  EXPECT_EQ(r.status, 0) << r.out;
  return r.files["turned.neu"];
}

// The lines of the section that begins with the line holding `name`.
std::string section(const std::string &text, const std::string &name) {
  const size_t from = text.find(name);
  if (from == std::string::npos) return "";
  return text.substr(from, text.find("ENDOFSECTION", from) - from);
}

struct BrickCase {
  std::string what, name, text;
  int cells;
  double volume;
};

std::vector<BrickCase> brickCases() {
  return {
      {"gmsh box", "in.neu", read_file(test_data("tools/brick_box.neu")), 8, 1.0},
      {"box turned", "in.neu", turnedBox(), 8, 1.0},
      {"turned grid", "in.dat", turnedGrid(), 2, 0.5},
  };
}

}  // namespace

TEST(VtkBricks, ReadBackAsPositiveHexahedraFillingTheBox) {
  for (const BrickCase &b : brickCases()) {
    SCOPED_TRACE(b.what);
    const std::string vtk = convertToVtk(b.name, b.text);
    std::string types = "CELL_TYPES " + std::to_string(b.cells) + "\n12";
    for (int c = 1; c < b.cells; ++c) types += " 12";
    EXPECT_NE(vtk.find(types + "\n"), std::string::npos) << vtk;
    TempDir dir;
    write_file(dir.file("out.vtk"), vtk);
    UnstructedMesh back;
    initUnstructedMesh(&back);
    ASSERT_EQ(unstructedMeshLoadFromVtkFile(&back, dir.file("out.vtk").c_str()), 0);
    ASSERT_EQ(back.ncells, b.cells);
    double total = 0;
    for (int c = 0; c < back.ncells; ++c) {
      EXPECT_EQ(back.cell_types[c], CELL_HEXAHEDRON);
      const double v = hexahedronVolume(back, c);
      EXPECT_NEAR(v, b.volume / b.cells, 1e-9) << "cell " << c;
      total += v;
    }
    EXPECT_NEAR(total, b.volume, 1e-9);
  }
}

// The first brick of the box, nodes 1 9 12 21 17 22 25 27 of the file in
// voxel order, is written in hexahedron order.
TEST(VtkBricks, FirstBrickInHexahedronOrder) {
  const std::string vtk = convertToVtk("in.neu", read_file(test_data("tools/brick_box.neu")));
  EXPECT_NE(vtk.find("CELLS 8 72\n8 0 8 20 11 16 21 26 24\n"), std::string::npos) << vtk;
}

// GAMBIT to GAMBIT keeps every byte; through VTK the bricks come back in
// the same node order (the conditions stay behind, as VTK holds none).
TEST(VtkBricks, GambitRoundTrips) {
  const std::string box = read_file(test_data("tools/brick_box.neu"));
  RunResult neu = run_program("mesh_converter", {"in.neu", "out.neu"}, {{"in.neu", box}});
  ASSERT_EQ(neu.status, 0) << neu.out;
  EXPECT_NE(neu.out.find("Count of boundaries      6\n"), std::string::npos) << neu.out;
  EXPECT_EQ(neu.files["out.neu"], box);

  RunResult back = run_program("mesh_converter", {"in.vtk", "back.neu"}, {{"in.vtk", convertToVtk("in.neu", box)}});
  ASSERT_EQ(back.status, 0) << back.out;
  const std::string cells = section(box, "ELEMENTS/CELLS");
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(section(back.files["back.neu"], "ELEMENTS/CELLS"), cells) << back.files["back.neu"];
}

// VTK itself measures the cells of the files (when its Python module is
// installed).
TEST(VtkBricks, VtkMeasuresTheCells) {
  std::string python;
  for (const char *candidate : {"python3", "/usr/bin/python3"})
    if (std::system((std::string(candidate) + " -c 'import vtk' >/dev/null 2>&1").c_str()) == 0) {
      python = candidate;
      break;
    }
  if (python.empty()) GTEST_SKIP() << "no Python module vtk";
  const std::string script =
      "import sys, vtk\n"
      "r = vtk.vtkUnstructuredGridReader(); r.SetFileName(sys.argv[1]); r.Update()\n"
      "f = vtk.vtkCellSizeFilter(); f.SetInputData(r.GetOutput()); f.Update()\n"
      "v = f.GetOutput().GetCellData().GetArray('Volume')\n"
      "print(' '.join('%.9f' % v.GetValue(i) for i in range(v.GetNumberOfTuples())))\n";
  for (const BrickCase &b : brickCases()) {
    SCOPED_TRACE(b.what);
    TempDir dir;
    write_file(dir.file("out.vtk"), convertToVtk(b.name, b.text));
    write_file(dir.file("sizes.py"), script);
    std::FILE *pipe = popen((python + " '" + dir.file("sizes.py") + "' '" + dir.file("out.vtk") + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string sizes;
    char line[4096];
    while (std::fgets(line, sizeof(line), pipe) != nullptr) sizes += line;
    pclose(pipe);
    char each[32];
    std::snprintf(each, sizeof(each), "%.9f", b.volume / b.cells);
    std::string expected = each;
    for (int c = 1; c < b.cells; ++c) expected += std::string(" ") + each;
    EXPECT_EQ(sizes, expected + "\n");
  }
}
