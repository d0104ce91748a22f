/*
 * Checks fansplitter's VTK writer on a two-triangle square. It returns 0 when given no path. With
 * a path, it writes the triangle cells, adds a CellsMask section only when a mask is passed, and
 * adds PointNormals only when the polyhedron carries normals.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/mesh/polyhedron.h"
#include "support/run_program.h"
#include "tools/fansplitter/fan_vtk.h"

TEST(FanVtk, TrianglesWithNormalsAndMask) {
  Polyhedron s;
  s.npoints = 4;
  s.points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  s.nfaces = 2;
  // Three indices per triangle, so the two triangles share the diagonal 0-2.
  s.faces = {0, 1, 2, 0, 2, 3};
  TempDir dir;
  EXPECT_EQ(fansplitter::saveVtkWithData(&s, nullptr, nullptr), 0);

  const int mask[2] = {3, 4};
  ASSERT_EQ(fansplitter::saveVtkWithData(&s, mask, dir.file("plain.dat").c_str()), 0);
  const std::string plain = read_file(dir.file("plain.dat"));
  EXPECT_EQ(plain.rfind("# vtk DataFile Version 3.0\n", 0), 0u);
  // Each cell line is its size 3 plus three indices, so two cells take 8 integers; type 5 is a VTK
  // triangle.
  EXPECT_NE(plain.find("CELLS 2 8\n3 0 1 2\n3 0 2 3\nCELL_TYPES 2\n5 5\n"), std::string::npos);
  EXPECT_NE(plain.find("CellsMask"), std::string::npos);
  EXPECT_EQ(plain.find("PointNormals"), std::string::npos);

  s.point_normals = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  ASSERT_EQ(fansplitter::saveVtkWithData(&s, nullptr, dir.file("normals.vtk").c_str()), 0);
  const std::string normals = read_file(dir.file("normals.vtk"));
  EXPECT_NE(normals.find("VECTORS PointNormals double"), std::string::npos);
  EXPECT_EQ(normals.find("CellsMask"), std::string::npos);
}
