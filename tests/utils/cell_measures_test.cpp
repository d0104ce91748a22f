#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "utils/cell_shape_measures.h"
#include "utils/cell_volumes.h"

namespace {

using Pts = std::vector<double>;

const double *pt(const Pts &p, int i) { return p.data() + 3 * i; }

const Pts UNIT_TET = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
const Pts SQUARE_PYRAMID = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5, 0.5, 1};
const Pts RIGHT_PRISM = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 1};
const Pts UNIT_CUBE = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};

// Runs the volume in a child and returns what it printed, the value last.
std::string printedVolume(const std::function<double()> &volume) {
  RunResult r = run_in_child([&] { std::printf("%.17g\n", volume()); });
  EXPECT_EQ(r.status, 0);
  return r.out;
}

std::string lines(int warnings, const char *value) {
  std::string s;
  for (int i = 0; i < warnings; ++i) s += "Negative pyramide volume \n";
  return s + value + "\n";
}

// Top triangle turned by `angle` about the vertical axis through the centroid.
Pts twistedWedge(double angle) {
  Pts p = RIGHT_PRISM;
  const double cx = 1.0 / 3, cy = 1.0 / 3;
  for (int i = 3; i < 6; ++i) {
    const double x = p[3 * i] - cx, y = p[3 * i + 1] - cy;
    p[3 * i] = cx + std::cos(angle) * x - std::sin(angle) * y;
    p[3 * i + 1] = cy + std::sin(angle) * x + std::cos(angle) * y;
  }
  return p;
}

}  // namespace

TEST(CellVolumes, SignedVolumesAndTheNegativePyramidLine) {
  const Pts &t = UNIT_TET, &y = SQUARE_PYRAMID, &w = RIGHT_PRISM, &c = UNIT_CUBE;
  struct Case {
    const char *name;
    std::function<double()> volume;
    std::string printed;
  };
  const std::vector<Case> cases = {
      {"tet", [&] { return tetvolume(pt(t, 0), pt(t, 1), pt(t, 2), pt(t, 3)); }, lines(0, "0.16666666666666666")},
      {"tet swapped", [&] { return tetvolume(pt(t, 0), pt(t, 2), pt(t, 1), pt(t, 3)); },
       lines(0, "-0.16666666666666666")},
      {"pyramid", [&] { return pyramvolume(pt(y, 0), pt(y, 1), pt(y, 2), pt(y, 3), pt(y, 4)); },
       lines(0, "0.33333333333333331")},
      {"pyramid reversed", [&] { return pyramvolume(pt(y, 0), pt(y, 3), pt(y, 2), pt(y, 1), pt(y, 4)); },
       lines(1, "-0.33333333333333331")},
      {"tet about centroid", [&] { return tetvolcenter(pt(t, 0), pt(t, 1), pt(t, 2), pt(t, 3)); },
       lines(0, "0.16666666666666666")},
      {"prism", [&] { return prismvolcenter(pt(w, 0), pt(w, 1), pt(w, 2), pt(w, 3), pt(w, 4), pt(w, 5)); },
       lines(0, "0.5")},
      // Both triangles in the opposite order: the three side pyramids lean
      // past the centroid.
      {"prism reversed", [&] { return prismvolcenter(pt(w, 0), pt(w, 2), pt(w, 1), pt(w, 3), pt(w, 5), pt(w, 4)); },
       lines(3, "-0.5")},
      {"cube",
       [&] {
         return hexvolcenter(pt(c, 0), pt(c, 1), pt(c, 2), pt(c, 3), pt(c, 4), pt(c, 5), pt(c, 6), pt(c, 7));
       },
       lines(0, "0.99999999999999989")},  // six times 1/6, added in order
      {"cube bottom and top exchanged",
       [&] {
         return hexvolcenter(pt(c, 4), pt(c, 5), pt(c, 6), pt(c, 7), pt(c, 0), pt(c, 1), pt(c, 2), pt(c, 3));
       },
       lines(6, "-0.99999999999999989")},
  };
  for (const Case &k : cases) EXPECT_EQ(printedVolume(k.volume), k.printed) << k.name;
}

TEST(CellVolumes, CentroidDecompositionMatchesTheTetrahedronVolume) {
  const Pts p = {0.1, -0.3, 0.2, 2.5, 0.4, -0.1, 0.3, 1.9, 0.6, 0.7, 0.2, 3.1};
  EXPECT_NEAR(tetvolcenter(pt(p, 0), pt(p, 1), pt(p, 2), pt(p, 3)), tetvolume(pt(p, 0), pt(p, 1), pt(p, 2), pt(p, 3)),
              1e-14);
  // A parallelepiped (the cube under a linear map of determinant 6.25):
  // planar faces, so the centroid decomposition gives the exact volume.
  const double M[3][3] = {{2, 0.5, 0.3}, {0.2, 1.5, -0.4}, {0.1, 0.3, 2}};
  const double det = M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
                     M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                     M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
  Pts h(24);
  for (int i = 0; i < 8; ++i)
    for (int r = 0; r < 3; ++r)
      h[3 * i + r] = M[r][0] * UNIT_CUBE[3 * i] + M[r][1] * UNIT_CUBE[3 * i + 1] + M[r][2] * UNIT_CUBE[3 * i + 2];
  RunResult r = run_in_child([&] {
    std::printf("%.17g\n", hexvolcenter(pt(h, 0), pt(h, 1), pt(h, 2), pt(h, 3), pt(h, 4), pt(h, 5), pt(h, 6), pt(h, 7)));
  });
  EXPECT_NEAR(std::stod(r.out), det, 1e-13);
  EXPECT_EQ(r.out.find("Negative"), std::string::npos);
}

TEST(CellShapeMeasures, SkewAndWarp) {
  const int wedge[6] = {0, 1, 2, 3, 4, 5};
  const int hex[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  Pts shearedPrism = RIGHT_PRISM, shearedCube = UNIT_CUBE;
  for (int i = 3; i < 6; ++i) shearedPrism[3 * i] += 0.5;
  for (int i = 4; i < 8; ++i) shearedCube[3 * i] += 0.5;
  // The lateral edge from node 0 collapsed to a point; the other edges upright.
  const Pts collapsedEdge = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1};
  // Cube with its top turned by 0.3 about the vertical axis through its centre.
  Pts twistedCube = UNIT_CUBE;
  for (int i = 4; i < 8; ++i) {
    const double x = twistedCube[3 * i] - 0.5, y = twistedCube[3 * i + 1] - 0.5;
    twistedCube[3 * i] = 0.5 + std::cos(0.3) * x - std::sin(0.3) * y;
    twistedCube[3 * i + 1] = 0.5 + std::sin(0.3) * x + std::cos(0.3) * y;
  }
  const Pts twisted = twistedWedge(0.3);
  const double lean = std::atan(0.5);

  struct Case {
    const char *name;
    const Pts &points;
    bool isHex;
    double skew, warp;  // a negative value: only "greater than 0" is checked
    // Warp tolerance: the unit side vectors along a diagonal edge have a dot
    // product a unit or two below 1, whose arc cosine is about 2e-8.
    double tol;
  };
  const std::vector<Case> cases = {
      {"right prism", RIGHT_PRISM, false, 0, 0, 1e-7},
      {"cube", UNIT_CUBE, true, 0, 0, 1e-7},
      {"sheared prism", shearedPrism, false, lean, 0, 1e-7},
      {"sheared cube", shearedCube, true, lean, 0, 1e-7},
      {"twisted wedge", twisted, false, -1, -1, 0},
      {"twisted cube", twistedCube, true, -1, -1, 0},
      {"collapsed edge", collapsedEdge, false, -1, 0, 1e-7},
  };
  for (const Case &c : cases) {
    double skew = -9, warp = -9;
    if (c.isHex) {
      EXPECT_EQ(hex_skew_quality_measures(c.points.data(), hex, &skew), 0);
      EXPECT_EQ(hex_warp_quality_measures(c.points.data(), hex, &warp), 0);
    } else {
      EXPECT_EQ(prism_skew_quality_measures(c.points.data(), wedge, &skew), 0);
      EXPECT_EQ(prism_warp_quality_measures(c.points.data(), wedge, &warp), 0);
    }
    if (c.skew >= 0) {
      EXPECT_NEAR(skew, c.skew, 1e-15) << c.name;
    } else {
      EXPECT_GT(skew, 0.01) << c.name;
    }
    if (c.warp >= 0) {
      EXPECT_NEAR(warp, c.warp, 1e-15 + c.tol) << c.name;
      EXPECT_TRUE(std::isfinite(warp)) << c.name;
    } else {
      EXPECT_GT(warp, 0.01) << c.name;
    }
  }
}

TEST(CellShapeMeasures, WarpGrowsWithTheTwistAndIsPerUnitLength) {
  const int wedge[6] = {0, 1, 2, 3, 4, 5};
  double small = 0, large = 0;
  prism_warp_quality_measures(twistedWedge(0.1).data(), wedge, &small);
  prism_warp_quality_measures(twistedWedge(0.4).data(), wedge, &large);
  EXPECT_GT(large, small);
  // The same twist on a taller wedge: longer lateral edges, less warp.
  Pts tall = twistedWedge(0.4);
  for (int i = 3; i < 6; ++i) tall[3 * i + 2] = 2;
  double tallWarp = 0;
  prism_warp_quality_measures(tall.data(), wedge, &tallWarp);
  EXPECT_LT(tallWarp, large);
  // Points given through indices: a shuffled point array with matching ids.
  const Pts w = twistedWedge(0.4);
  Pts shuffled(3 * 7, 0.0);
  const int ids[6] = {6, 2, 4, 0, 5, 1};
  for (int k = 0; k < 6; ++k)
    for (int d = 0; d < 3; ++d) shuffled[3 * ids[k] + d] = w[3 * k + d];
  double viaIds = 0;
  prism_warp_quality_measures(shuffled.data(), ids, &viaIds);
  EXPECT_EQ(viaIds, large);
}
