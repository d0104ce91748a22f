/*
 * Checks the quality record filled for a built polygon surface. Each test builds a surface from
 * fixture points and faces, then runs the measure, special-edge and curvature passes in that order
 * with standard output captured. It checks the counts, lengths, angles, areas and curvature, then
 * writes the record as a VTK file and searches its text for field names. The curvature pass needs
 * point normals: without them it returns 1 and leaves curvature empty.
 */
#include "src/primary_geometry/plc_qualities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/polygon_fixtures.h"
#include "support/run_program.h"

namespace {

using Ints = std::vector<int>;

// Builds the adjacency and throws away what the build prints; the status is not checked here.
void build(PolyhedralComplex *s) {
  testing::internal::CaptureStdout();
  polyhedral_complex_reconstruct(s);
  testing::internal::GetCapturedStdout();
}

// Runs the passes on a fresh record in a fixed order. Point normals come first, and only when
// asked, because the curvature and normal-deviation pass reads them.
PlcQualities allQualities(PolyhedralComplex *s, bool normals) {
  PlcQualities q;
  init_plc_qualities(&q);
  testing::internal::CaptureStdout();
  if (normals) polyhedral_complex_compute_point_normals(s);
  polyhedral_complex_compute_geometric_measures(s, &q);
  polyhedral_complex_compute_special_edges_and_faces(s, &q);
  polyhedral_complex_compute_curvature_and_normals_quality(s, &q);
  testing::internal::GetCapturedStdout();
  return q;
}

TEST(PlcQualities, ClosedTetrahedron) {
  PolyhedralComplex s = makeComplex({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}});
  build(&s);
  PlcQualities q = allQualities(&s, true);
  // Four points, six edges and four faces give 4 - 6 + 4 = 2.
  EXPECT_EQ(q.euler, 2);
  EXPECT_EQ(q.boundary_edge_count + q.non_manifold_edge_count + q.boundary_face_count, 0);
  EXPECT_EQ(q.duplicated_point_face_count, 0);
  EXPECT_DOUBLE_EQ(q.min_edge_length, 1.0);
  // The three axis edges have length 1; the three edges between the unit points have length
  // sqrt(2).
  EXPECT_DOUBLE_EQ(q.max_edge_length, std::sqrt(2.0));
  // Face 0, (0,2,1), is a right isosceles triangle with angles 45, 45 and 90; face 3 is
  // equilateral.
  EXPECT_NEAR(q.min_angle[0], 45.0, 1e-12);
  EXPECT_NEAR(q.max_angle[0], 90.0, 1e-12);
  EXPECT_NEAR(q.max_angle[3], 60.0, 1e-12);
  EXPECT_DOUBLE_EQ(q.area[0], 0.5);
  for (double c : q.curvature) EXPECT_EQ(c, 0.0);
  // At the origin the mean normal is -(1,1,1)/sqrt(3); each face normal is off by acos(1/sqrt(3)).
  EXPECT_NEAR(q.dev_normals[0], std::acos(1 / std::sqrt(3.0)) * 180 / 3.141592653589793, 1e-9);
  EXPECT_NEAR(q.cos_dev_normals[0], 1 / std::sqrt(3.0), 1e-12);

  TempDir dir;
  const std::string path = dir.path() + "/tet.vtk";
  // A closed surface writes no boundary or non-manifold fields, but it writes every per-face and
  // per-point field.
  ASSERT_EQ(polyhedral_complex_write_vtk(&s, &q, path.c_str()), 0);
  const std::string text = read_file(path);
  EXPECT_EQ(text.find("NonManifold"), std::string::npos);
  EXPECT_EQ(text.find("Boundary"), std::string::npos);
  for (const char *name : {"Area", "MinAngle", "MaxAngle", "Curvature", "DevNormals", "CosDevNormals",
                           "PointNormals", "WorstNormals"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST(PlcQualities, SquareRepeatedPointAndBoundary) {
  // A planar square, the face (1, 2, 1, 3) and a lone triangle.
  PolyhedralComplex s = makeComplex({0, 0, 0, 2, 0, 0, 2, 2, 0, 0, 2, 0, 5, 5, 0},
                                    {{0, 1, 2, 3}, {1, 2, 1, 3}, {2, 4, 3}});
  build(&s);
  PlcQualities q = allQualities(&s, false);
  EXPECT_DOUBLE_EQ(q.area[0], 4.0);
  EXPECT_DOUBLE_EQ(q.min_angle[0], 90.0);
  EXPECT_DOUBLE_EQ(q.max_angle[0], 90.0);
  // Only face 1 lists a point twice: it lists point 1 twice.
  EXPECT_EQ(q.duplicated_point_faces, (Ints{0, 1, 0}));
  EXPECT_EQ(q.duplicated_point_face_count, 1);
  EXPECT_EQ(q.boundary_faces[2], 1);
  EXPECT_GT(q.boundary_edge_count, 0);
  // No point normals: the curvature pass leaves the record as it is.
  EXPECT_TRUE(q.curvature.empty());
  EXPECT_EQ(polyhedral_complex_compute_curvature_and_normals_quality(&s, &q), 1);

  TempDir dir;
  const std::string path = dir.path() + "/sq.vtk";
  ASSERT_EQ(polyhedral_complex_write_vtk(&s, &q, path.c_str()), 0);
  const std::string text = read_file(path);
  EXPECT_NE(text.find("DuplicatedPoints"), std::string::npos);
  EXPECT_NE(text.find("Boundary"), std::string::npos);
  // Cells of 4, 4 and 3 points take (4+1) + (4+1) + (3+1) = 14 numbers.
  EXPECT_NE(text.find("CELLS 3 14"), std::string::npos);
  // Adding 13, the length of "CELL_TYPES 3\n", lands on the first type number.
  const size_t types = text.find("CELL_TYPES 3\n");
  ASSERT_NE(types, std::string::npos);
  std::istringstream in(text.substr(types + 13));
  int t0 = 0, t1 = 0, t2 = 0;
  in >> t0 >> t1 >> t2;
  // VTK type 9 is a quad and type 5 a triangle; the face (1,2,1,3) still counts as four points.
  EXPECT_EQ(std::vector<int>({t0, t1, t2}), (Ints{9, 9, 5}));
  EXPECT_EQ(text.find("PointNormals"), std::string::npos);
  // An unwritable path returns 1, while a null path returns 0.
  EXPECT_EQ(polyhedral_complex_write_vtk(&s, &q, (dir.path() + "/no/such/dir.vtk").c_str()), 1);
  EXPECT_EQ(polyhedral_complex_write_vtk(&s, &q, nullptr), 0);
  free_plc_qualities(&q);
  EXPECT_TRUE(q.area.empty());
  EXPECT_EQ(q.euler, 0);
}

TEST(PlcQualities, EdgeLengthsInDecreasingOrderAndFoldedCurvature) {
  // Edges (0,1) 3, (0,2) 2 ... listed longest first.
  PolyhedralComplex s = makeComplex({0, 0, 0, 3, 0, 0, 0, 2, 0}, {{0, 1, 2}});
  build(&s);
  PlcQualities q = allQualities(&s, false);
  // Entry 0 belongs to edge (0,1), of length 3. The longest side is (1,2), sqrt(9 + 4).
  EXPECT_DOUBLE_EQ(q.edge_lengths[0], 3.0);
  EXPECT_DOUBLE_EQ(q.max_edge_length, std::sqrt(13.0));
  EXPECT_DOUBLE_EQ(q.min_edge_length, 2.0);

  // A bent quad: windows 0 and 1 lie in the planes z = 0 and x = 1, with centres 1 apart.
  PolyhedralComplex fold = makeComplex({0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 1}, {{0, 1, 2, 3}});
  build(&fold);
  PlcQualities f = allQualities(&fold, true);
  // The two window normals are perpendicular, so the curvature reaches at least pi/2.
  EXPECT_GE(f.curvature[0], 3.141592653589793 / 2 - 1e-12);
  // A face whose window centres coincide: 1e10.
  PolyhedralComplex twice = makeComplex({0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1, 0, 2}});
  build(&twice);
  PlcQualities t = allQualities(&twice, true);
  EXPECT_EQ(t.curvature[0], 1e10);
}

}  // namespace
