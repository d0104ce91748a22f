#include "src/primary_geometry/self_intersections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/polygon_fixtures.h"

namespace {

using Ints = std::vector<int>;

std::string search(PolyhedralComplex *s, Ints *mask) {
  testing::internal::CaptureStdout();
  polyhedral_complex_reconstruct(s);
  polyhedral_complex_self_intersections(s, mask);
  return testing::internal::GetCapturedStdout();
}

TEST(SelfIntersections, CleanCubeHasNone) {
  PolyhedralComplex s = quadCube();
  Ints mask = {5, 5};
  const std::string out = search(&s, &mask);
  EXPECT_EQ(mask, Ints(6, 0));
  EXPECT_EQ(out,
            "reconstruction done\nADT constructed\n\033[2K\r0 / 12\033[2K\rIntersections done\n"
            "There are no self-intersections in input model \n");
}

TEST(SelfIntersections, CrossingTrianglesAreMarked) {
  // Triangle 0 in z = 0; triangle 1 stands upright through its middle; triangle 2 far away.
  PolyhedralComplex s = makeComplex({0, 0, 0, 4, 0, 0, 0, 4, 0,           //
                                     1, 1, -1, 1, 1, 1, 2, 0.5, 0,        //
                                     10, 10, 10, 11, 10, 10, 10, 11, 10},
                                    {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}});
  Ints mask;
  const std::string out = search(&s, &mask);
  EXPECT_EQ(mask, (Ints{1, 1, 0}));
  EXPECT_NE(out.find("Self-intersections have been detected. See output file \n"), std::string::npos);
}

TEST(SelfIntersections, SharedPointFolds) {
  // Face 0 is the bent quad (A, S, B, C) with the fan triangle (C, B, A) in
  // z = 0; face 1 = (S, Q, R) shares S, and its edge S Q crosses (C, B, A)
  // at (1, 1, 0), away from S.
  PolyhedralComplex through = makeComplex({0, 0, 0, 2, -2, 1, 4, 0, 0, 0, 4, 0, 0, 4, -1, 5, 5, 5},
                                          {{0, 1, 2, 3}, {1, 4, 5}});
  Ints mask;
  search(&through, &mask);
  EXPECT_EQ(mask, (Ints{1, 1}));

  // Here the second triangle touches the first only at point 0.
  PolyhedralComplex touch = makeComplex({0, 0, 0, 4, 0, 0, 0, 4, 0, -1, -1, 1, -1, -2, 2}, {{0, 1, 2}, {0, 3, 4}});
  search(&touch, &mask);
  EXPECT_EQ(mask, (Ints{0, 0}));
}

TEST(SelfIntersections, MeshWrapper) {
  UnstructedMesh mesh;
  mesh.npoints = 3;
  mesh.points = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  mesh.ncells = 1;
  mesh.cells = {0, 1, 2};
  mesh.cell_offsets = {0, 3};
  mesh.cell_sizes = {3};
  mesh.cell_types = {5};
  mesh.cell_mask = {7};
  testing::internal::CaptureStdout();
  EXPECT_EQ(selfIntersectionsUnstructedMesh(&mesh), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(mesh.cell_mask, (Ints{0}));

  mesh.cell_types = {10};
  mesh.cell_mask = {7};
  testing::internal::CaptureStdout();
  EXPECT_EQ(selfIntersectionsUnstructedMesh(&mesh), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error mesh isn't polyhedral complex\n");
  EXPECT_EQ(mesh.cell_mask, (Ints{7}));
}

}  // namespace
