/*
 * Tests for the cell face tables and for comparing faces and checking whether a face lies on a
 * cell. The tests also cover converting a structured grid into cells with boundary conditions, and
 * the printing, point-transform, logging and string helpers. Several tests run their code through
 * run_in_child and compare its captured output and written files. The face tests rely on one rule:
 * face numbers are 1-based, and a triangle face leaves its fourth slot at -1.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "src/mesh/mesh.h"
#include "support/run_program.h"
#include "utils/log.h"
#include "utils/string_utils.h"

namespace {

// A cell of each volume type in the orientation of the face tables. (For the
// wedge that is the mirror image of the one whose volume comes out positive.)
struct RefCell {
  int type;
  std::vector<std::array<double, 3>> nodes;
};

// These are stored as a function-local static, built on first use and shared by every test.
const std::vector<RefCell> &refCells() {
  static const std::vector<RefCell> cells = {
      {CELL_TETRA, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {CELL_VOXEL, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}}},
      {CELL_HEXAHEDRON, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}},
      {CELL_WEDGE, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}}},
      {CELL_PYRAMID, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5, 0.5, 1}}},
  };
  return cells;
}

// Node k of the cell is point k, so face nodes returned by the tables index the RefCell nodes
// directly.
UnstructedMesh oneCellMesh(const RefCell &ref) {
  UnstructedMesh m;
  initUnstructedMesh(&m);
  for (const auto &p : ref.nodes) m.points.insert(m.points.end(), p.begin(), p.end());
  m.npoints = static_cast<int>(ref.nodes.size());
  for (int k = 0; k < m.npoints; ++k) m.cells.push_back(k);
  m.ncells = 1;
  m.cell_offsets = {0, m.npoints};
  m.cell_sizes = {m.npoints};
  m.cell_types = {ref.type};
  return m;
}

}  // namespace

TEST(FaceTables, EveryFaceOfAPositiveCellPointsOutward) {
  for (const RefCell &ref : refCells()) {
    UnstructedMesh m = oneCellMesh(ref);
    double centre[3] = {0, 0, 0};
    // This is the cell centroid, the mean of its nodes.
    for (const auto &p : ref.nodes)
      for (int d = 0; d < 3; ++d) centre[d] += p[d] / ref.nodes.size();
    int nfaces = 0;
    ASSERT_NE(cellFaceTable(ref.type, &nfaces), nullptr);
    for (int f = 1; f <= nfaces; ++f) {
      int face[4];
      ASSERT_EQ(getFaceOfCell(&m, 0, f, face), 0);
      int n = face[3] == -1 ? 3 : 4;
      double normal[3] = {0, 0, 0}, mid[3] = {0, 0, 0};
      // The sums follow Newell's method, so a quad face that is not flat still gets a normal. Its
      // sign follows the face's node order.
      for (int k = 0; k < n; ++k) {  // Newell's normal
        const auto &a = ref.nodes[face[k]], &b = ref.nodes[face[(k + 1) % n]];
        normal[0] += (a[1] - b[1]) * (a[2] + b[2]);
        normal[1] += (a[2] - b[2]) * (a[0] + b[0]);
        normal[2] += (a[0] - b[0]) * (a[1] + b[1]);
        for (int d = 0; d < 3; ++d) mid[d] += a[d] / n;
      }
      double dot = 0;
      // A positive dot product of the normal with the vector from the cell centroid to the face
      // centroid means the face points outward.
      for (int d = 0; d < 3; ++d) dot += normal[d] * (mid[d] - centre[d]);
      EXPECT_GT(dot, 0) << "type " << ref.type << " face " << f;
    }
  }
}

TEST(FaceTables, GetFaceOfCellRefusesWhatDoesNotFit) {
  UnstructedMesh m = oneCellMesh(refCells()[0]);
  int face[4] = {7, 7, 7, 7};
  // A tetrahedron has faces 1 to 4, so face 5 fails and sets face[0] to -1 as a failure marker.
  EXPECT_EQ(getFaceOfCell(&m, 0, 5, face), -1);
  EXPECT_EQ(face[0], -1);
  // Face 0 and cell index 1 of a one-cell mesh are both out of range.
  EXPECT_EQ(getFaceOfCell(&m, 0, 0, face), -1);
  EXPECT_EQ(getFaceOfCell(&m, 1, 1, face), -1);
  m.cell_sizes[0] = 3;  // a tetrahedron with three nodes
  // A node count that does not match the type's table is refused, as is a type with no table, like
  // a polygon.
  EXPECT_EQ(getFaceOfCell(&m, 0, 1, face), -1);
  m.cell_sizes[0] = 4;
  m.cell_types[0] = CELL_POLYGON;
  EXPECT_EQ(getFaceOfCell(&m, 0, 1, face), -1);
  m.cell_types[0] = CELL_TETRA;
  ASSERT_EQ(getFaceOfCell(&m, 0, 1, face), 0);
  EXPECT_EQ(std::vector<int>(face, face + 4), (std::vector<int>{1, 0, 2, -1}));
}

TEST(FaceCompare, CyclicOrders) {
  struct Case {
    std::array<int, 4> a, b;
    int expected;
  };
  // The result is 1 when b is a rotation of a and -1 when b runs the other way. It is 0 for
  // different node sets or sizes, or for the same nodes in a non-cyclic order like {1, 3, 2, 4}.
  // Two-node faces compare the same way.
  const Case cases[] = {
      {{1, 2, 3, -1}, {2, 3, 1, -1}, 1},  {{1, 2, 3, -1}, {1, 3, 2, -1}, -1},
      {{1, 2, 3, -1}, {3, 2, 1, -1}, -1}, {{1, 2, 3, -1}, {1, 2, 3, 4}, 0},
      {{4, 7, -1, -1}, {7, 4, -1, -1}, -1}, {{4, 7, -1, -1}, {4, 7, -1, -1}, 1},
      {{1, 2, 3, 4}, {3, 4, 1, 2}, 1},    {{1, 2, 3, 4}, {2, 1, 4, 3}, -1},
      {{1, 2, 3, 4}, {1, 3, 2, 4}, 0},    {{1, 2, 3, -1}, {1, 2, 4, -1}, 0},
  };
  for (const Case &c : cases)
    EXPECT_EQ(_cmp_2faces(c.a.data(), c.b.data()), c.expected) << c.a[0] << c.a[1] << c.a[2] << " vs " << c.b[0] << c.b[1] << c.b[2];
}

TEST(FaceCompare, TurnOutFaceAndCheckFaceOnCell) {
  int quad[4] = {1, 2, 3, 4}, tri[4] = {1, 2, 3, -1}, edge[4] = {1, 2, -1, -1};
  // Turning a face keeps the first node and reverses the rest. An edge simply swaps its two nodes.
  turnOutFace(quad);
  turnOutFace(tri);
  turnOutFace(edge);
  EXPECT_EQ(std::vector<int>(quad, quad + 4), (std::vector<int>{1, 4, 3, 2}));
  EXPECT_EQ(std::vector<int>(tri, tri + 4), (std::vector<int>{1, 3, 2, -1}));
  EXPECT_EQ(std::vector<int>(edge, edge + 4), (std::vector<int>{2, 1, -1, -1}));

  UnstructedMesh m;
  m.points.assign(14 * 3, 0.0);
  m.npoints = 14;
  m.cells = {10, 11, 12, 13};
  m.ncells = 1;
  m.cell_offsets = {0, 4};
  m.cell_sizes = {4};
  m.cell_types = {CELL_TETRA};
  // On the cell, 12, 11 and 13 sit at local positions 2, 1 and 3, which is local face 3 of the
  // tetrahedron table.
  int face[4] = {12, 11, 13, -1}, local = 0;
  EXPECT_EQ(checkFaceOnCell(&m, 0, face, &local), 1);
  EXPECT_EQ(local, 3);
  int other[4] = {10, 11, 99, -1};
  EXPECT_EQ(checkFaceOnCell(&m, 0, other, &local), 0);
  m.cell_types[0] = CELL_NONE;
  local = -5;
  // Type CELL_NONE has no face table, so the result is -1 and the local face number is left
  // untouched.
  EXPECT_EQ(checkFaceOnCell(&m, 0, face, &local), -1);
  EXPECT_EQ(local, -5);
}

TEST(StructedConversion, SurfaceGridGivesQuads) {
  StructedMesh g;
  g.nx = 3; g.ny = 2; g.nz = 1;
  for (int p = 0; p < 6; ++p) g.points.insert(g.points.end(), {double(p % 3), double(p / 3), 0.0});
  UnstructedMesh m;
  ASSERT_EQ(convertStructedMeshToUnstructedMesh(&g, &m), 0);
  EXPECT_EQ(m.npoints, 6);
  EXPECT_EQ(m.ncells, 2);
  // Point p is at (p % 3, p / 3). A quad starts at i and runs i, i+1, i+1+nx, i+nx: 0 1 4 3, then
  // 1 2 5 4. A flat grid gets no conditions.
  EXPECT_EQ(m.cells, (std::vector<int>{0, 1, 4, 3, 1, 2, 5, 4}));
  EXPECT_EQ(m.cell_types, (std::vector<int>{9, 9}));
  EXPECT_EQ(m.nbcs, 0);
}

TEST(StructedConversion, VolumeGridGivesVoxelsAndSixConditions) {
  StructedMesh g;
  g.nx = 3; g.ny = 2; g.nz = 2;
  g.points.assign(3 * 12, 0.0);
  UnstructedMesh m;
  ASSERT_EQ(convertStructedMeshToUnstructedMesh(&g, &m), 0);
  ASSERT_EQ(m.ncells, 2);
  // The voxel nodes take x first, then the nx step, then the nx*ny layer step: 0 1 3 4 and 6 7 9
  // 10. Two voxels of 8 nodes end at offset 16.
  EXPECT_EQ(std::vector<int>(m.cells.begin(), m.cells.begin() + 8), (std::vector<int>{0, 1, 3, 4, 6, 7, 9, 10}));
  EXPECT_EQ(m.cell_offsets.back(), 16);
  ASSERT_EQ(m.nbcs, 6);
  const int ids[] = {1, 2, 3, 4, 5, 6}, faces[] = {5, 6, 1, 3, 4, 2};
  // The two cells lie along x, so two conditions each hold only one end cell and the other four
  // hold both.
  const std::vector<int> cells[] = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0}, {1}};
  for (int b = 0; b < 6; ++b) {
    EXPECT_EQ(m.bcs[b].id, ids[b]);
    EXPECT_EQ(m.bcs[b].cells, cells[b]);
    EXPECT_EQ(m.bcs[b].count, static_cast<int>(cells[b].size()));
    for (int f : m.bcs[b].faces) EXPECT_EQ(f, faces[b]);
  }
}

TEST(StructedConversion, RefusedGrids) {
  struct Case { int nx, ny, nz; size_t npoints; int expected; int ncells; };
  // A grid of one row with nz = 1 succeeds with no cells. Other degenerate sizes fail with -1, and
  // so does a point count of nx*ny*nz that overflows an int.
  const Case cases[] = {
      {1, 3, 1, 3, 0, 0},   {3, 1, 1, 3, 0, 0},   {1, 2, 2, 4, -1, 0}, {2, 2, 0, 0, -1, 0},
      {0, 2, 1, 0, -1, 0},  {2, 2, 2, 4, -1, 0},  // too few points held
      {65536, 65536, 1, 0, -1, 0},                 // count overflows int
  };
  for (const Case &c : cases) {
    StructedMesh g;
    g.nx = c.nx; g.ny = c.ny; g.nz = c.nz;
    g.points.assign(3 * c.npoints, 0.0);
    UnstructedMesh m;
    EXPECT_EQ(convertStructedMeshToUnstructedMesh(&g, &m), c.expected) << c.nx << " " << c.ny << " " << c.nz;
    EXPECT_EQ(m.ncells, c.ncells);
    if (c.expected != 0) {
      EXPECT_TRUE(m.points.empty());
    }
  }
}

TEST(Printing, CellsAndTypeNames) {
  RunResult r = run_in_child([] {
    const int nodes[] = {3, 4, 5, 6};
    _printf_cell(nodes, 4, CELL_TETRA);
    std::printf("|");
    _printf_cell(nodes, 0, CELL_PYRAMID);
    std::printf("|");
    // The name functions return the number of characters printed: "hexahedron" (10) plus "undef"
    // for an unknown type (5) gives 15.
    int n = _printf_cell_type_name(12) + _printf_cell_type_shortname(99);
    std::printf("|%d", n);
  });
  EXPECT_EQ(r.out, "tetra [ 3, 4, 5, 6]|pyr[ ]|hexahedronundef|15");
}

TEST(Transform, PrintsMatrixAndMovesPoints) {
  RunResult r = run_in_child([] {
    UnstructedMesh m;
    m.points = {1, 2, 3};
    m.npoints = 1;
    double r0[4] = {2, 0, 0, 1}, r1[4] = {0, 1, 0, 0}, r2[4] = {1, 1, 1, 0}, r3[4] = {0, 0, 0, 1};
    double *rows[4] = {r0, r1, r2, r3};
    unstructedMeshTransformPoints(&m, rows);
    // Each output row is a row of the matrix times (x, y, z, 1). Here that gives 2*1 + 1 = 3, then
    // 2, then 1 + 2 + 3 = 6.
    std::printf("%g %g %g\n", m.points[0], m.points[1], m.points[2]);
  });
  EXPECT_EQ(r.out,
            "transform\nmatrix:\n"
            "\t\t2.00e+00\t0.00e+00\t0.00e+00\t1.00e+00\n"
            "\t\t0.00e+00\t1.00e+00\t0.00e+00\t0.00e+00\n"
            "\t\t1.00e+00\t1.00e+00\t1.00e+00\t0.00e+00\n"
            "\t\t0.00e+00\t0.00e+00\t0.00e+00\t1.00e+00\n"
            "3 2 6\n");
}

TEST(Log, FatalStopPrintsTimesThenLineAndExitsWithOne) {
  RunResult r = run_in_child([] {
    log_write("before %d\n", 7);
    die_on_line(123, "src/mesh/mesh");
  });
  EXPECT_EQ(r.status, 1);
  // The fatal stop prints timing after earlier output and exits with status 1.
  ASSERT_EQ(r.out.rfind("before 7\nTime:\t", 0), 0u) << r.out;
  const std::string tail = "\n\nDie on line 123 in file src/mesh/mesh\n";
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail);
}

TEST(Log, OpenWritesToFileAsWell) {
  RunResult r = run_in_child([] {
    log_open();
    log_write("%s=%d\n", "x", 5);
    log_close();
    log_write("after\n");
  });
  // Between open and close, writes go to both the output and log.txt. Only x=5 reaches the file.
  EXPECT_EQ(r.out, "Init logging\nx=5\nafter\n");
  EXPECT_EQ(r.files["log.txt"], "x=5\n");
}

TEST(Strings, CopyAndAppend) {
  EXPECT_EQ(string_copy(""), "");
  EXPECT_EQ(string_copy("a.vtk"), "a.vtk");
  std::string s = "ab";
  // strappend returns the number of characters appended, here 2.
  EXPECT_EQ(strappend(s, "cd"), 2u);
  EXPECT_EQ(s, "abcd");
}
