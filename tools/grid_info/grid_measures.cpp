/*
 * Gives the index-to-point numbering of a structured grid and, per index direction, the shortest
 * and longest distance between neighbouring points, found by scanning every neighbouring pair.
 */
#include "tools/grid_info/grid_measures.h"

#include "utils/distance_measures.h"

// gridPoint below computes the same number in long long and scales it to the point's three
// coordinates.
int _i(const StructedMesh *grid, int i, int j, int k) { return i + grid->nx * (j + grid->ny * k); }

namespace {

const double *gridPoint(const StructedMesh *grid, long long i, long long j, long long k) {
  const long long index = i + grid->nx * (j + static_cast<long long>(grid->ny) * k);
  return grid->points.data() + 3 * index;
}

}  // namespace

bool grid_direction_lengths(const StructedMesh *grid, int dir, double *min, double *max) {
  *min = *max = 0.0;
  const int step[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const int *s = step[dir];
  const int ni = grid->nx - s[0], nj = grid->ny - s[1], nk = grid->nz - s[2];
  if (ni < 1 || nj < 1 || nk < 1 || grid->points.size() < 3ull * grid->nx * grid->ny * grid->nz) return false;
  *min = *max = distance_point_to_point(gridPoint(grid, 0, 0, 0), gridPoint(grid, s[0], s[1], s[2]));
  for (int i = 0; i < ni; ++i)
    for (int j = 0; j < nj; ++j)
      for (int k = 0; k < nk; ++k) {
        const double d =
            distance_point_to_point(gridPoint(grid, i, j, k), gridPoint(grid, i + s[0], j + s[1], k + s[2]));
        if (d > *max) *max = d;
        if (d < *min) *min = d;
      }
  return true;
}
