#include "src/mesh/polyhedron_normals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/surface_fixtures.h"

namespace {

void expectAt(const std::vector<double> &v, int i, double x, double y, double z) {
  EXPECT_NEAR(v[3 * i], x, 1e-12) << "entry " << i;
  EXPECT_NEAR(v[3 * i + 1], y, 1e-12) << "entry " << i;
  EXPECT_NEAR(v[3 * i + 2], z, 1e-12) << "entry " << i;
}

}  // namespace

TEST(PolyhedronNormals, TetrahedronSurface) {
  Polyhedron s = tetrahedron();
  polyhedron_compute_point_normals(&s);
  ASSERT_EQ(s.face_normals.size(), 12u);
  ASSERT_EQ(s.point_normals.size(), 12u);
  const double r3 = 1 / std::sqrt(3.0);
  // Triangles after the build: (0,2,1), (0,1,3), (0,3,2), (1,2,3), all outward.
  expectAt(s.face_normals, 0, 0, 0, -1);
  expectAt(s.face_normals, 1, 0, -1, 0);
  expectAt(s.face_normals, 2, -1, 0, 0);
  expectAt(s.face_normals, 3, r3, r3, r3);
  // Three right angles at the origin weigh the three axis normals equally.
  expectAt(s.point_normals, 0, -r3, -r3, -r3);
  // At (1,0,0): angles pi/4 in the two axis faces, pi/3 in the slanted one.
  const double a = M_PI / 4, b = M_PI / 3;
  double n[3] = {b * r3, -a + b * r3, -a + b * r3};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  expectAt(s.point_normals, 1, n[0] / len, n[1] / len, n[2] / len);
  EXPECT_EQ(s.nedges, 6);  // the topology was built on the way
}

TEST(PolyhedronNormals, UnusedPointsDegenerateTrianglesAndConflicts) {
  // Triangle 1 is degenerate (its corners on a line); point 4 is in no triangle.
  Polyhedron s = makeSurface({0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0, 0, 9, 9, 9}, {0, 1, 2, 0, 3, 1});
  polyhedron_compute_point_normals(&s);
  expectAt(s.face_normals, 0, 0, 0, 1);
  expectAt(s.face_normals, 1, 0, 0, 0);
  expectAt(s.point_normals, 0, 0, 0, 1);
  expectAt(s.point_normals, 1, 0, 0, 1);
  expectAt(s.point_normals, 3, 0, 0, 0);
  expectAt(s.point_normals, 4, 0, 0, 0);

  // Inconsistently oriented triangles: no topology, yet the normals of the
  // triangles at each point.
  Polyhedron c = makeSurface({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 0, 3, 2});
  polyhedron_compute_point_normals(&c);
  EXPECT_EQ(c.nedges, 0);
  expectAt(c.face_normals, 1, 0, 0, -1);
  expectAt(c.point_normals, 1, 0, 0, 1);
  expectAt(c.point_normals, 3, 0, 0, -1);
  expectAt(c.point_normals, 0, 0, 0, 0);  // equal angles of opposite normals cancel

  Polyhedron empty = makeSurface({0, 0, 0, 1, 1, 1}, {});
  polyhedron_compute_point_normals(&empty);
  EXPECT_EQ(empty.point_normals, std::vector<double>(6, 0.0));
  EXPECT_TRUE(empty.face_normals.empty());
}
