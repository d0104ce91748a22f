/*
 * Tests for turning unstructured cells into polyhedral faces, and for the writers that emit VTU
 * polyhedra and ngeom files from that form. The writers are run through run_in_child and their
 * files are compared with expected text. The mesh used is two tetrahedra sharing one face, which
 * appears once in the polyhedral form. The array sort/uniq and quality-class helpers are tested as
 * well.
 */
#include <gtest/gtest.h>

#include "src/mesh/mesh.h"
#include "src/mesh/polyhedral_mesh.h"
#include "src/mesh/polyhedral_writers.h"
#include "support/run_program.h"

namespace {

// Two tetrahedra sharing the face (0, 1, 2).
UnstructedMesh twoTetrahedra() {
  UnstructedMesh m;
  m.points = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1};
  m.npoints = 5;
  // The second cell lists the shared nodes as 0 2 1, the reverse of the first cell's order.
  m.cells = {0, 1, 2, 3, 0, 2, 1, 4};
  m.ncells = 2;
  m.cell_offsets = {0, 4, 8};
  m.cell_sizes = {4, 4};
  m.cell_types = {10, 10};
  return m;
}

}  // namespace

TEST(PolyhedralMesh, FacesOfTwoTetrahedra) {
  UnstructedMesh m = twoTetrahedra();
  PolyhedralMesh p;
  ASSERT_EQ(convertUnstructedMeshToPolyhedralMesh(&m, &p), 0);
  // The two cells have 4 + 4 faces, but the shared face is counted once, giving 7.
  EXPECT_EQ(p.nfaces, 7);
  // Each face has a pair of its cell and the cell on the other side, with -1 for the outside. The
  // shared face is the fourth entry, (1, 0).
  EXPECT_EQ(p.face_cells, (std::vector<int>{0, -1, 0, -1, 0, -1, 1, 0, 1, -1, 1, -1, 1, -1}));
  // Face nodes are stored three per face, so entries 9..11 are the shared face as 2 0 1.
  EXPECT_EQ(std::vector<int>(p.face_nodes.begin() + 9, p.face_nodes.begin() + 12), (std::vector<int>{2, 0, 1}));
  // The point-to-cell lists used during conversion are freed afterwards.
  EXPECT_TRUE(m.p2c_lists.empty());
  UnstructedMesh tri = m;
  tri.cell_types[1] = CELL_TRIANGLE;
  // A triangle among the cells makes the conversion return 1.
  EXPECT_EQ(convertUnstructedMeshToPolyhedralMesh(&tri, &p), 1);
}

TEST(PolyhedralMesh, VtuLayout) {
  UnstructedMesh m = twoTetrahedra();
  m.cell_mask = {3, 4};
  RunResult r = run_in_child([&] { writeUnstructedMeshToVtuFile(&m, "two.vtu"); });
  const std::string &vtu = r.files["two.vtu"];
  EXPECT_NE(vtu.find("<Piece NumberOfPoints=\"5\" NumberOfCells=\"2\">\n<PointData>\n</PointData>\n<CellData>\n"
                     "<DataArray type=\"Int64\" Name=\"CellMask_1\" Format=\"ascii\">\n3 4</DataArray>\n</CellData>\n"),
            std::string::npos)
      << vtu;
  EXPECT_NE(vtu.find("0.000000 0.000000 -1.000000\n</DataArray>"), std::string::npos);
  // The second cell's nodes appear sorted as 0 1 2 4, and both cells use type 42.
  EXPECT_NE(vtu.find("Name=\"connectivity\" format=\"ascii\">\n0 1 2 3 0 1 2 4 \n</DataArray>"), std::string::npos);
  EXPECT_NE(vtu.find("Name=\"offsets\" format=\"ascii\">\n4 8 \n</DataArray>"), std::string::npos);
  EXPECT_NE(vtu.find("Name=\"types\" format=\"ascii\">\n42 42 \n</DataArray>"), std::string::npos);
  // Each cell writes its face count, then each face's node count and nodes: 1 + 4 * 4 = 17 numbers
  // per cell. The face offsets therefore run 17, 34.
  EXPECT_NE(vtu.find("Name=\"faces\" format=\"ascii\">\n"
                     "4 3 0 1 3 3 1 2 3 3 2 0 3 3 1 0 2 \n"
                     "4 3 2 0 1 3 0 2 4 3 2 1 4 3 1 0 4 \n</DataArray>"),
            std::string::npos)
      << vtu;
  EXPECT_NE(vtu.find("Name=\"faceoffsets\" format=\"ascii\">\n17 34 \n</DataArray>\n</Cells>\n</Piece>\n"
                     "</UnstructuredGrid>\n</VTKFile>\n"),
            std::string::npos);
}

TEST(PolyhedralMesh, NgeomLayout) {
  UnstructedMesh m = twoTetrahedra();
  RunResult r = run_in_child([&] { writeUnstructedMeshToNgeomFile(&m, "two.ngeom"); });
  const std::string &g = r.files["two.ngeom"];
  const std::string head =
      "         1                <- nombre DE DOMAINES DANS CE FICHIER\n" + std::string(120, '-') +
      "\n1.0. DONNEES GENERALES DU DOMAINE\n"
      "        D1                <- nom DU DOMAINE\n"
      "        3D                <- ESPACE DE SIMULATION (2D_PLAN, 2D_AXI, 3D)\n"
      "  +1.000000               <- ECHELLE DE LONGUEUR\n"
      "         5                <- nombre DE SOMMETS, maximum no DE SOMMETS\n"
      "         7                <- nombre DE FACES\n"
      "         2                <- nombre DE CELLULES INTERNES, maximum no DE CELLULES INTERNES\n"
      "         0                <- nombre DE MARQUAGES DE FACES\n"
      "1.1. SOMMETS DU MAILLAGE: no DE SOMMET, x, y, z\n"
      "1      0.0000000000000000      0.0000000000000000      0.0000000000000000\n";
  // The header counts 5 vertices, 7 faces and 2 cells, and numbering starts at 1.
  EXPECT_EQ(g.substr(0, head.size()), head);
  // Face 1 has 3 nodes, 1 2 4, which are the 0-based nodes 0 1 3.
  EXPECT_NE(g.find("1.2. FACES -> SOMMETS : no DE FACE, nbre DE SOMMETS, no SOMMET 1, no SOMMET 2\n1 3 1 2 4\n"),
            std::string::npos);
  EXPECT_NE(g.find("\n1 1 1 0\n"), std::string::npos);
  // Cells are numbered from 1 here, and 0 marks the outside, as in the line for face 1.
  EXPECT_NE(g.find("\n4 2 2 1\n"), std::string::npos);
  const std::string tail = "1.4. FACES MARQUEES-> FACE : no DE FACE MARQUEE, no DE FACE, nom\n";
  EXPECT_EQ(g.substr(g.size() - tail.size()), tail);
}

TEST(PolyhedralMesh, SortUniqAndQualityClasses) {
  int a[] = {3, 1, 3, 2};
  // Three distinct values remain. The freed tail slot is set to -1.
  EXPECT_EQ(array_sort_and_uniq(4, a), 3);
  EXPECT_EQ(std::vector<int>(a, a + 4), (std::vector<int>{1, 2, 3, -1}));
  const double q[] = {0, 0.1, 0.5, 0.8, 1.0};
  int classes[5];
  std::vector<int> histogram;
  create_quality_mask(q, classes, 5, 5, &histogram);
  EXPECT_EQ(std::vector<int>(classes, classes + 5), (std::vector<int>{0, 1, 3, 4, 4}));
  // The histogram counts the classes assigned above: one each in 0, 1 and 3, none in 2, and two in
  // 4.
  EXPECT_EQ(histogram, (std::vector<int>{1, 1, 0, 1, 2}));
}
