/*
 * Does geometry on polylines whose points are looked up through point_at with an optional order
 * array. Vertex normals are the summed, normalised perpendiculars of the adjacent segments, and
 * smoothing passes can follow. Cumulative arc lengths drive both the point at a length fraction
 * and the mapping of m evenly spaced targets, optionally remapped, onto segments with parameters.
 * Corner flags can pin targets to corners, respacing the targets between them.
 * contour_on_contour_simple turns that mapping into coordinates, resampling one polyline with m
 * points.
 */
#include "tools/seamtracer/contour_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/seamtracer/polyline.h"

using namespace seamtracer_polyline;

namespace {

// Euclidean distance in the first min(dim, 3) coordinates.
double point_distance(const double *a, const double *b, int dim) {
  double sum = 0.0;
  for (int c = 0; c < coords_read(dim); ++c) {
    const double d = b[c] - a[c];
    sum += d * d;
  }
  return std::sqrt(sum);
}

double vector_length(const double *v, int dim) {
  double sum = 0.0;
  for (int c = 0; c < dim; ++c) sum += v[c] * v[c];
  return std::sqrt(sum);
}

// The dim stride is widened to long before the multiply.
const double *point_of(const double *points, int dim, const int *order, int position) {
  return points + static_cast<long>(dim) * point_at(order, position);
}

// Spreads the targets a+1 .. b evenly between s[a] and `value`, b landing on it.
void spread(std::vector<double> *s, int a, int b, double value) {
  // With s[2] = 1, a = 2, b = 5 and value 4, targets 3 and 4 become 2 and 3, and s[5] becomes 4.
  const double start = (*s)[a];
  for (int p = a + 1; p < b; ++p) (*s)[p] = start + (value - start) * (p - a) / (b - a);
  (*s)[b] = value;
}

// The target the corner at arc length g pulls, searching from *from on; -1
// when no two targets bracket g.
int corner_target(const std::vector<double> &s, double g, int *from, const int *taken) {
  const int m = static_cast<int>(s.size());
  int i = *from;
  while (i + 1 < m && !(s[i] <= g && g <= s[i + 1])) ++i;
  if (i + 1 >= m) return -1;
  *from = i;
  // Takes the nearer end and the upper one on a tie: s[i] = 2, s[i+1] = 4 and g = 3 give j = i +
  // 1.
  int j = g - s[i] < s[i + 1] - g ? i : i + 1;
  // A taken target shifts by one. It moves up if the target below is also taken or j is 1, and
  // only when j + 1 exists, is free and is not m - 2; otherwise it moves down when j > 0. The
  // result is not checked again.
  if (taken && taken[j]) {
    if ((j >= 1 && taken[j - 1]) || j == 1) {
      if (j + 1 < m && !taken[j + 1] && j + 1 != m - 2) ++j;
    } else if (j > 0) {
      --j;
    }
  }
  return j;
}

}  // namespace

void contour_vertex_normals(int n, const double *points, const int *order, int dim, double *normals) {
  // Nothing is written for n < 1 or dim < 1; for dim 1 every normal stays zero.
  if (n < 1 || dim < 1) return;
  std::fill(normals, normals + static_cast<long>(n) * dim, 0.0);
  if (dim < 2) return;
  for (int i = 0; i + 1 < n; ++i) {
    const double *a = point_of(points, dim, order, i), *b = point_of(points, dim, order, i + 1);
    const double len = point_distance(a, b, dim);
    if (len == 0.0) continue;  // a repeated point has no direction
    // The segment direction rotated a quarter turn and divided by its length: from (0,0) to (2,0)
    // gives (0,1). Only the first two coordinates receive a normal.
    const double nx = (a[1] - b[1]) / len, ny = (b[0] - a[0]) / len;
    // Each segment adds to both of its end vertices, so inner vertices sum two normals and open
    // ends get one.
    for (int k : {i, i + 1}) {
      normals[static_cast<long>(k) * dim] += nx;
      normals[static_cast<long>(k) * dim + 1] += ny;
    }
  }
  // When is_closed holds, the first and last positions get the same sum and so end with equal
  // normals.
  if (is_closed(n, order)) {
    double *first = normals, *last = normals + static_cast<long>(n - 1) * dim;
    for (int c = 0; c < dim; ++c) first[c] = last[c] = first[c] + last[c];
  }
  // A zero sum, such as two segments that double back, stays zero through normalisation.
  vec_massive_normalize(n, dim, normals, normals);
}

int contour_vertex_normals_smooth(int n, const double *points, const int *order, int dim, double *normals,
                                  int passes, double weight) {
  // Only an empty contour returns 1; for dim < 1 the normals are left unsmoothed and 0 is
  // returned.
  if (n < 1) return 1;
  contour_vertex_normals(n, points, order, dim, normals);
  if (dim < 1) return 0;
  const Treated tr = treated_positions(n, is_closed(n, order));
  // Each pass writes into copy from the normals of the previous pass, so neighbours are read
  // unchanged within a pass. Positions the loop does not reach keep their values.
  std::vector<double> copy(normals, normals + static_cast<long>(n) * dim);
  auto at = [&](double *v, int k) { return v + static_cast<long>(k) * dim; };
  for (int pass = 0; pass < passes; ++pass) {
    for (int k = tr.first; k <= tr.last; ++k) {
      const double *np = at(normals, tr.prev(k)), *nk = at(normals, k), *nn = at(normals, tr.next(k));
      // This is a Laplacian step: with weight 0.5 the result is the mean of the two neighbours,
      // because nk - nk cancels.
      for (int c = 0; c < dim; ++c) at(copy.data(), k)[c] = nk[c] + weight * (np[c] - 2 * nk[c] + nn[c]);
    }
    for (int k = tr.first; k <= tr.last; ++k) {
      const double *ck = at(copy.data(), k);
      const double len = vector_length(ck, dim);
      // A zero-length result leaves the old normal at k.
      if (len == 0.0) continue;
      for (int c = 0; c < dim; ++c) at(normals, k)[c] = ck[c] / len;
    }
  }
  return 0;
}

// Works in place, as contour_vertex_normals calls it, because each vector's length is taken before
// its entries are written. Zero vectors are not written, so out keeps what it held there.
void vec_massive_normalize(int count, int dim, const double *in, double *out) {
  for (int i = 0; i < count; ++i) {
    const double *v = in + static_cast<long>(i) * dim;
    const double len = vector_length(v, dim);
    if (len == 0.0) continue;
    double *o = out + static_cast<long>(i) * dim;
    for (int c = 0; c < dim; ++c) o[c] = v[c] / len;
  }
}

double contour_length(int n, const double *points, int dim, const int *order, double *cumulative) {
  // cumulative[i] is the arc length up to position i: points at x = 0, 1, 3 give 0, 1, 3 and total
  // 3.
  if (cumulative && n >= 1) cumulative[0] = 0.0;
  double total = 0.0;
  for (int i = 1; i < n; ++i) {
    total += point_distance(point_of(points, dim, order, i - 1), point_of(points, dim, order, i), dim);
    if (cumulative) cumulative[i] = total;
  }
  return total;
}

int contour_find_t_point_on_curv(const double *points, int dim, int n, const int *order, double t, double *point) {
  // For n < 1 nothing is written; for n == 1 that point is returned for any t.
  if (n < 1) return 0;
  if (n == 1) {
    std::copy(point_of(points, dim, order, 0), point_of(points, dim, order, 0) + dim, point);
    return 0;
  }
  std::vector<double> L(n);
  const double total = contour_length(n, points, dim, order, L.data());
  const double a = std::clamp(t, 0.0, 1.0) * total;
  int i = 0;
  while (i + 2 < n && !(L[i] <= a && a <= L[i + 1])) ++i;
  const double span = L[i + 1] - L[i];
  // A zero-length segment yields its start point. In the example above h = (1.5 - 1) / 2 = 0.25.
  const double h = span > 0.0 ? (a - L[i]) / span : 0.0;
  const double *p = point_of(points, dim, order, i), *q = point_of(points, dim, order, i + 1);
  for (int c = 0; c < dim; ++c) point[c] = h * q[c] + (1 - h) * p[c];
  return 0;
}

int contour_on_contour_simple_baryc(int n, const double *points, const int *order, int m, int dim,
                                    ContourRemapFn remap, void *data, const int *corners, int *marks,
                                    const int *taken, int *segment, double *parameter) {
  // Outputs are zeroed first, so a short or zero-length contour leaves every target at segment 0
  // with parameter 0.
  if (m < 1) return 0;
  if (marks) std::fill(marks, marks + m, 0);
  std::fill(segment, segment + m, 0);
  std::fill(parameter, parameter + m, 0.0);
  if (n < 2) return 0;
  std::vector<double> L(n);
  const double total = contour_length(n, points, dim, order, L.data());
  if (total < 1e-15) return 0;

  std::vector<double> s(m, 0.0);
  // The targets are uniform: m = 5 on total 8 gives 0, 2, 4, 6, 8.
  for (int i = 1; i < m; ++i) s[i] = total * i / (m - 1);
  // The remap receives the parameters u and the fractions s / total and rewrites the fractions in
  // place; they are then scaled back to lengths.
  if (remap) {
    std::vector<double> u(m, 0.0), scaled(m);
    for (int i = 0; i < m; ++i) {
      if (m > 1) u[i] = static_cast<double>(i) / (m - 1);
      scaled[i] = s[i] / total;
    }
    remap(m, u.data(), scaled.data(), data);
    for (int i = 0; i < m; ++i) s[i] = scaled[i] * total;
  }

  int anchor = 0;
  if (corners && n >= 3) {
    int from = 0;
    // Only inner positions can be corners, and only corners flagged exactly 1 count.
    for (int k = 1; k <= n - 2; ++k) {
      if (corners[k] != 1) continue;
      const double g = L[k];
      const int j = corner_target(s, g, &from, taken);
      if (j <= anchor) continue;  // no free target left between the anchors
      if (marks) marks[anchor] = marks[j] = 1;
      // The targets after the previous anchor are respaced up to j, which lands exactly on the
      // corner's arc length and becomes the new anchor.
      spread(&s, anchor, j, g);
      anchor = j;
    }
  }
  // Once any corner has pinned a target, the tail is respaced to end at total, and the last anchor
  // and the final target are marked.
  if (anchor != 0) {
    if (marks) marks[anchor] = marks[m - 1] = 1;
    if (anchor < m - 1) spread(&s, anchor, m - 1, total);
  }

  // Targets in ascending order keep searching from the previous segment.
  int seg = 0;
  for (int j = 0; j < m; ++j) {
    // A target below its predecessor, which a remap can produce, restarts the search at segment 0.
    if (j > 0 && s[j] < s[j - 1]) seg = 0;
    bool found = false;
    for (int i = seg; i + 1 < n; ++i) {
      const double len = L[i + 1] - L[i];
      // Near-zero segments are skipped so the parameter never divides by a vanishing length.
      if (len < 1e-16) continue;
      double d1 = s[j] - L[i], d2 = L[i + 1] - s[j];
      // Rounding within 1e-9 counts as zero, so a target at a vertex takes the first segment
      // scanned that touches it, with parameter 0 or 1.
      if (std::fabs(d1) < 1e-9) d1 = 0.0;
      if (std::fabs(d2) < 1e-9) d2 = 0.0;
      if (d1 >= 0.0 && d2 >= 0.0) {
        segment[j] = seg = i;
        parameter[j] = d1 / len;
        found = true;
        break;
      }
    }
    if (!found) {
      // Beyond the polyline (a remap may put it there): its nearer end.
      const bool before = s[j] <= 0.0;
      segment[j] = before ? 0 : n - 2;
      parameter[j] = before ? 0.0 : 1.0;
      seg = 0;
    }
  }
  return 0;
}

int contour_on_contour_simple(int n, const double *source, int m, double *target, int dim, ContourRemapFn remap,
                              void *data, const int *corners, int *marks, const int *taken) {
  // A one-point source is copied to every target, and an empty source leaves target untouched;
  // both cases return 1.
  if (n < 2 || m < 2) {
    std::puts("simple_contour_on_contour: one of the contours is a point ");
    if (n >= 1)
      for (int j = 0; j < m; ++j) std::copy(source, source + dim, target + static_cast<long>(j) * dim);
    return 1;
  }
  std::vector<int> segment(m);
  std::vector<double> parameter(m);
  // The mapping is called without an order, and the segments it returns are used directly as
  // storage indices into source.
  contour_on_contour_simple_baryc(n, source, nullptr, m, dim, remap, data, corners, marks, taken, segment.data(),
                                  parameter.data());
  for (int j = 0; j < m; ++j) {
    const double t = parameter[j];
    const double *p = source + static_cast<long>(segment[j]) * dim, *q = p + dim;
    // This is a linear blend of the segment's ends: parameter 0.25 on (0,0) to (4,0) gives (1,0).
    for (int c = 0; c < dim; ++c) target[static_cast<long>(j) * dim + c] = (1 - t) * p[c] + t * q[c];
  }
  return 0;
}
