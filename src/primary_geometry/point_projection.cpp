/*
 * Finds nearest points on a triangle and on segment sets. project_point_to_triangle_b_sq takes the
 * given normal or computes one. Without a normal it falls back to nearestSide. Otherwise it gets
 * the barycentrics of P's foot on the plane and lets nearestInPlane pick the corner, side or
 * interior point. The framed variant reuses a precomputed plane frame. The other triangle
 * functions wrap the squared distance with a root or a sign. The segment search scans every
 * segment and signs the distance in the xy plane.
 */
#include "src/primary_geometry/point_projection.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "src/primary_geometry/intersections.h"
#include "utils/distance_measures.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace {

// Returned when P cannot be projected onto the plane, or when there are no segments.
const double NaN = std::numeric_limits<double>::quiet_NaN();

const double *pointAt(const double *points, int i) { return points + 3 * static_cast<std::size_t>(i); }

void put(double *out, const double *v) {
  if (out != nullptr) vecmov(out, v);
}

void putBary(double *out, double b0, double b1, double b2) {
  if (out == nullptr) return;
  out[0] = b0;
  out[1] = b1;
  out[2] = b2;
}

void putValue(double *out, double v) {
  if (out != nullptr) *out = v;
}

double nearestInPlane(const double *P, const double *const V[3], const double *n, double *b, double *nearest,
                      double *side_cos, double *bary);

// Nearest point of a degenerate triangle: the nearest of its three sides.
double nearestSide(const double *P, const double *const V[3], double *nearest, double *side_cos, double *bary) {
  // Each side runs from its first to its second corner; t measures along it, so the first corner's
  // barycentric is 1 - t.
  static const int sides[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  double best = 0, bestPoint[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    double proj[3], t;
    const double sq = project_point_to_segment_b_sq(P, V[sides[i][0]], V[sides[i][1]], proj, &t);
    // The first side seeds the best; strict < keeps the earlier side on ties.
    if (i == 0 || sq < best) {
      best = sq;
      vecmov(bestPoint, proj);
      b[0] = b[1] = b[2] = 0;
      b[sides[i][0]] = 1 - t;
      b[sides[i][1]] = t;
    }
  }
  put(nearest, bestPoint);
  // A degenerate triangle has no normal to measure against, so the cosine is 0.
  putValue(side_cos, 0.0);
  putBary(bary, b[0], b[1], b[2]);
  return best;
}

}  // namespace

double project_point_to_triangle_b_sq(const double *P, const double *points, const int *tri, const double *normal,
                                      double *nearest, double *side_cos, double *bary) {
  const double *V[3] = {pointAt(points, tri[0]), pointAt(points, tri[1]), pointAt(points, tri[2])};
  double n[3];
  if (normal != nullptr) {
    vecmov(n, normal);
  } else if (triangle_normal(V[0], V[1], V[2], n) != 0) {
    return nearestSide(P, V, nearest, side_cos, bary);
  }

  double b[3];
  // When the plane projection fails, nearest is P itself and NaN is returned.
  if (point_on_the_triangle_plane(V[0], V[1], V[2], P, n, &b[0], &b[1], &b[2], nullptr) != 0) {
    put(nearest, P);
    putBary(bary, b[0], b[1], b[2]);
    putValue(side_cos, 0.0);
    return NaN;
  }
  return nearestInPlane(P, V, n, b, nearest, side_cos, bary);
}

double project_point_to_framed_triangle_sq(const double *P, const double *const V[3], const double *normal,
                                           const TrianglePlaneFrame &frame) {
  double b[3];
  // On failure nothing is written, since this variant has no outputs.
  if (point_on_the_framed_triangle_plane(frame, P, normal, &b[0], &b[1], &b[2], nullptr) != 0) return NaN;
  return nearestInPlane(P, V, normal, b, nullptr, nullptr, nullptr);
}

namespace {

// The nearest point of the triangle V to P from the barycentrics b of P's
// foot on its plane, with n its normal.
double nearestInPlane(const double *P, const double *const V[3], const double *n, double *b, double *nearest,
                      double *side_cos, double *bary) {
  // The region of the plane that the foot falls in decides the nearest point.
  double Q[3], t;
  auto onSide = [&](int i, int j) {
    project_point_to_segment_b_sq(P, V[i], V[j], Q, &t);
    b[0] = b[1] = b[2] = 0;
    b[i] = 1 - t;
    b[j] = t;
  };
  auto atCorner = [&](int i) {
    vecmov(Q, V[i]);
    b[0] = b[1] = b[2] = 0;
    b[i] = 1;
  };
  // Negative barycentrics tell which region the foot is in. Two negatives leave the third corner.
  // One negative picks the side opposite its corner: b = (-0.2, 0.6, 0.6) projects onto side
  // V1-V2.
  if (b[0] < 0) {
    if (b[1] < 0)
      atCorner(2);
    else if (b[2] < 0)
      atCorner(1);
    else
      onSide(1, 2);
  } else if (b[1] < 0) {
    if (b[2] < 0)
      atCorner(0);
    else
      onSide(0, 2);
  } else if (b[2] < 0) {
    onSide(0, 1);
  } else {
    // The foot is inside, so the nearest point is the foot rebuilt from its barycentrics.
    for (int k = 0; k < 3; ++k) Q[k] = b[0] * V[0][k] + b[1] * V[1][k] + b[2] * V[2][k];
  }

  double w[3];
  vecdec(vecmov(w, P), Q);
  const double sq = vecsln(w);
  const double len = veclen(w);
  // The dot with the normal is divided by |P - Q| except near zero length, where it is left raw.
  // Its sign tells front from back.
  putValue(side_cos, len > 1e-10 ? vecmls(n, w) / len : vecmls(n, w));
  put(nearest, Q);
  putBary(bary, b[0], b[1], b[2]);
  return sq;
}

}  // namespace

double project_point_to_triangle_sq(const double *P, const double *points, const int *tri, double *nearest,
                                    double *side_cos) {
  return project_point_to_triangle_b_sq(P, points, tri, nullptr, nearest, side_cos, nullptr);
}

double project_point_to_triangle(const double *P, const double *points, const int *tri, double *nearest,
                                 double *side_cos) {
  return std::sqrt(project_point_to_triangle_b_sq(P, points, tri, nullptr, nearest, side_cos, nullptr));
}

double project_point_to_triangle_sign(const double *P, const double *points, const int *tri, double *nearest) {
  double cosine = 0;
  const double d = std::sqrt(project_point_to_triangle_b_sq(P, points, tri, nullptr, nearest, &cosine, nullptr));
  // A negative cosine means P lies behind the normal, and the distance takes a minus sign.
  return cosine < 0 ? -d : d;
}

double project_point_to_segments_sign(const double *P, int n, const double *points, const double * /*point_normals*/,
                                      const int *segments, const double * /*segment_normals*/, double *nearest,
                                      double *vector) {
  // Without segments, both outputs are filled with NaN.
  if (n < 1) {
    if (nearest != nullptr) vecnan(nearest);
    if (vector != nullptr) vecnan(vector);
    return NaN;
  }
  double best = 0, bestPoint[3] = {0, 0, 0};
  int bestSegment = 0;
  for (int i = 0; i < n; ++i) {
    double proj[3];
    const double sq = project_point_to_segment_b_sq(P, pointAt(points, segments[2 * i]),
                                                    pointAt(points, segments[2 * i + 1]), proj, nullptr);
    // The first segment seeds the search; ties keep the earlier segment.
    if (i == 0 || sq < best) {
      best = sq;
      bestSegment = i;
      vecmov(bestPoint, proj);
    }
  }
  const double *a = pointAt(points, segments[2 * bestSegment]), *b = pointAt(points, segments[2 * bestSegment + 1]);
  // This is the left normal of a→b in the xy plane: a = (0,0), b = (1,0) gives m = (0,1,0), so a P
  // with y > 0 gets a positive distance.
  double m[3] = {a[1] - b[1], b[0] - a[0], 0};
  vecnrm(m);
  double w[3];
  vecdec(vecmov(w, P), bestPoint);
  put(nearest, bestPoint);
  put(vector, w);
  double unit[3];
  vecnrm(vecmov(unit, w));
  const double d = std::sqrt(best);
  // Only the sign of the cosine between the unit offset and m is used; its magnitude comes from
  // the squared distance.
  return veccos(unit, m) < 0 ? -d : d;
}
