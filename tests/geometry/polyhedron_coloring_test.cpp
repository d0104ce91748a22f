#include "src/mesh/polyhedron_coloring.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/surface_fixtures.h"

namespace {

using Ints = std::vector<int>;

struct Coloring {
  Ints colors;
  int count = -1;
};

Coloring colour(Polyhedron s, Ints colors, double angle, int only, int replace, int between) {
  Coloring c{std::move(colors), -1};
  EXPECT_EQ(polyhedron_coloring(&s, c.colors.data(), &c.count, angle, only, replace, between), 0);
  return c;
}

}  // namespace

TEST(PolyhedronColoring, CubeSplitsAtItsSharpEdges) {
  Coloring c = colour(cube(), Ints(12, 0), 30, -1, 1, 0);
  EXPECT_EQ(c.colors, (Ints{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
  EXPECT_EQ(c.count, 6);
  // Without the replace flag and all colours 0 the patch numbers come out too.
  c = colour(cube(), Ints(12, 0), 30, -1, 0, 0);
  EXPECT_EQ(c.colors, (Ints{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
  EXPECT_EQ(c.count, 6);
  // 90 degrees is not more than 90.
  c = colour(cube(), Ints(12, 0), 90, -1, 1, 0);
  EXPECT_EQ(c.count, 1);
  c = colour(cube(), Ints(12, 0), -1, -1, 1, 0);
  EXPECT_EQ(c.colors, Ints(12, 1));
  EXPECT_EQ(c.count, 1);
}

TEST(PolyhedronColoring, ColoursCombineWithPatches) {
  Ints halves = {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
  Coloring c = colour(cube(), halves, -1, -1, 0, 0);
  EXPECT_EQ(c.colors, (Ints{2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3}));
  EXPECT_EQ(c.count, 3);  // 1 x 2 + 1

  // Only colour 1: the other triangles drop to patch 0 although the patch
  // crossed into them.
  c = colour(cube(), halves, -1, 1, 1, 0);
  EXPECT_EQ(c.colors, (Ints{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(c.count, 1);

  // Between colours only: sharp edges inside one colour stay passable, those
  // between the colours are cut by the angle.
  c = colour(cube(), halves, 30, -1, 1, 1);
  EXPECT_EQ(c.colors, (Ints{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
  EXPECT_EQ(c.count, 2);
}

TEST(PolyhedronColoring, SeparatedPatchesAndEmptySurfaces) {
  // Two squares far apart, each of two triangles; the first square's edges
  // are boundaries, so with an angle they cut nothing inside it.
  Polyhedron two = makeSurface({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 5, 0, 0, 6, 0, 0, 6, 1, 0, 5, 1, 0},
                               {4, 5, 6, 0, 1, 2, 4, 6, 7, 0, 2, 3});
  Coloring c = colour(two, Ints(4, 0), -1, -1, 1, 0);
  EXPECT_EQ(c.colors, (Ints{1, 2, 1, 2}));
  EXPECT_EQ(c.count, 2);
  c = colour(two, Ints{3, 0, 3, 0}, 10, -1, 0, 0);
  EXPECT_EQ(c.colors, (Ints{3 + 4, 0 + 8, 3 + 4, 0 + 8}));
  EXPECT_EQ(c.count, 2 * 4 + 3);

  Polyhedron none = makeSurface({0, 0, 0}, {});
  c = colour(none, Ints{}, 30, -1, 1, 0);
  EXPECT_EQ(c.count, 0);
  c = colour(none, Ints{}, 30, -1, 0, 0);
  EXPECT_EQ(c.count, 0);

  // Inconsistent orientation leaves no edges to cross: one patch per triangle.
  Polyhedron conflict = makeSurface({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 0, 3, 2});
  c = colour(conflict, Ints(2, 0), -1, -1, 1, 0);
  EXPECT_EQ(c.colors, (Ints{1, 2}));
  EXPECT_EQ(c.count, 2);
}
