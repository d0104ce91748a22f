/*
 * Scores a hexahedron by its corners. At each corner, the three edge vectors give the triple
 * product D and the sum S of their squared lengths. For a cube of edge L, D = L^3 and S = 3 L^2,
 * so the value is 3 L^2 / (3 L^2) = 1.
 */
#include "utils/hexahedron_quality.h"

#include <cmath>

#include "utils/vector_kernels.h"

namespace {

// Each corner followed by its neighbours along the three edges.
constexpr int HEX_CORNERS[8][4] = {{0, 1, 3, 4}, {1, 2, 0, 5}, {2, 3, 1, 6}, {3, 0, 2, 7},
                                   {4, 7, 5, 0}, {5, 4, 6, 1}, {6, 5, 7, 2}, {7, 6, 4, 3}};

}  // namespace

double hexahedron_quality(const double *points, const int *hex) {
  double best = 0.0;
  for (const auto &corner : HEX_CORNERS) {
    const double *o = points + 3 * hex[corner[0]];
    double e[3][3];
    for (int k = 0; k < 3; ++k) vecdec(vecmov(e[k], points + 3 * hex[corner[k + 1]]), o);
    const double D = vecmlt(e[0], e[1], e[2]);
    const double S = vecsln(e[0]) + vecsln(e[1]) + vecsln(e[2]);
    if (S < 1e-10 || D < 1e-10) return 0.0;
    const double value = 3 * std::pow(D, 2.0 / 3.0) / S;
    if (value > best) best = value;
  }
  return best;
}
