#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "tools/stratamove/layer_shift.h"

namespace {

UnstructedMesh pointsOnly(const std::vector<double> &xyz) {
  UnstructedMesh m;
  m.points = xyz;
  m.npoints = static_cast<int>(xyz.size() / 3);
  return m;
}

// The move as a plain double loop: first-layer points in order, each moving
// the points not yet moved that lie within its reach.
std::vector<double> movedPlainly(const UnstructedMesh &layered, const StrataLayers &layers, std::vector<double> q,
                                 int *count) {
  const int n = static_cast<int>(q.size() / 3);
  std::vector<char> moved(n, 0);
  const size_t last = static_cast<size_t>(layers.layers - 1) * layers.per_layer;
  for (int i = 0; i < layers.per_layer; ++i) {
    const double *f = &layered.points[3 * i];
    const double *t = &layered.points[3 * (last + i)];
    if (!(stratamove::distance_point_to_point0(f, t) > 1e-8)) continue;
    for (int k = 0; k < n; ++k)
      if (!moved[k] && stratamove::distance_point_to_point0(&q[3 * k], f) < 0.01) {
        q[3 * k] = t[0];
        q[3 * k + 1] = t[1];
        q[3 * k + 2] = t[2];
        moved[k] = 1;
        ++*count;
      }
  }
  return q;
}

}  // namespace

TEST(LayerShift, MaximumNormDistance) {
  const double p[3] = {1, 2, 3}, q[3] = {1.5, 0, 3.25};
  EXPECT_EQ(stratamove::distance_point_to_point0(p, q), 2.0);
  const double n[3] = {1, NAN, 3};
  EXPECT_TRUE(std::isnan(stratamove::distance_point_to_point0(p, n)));
}

// Points on a lattice of step 0.005 meet the reach of 0.01 exactly, lie near
// several first-layer points at once and land within reach of later ones.
TEST(LayerShift, SameResultAsThePlainLoop) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> cell(0, 12), layerCount(2, 4), choice(0, 5);
  int total = 0;
  for (int round = 0; round < 40; ++round) {
    const int per_layer = 30, nlayers = layerCount(rng);
    std::vector<double> xyz;
    for (int i = 0; i < per_layer; ++i)
      for (int d = 0; d < 3; ++d) xyz.push_back(0.005 * cell(rng));
    for (int l = 1; l < nlayers; ++l)
      for (int i = 0; i < per_layer; ++i)
        for (int d = 0; d < 3; ++d) {
          const int c = choice(rng);
          // Some points keep their place, some move within the lattice.
          xyz.push_back(c < 2 ? xyz[3 * i + d] : 0.005 * cell(rng));
        }
    if (round % 5 == 0) xyz[4] = NAN;
    if (round % 7 == 0) xyz[3 * (nlayers - 1) * per_layer] = INFINITY;
    const UnstructedMesh layered = pointsOnly(xyz);
    const StrataLayers layers{per_layer, nlayers, per_layer};
    std::vector<double> q;
    for (int k = 0; k < 200; ++k)
      for (int d = 0; d < 3; ++d) q.push_back(0.005 * cell(rng) + (k % 3 == 0 ? 1e-4 : 0.0));
    if (round % 3 == 0) q[0] = NAN;
    UnstructedMesh mesh = pointsOnly(q);
    const int moved = stratamove::shiftFirstLayerPoints(&layered, layers, &mesh);
    int count = 0;
    const std::vector<double> expected = movedPlainly(layered, layers, q, &count);
    EXPECT_EQ(moved, count);
    total += count;
    for (size_t k = 0; k < q.size(); ++k) {
      if (std::isnan(expected[k]))
        EXPECT_TRUE(std::isnan(mesh.points[k])) << round << " " << k;
      else
        EXPECT_EQ(mesh.points[k], expected[k]) << round << " " << k;
    }
  }
  EXPECT_GT(total, 1000);
}
