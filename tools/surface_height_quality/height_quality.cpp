/*
 * For each surface triangle, builds its centroid and unit normal and asks one LineCrossingSearch,
 * built once over the boundary triangles, for the nearest crossing of the normal line. From that
 * it fills per-triangle arrays of height, side lengths, area, quality, normal, boundary normal and
 * angle. All arrays are sized and zero-filled up front, so gradient and angle stay zero wherever
 * nothing is written to them. Surface faces are read as three point numbers each.
 */
#include "tools/surface_height_quality/height_quality.h"

#include <cmath>
#include <cstddef>

#include "src/primary_geometry/line_crossing_search.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace surface_height_quality {

namespace {

constexpr double kThird = 1.0 / 3.0;
constexpr double kCollapsedSide = 1e-10;
constexpr double kCollapsedQuality = 1e10;

// Height of centre M along N over the boundary; the hit triangle or -1.
double height_along(const double *M, const double *N, LineCrossingSearch *boundary, int *hit) {
  double X[3], D[3];
  *hit = -1;
  const double t = boundary->nearest(M, N, X, D, hit);
  // A NaN parameter from nearest means no crossing, reported as kNoHeight.
  return std::isnan(t) ? kNoHeight : t;
}

}  // namespace

HeightQualities compute_height_qualities(const Polyhedron *surface, const Polyhedron *boundary) {
  // A negative face count is treated as zero, giving empty arrays.
  const std::size_t n = static_cast<std::size_t>(surface->nfaces > 0 ? surface->nfaces : 0);
  HeightQualities q;
  for (auto *v : {&q.height, &q.area, &q.minEdgeLength, &q.maxEdgeLength, &q.avrEdgeLength, &q.quality, &q.angle})
    v->assign(n, 0.0);
  q.normal.assign(3 * n, 0.0);
  q.gradient.assign(3 * n, 0.0);
  // Boundary normals are used only when there are three per boundary face; otherwise gradient and
  // angle stay zero.
  const bool boundary_normals = boundary->face_normals.size() >= 3 * static_cast<std::size_t>(boundary->nfaces);
  LineCrossingSearch crossings(boundary->nfaces, boundary->points.data(), boundary->faces.data());

  for (std::size_t t = 0; t < n; ++t) {
    const int *tri = surface->faces.data() + 3 * t;
    const double *P[3];
    for (int k = 0; k < 3; ++k) P[k] = surface->points.data() + 3 * static_cast<std::size_t>(tri[k]);

    double M[3];
    // Centroid; e.g. corners (0,0,0), (3,0,0) and (0,3,0) give (1,1,0).
    for (int k = 0; k < 3; ++k) M[k] = (P[0][k] + P[1][k] + P[2][k]) * kThird;
    double N[3] = {0, 0, 0};
    const bool degenerate = triangle_normal(P[0], P[1], P[2], N) != 0;
    int hit = -1;
    if (degenerate) {
      q.height[t] = kNoHeight;
    } else {
      vecnrm(N);
      // The normal is made unit length first, so the returned parameter is a distance along it.
      q.height[t] = height_along(M, N, &crossings, &hit);
    }

    const double side[3] = {vecdiff(P[1], P[0]), vecdiff(P[2], P[1]), vecdiff(P[0], P[2])};
    double shortest = side[0], longest = side[0];
    for (int k = 1; k < 3; ++k) {
      if (side[k] < shortest) shortest = side[k];
      if (side[k] > longest) longest = side[k];
    }
    q.minEdgeLength[t] = shortest;
    q.maxEdgeLength[t] = longest;
    q.avrEdgeLength[t] = (side[0] + side[1] + side[2]) * kThird;
    // E.g. a height of 2 with a longest side of 4 gives 0.5; a triangle that hits nothing gives
    // 1e6 over its longest side.
    q.quality[t] = longest < kCollapsedSide ? kCollapsedQuality : q.height[t] / longest;
    q.area[t] = triangle_square(P[0], P[1], P[2]);

    double *normal = q.normal.data() + 3 * t;
    vecmov(normal, N);
    // The gradient and angle are set only when the line hit a boundary triangle whose normal is
    // available.
    if (hit >= 0 && boundary_normals) {
      double *gradient = q.gradient.data() + 3 * t;
      vecmov(gradient, boundary->face_normals.data() + 3 * static_cast<std::size_t>(hit));
      q.angle[t] = vecang(normal, gradient);
    }
  }
  return q;
}

}  // namespace surface_height_quality
