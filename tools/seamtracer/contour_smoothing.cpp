/*
 * Smooths polylines, values carried along them, and a thickness carried along their normals, using
 * passes of discrete Laplacian or bi-Laplacian steps. The open-or-closed variants take their
 * treated positions and neighbours from Treated. They compute each pass from the old values before
 * writing any. The thickness smoothers treat each position as an offset point X + scale T N built
 * by OffsetCurve, smooth those points and turn the result back into a change of T. The two cyclic
 * smoothers share CyclicThickness and update T one position at a time.
 */
#include "tools/seamtracer/contour_smoothing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/seamtracer/polyline.h"
#include "utils/distance_measures.h"

using namespace seamtracer_polyline;

namespace {

bool moves(const int *mask, int k) { return mask == nullptr || mask[k] != 0; }

// The point of a position and its offset X + scale T N, in 3 doubles (the
// coordinates beyond those read are 0).
struct OffsetCurve {
  const double *points;
  const double *normals;
  const int *order;
  int dim;
  double scale;

  void point(int k, double *x) const {
    const double *p = points + static_cast<long>(dim) * point_at(order, k);
    x[0] = x[1] = x[2] = 0.0;
    for (int c = 0; c < coords_read(dim); ++c) x[c] = p[c];
  }
  void offset(int k, double thickness, double *y) const {
    point(k, y);
    // Normals follow positions, not point indices, so k indexes them directly while the point goes
    // through the order.
    const double *nk = normals + static_cast<long>(dim) * k;
    for (int c = 0; c < coords_read(dim); ++c) y[c] = y[c] + scale * thickness * nk[c];
  }
};

// The cyclic smoothings: m = n - 1 positions around the closed polyline,
// their offset points Y, the normals' lengths and the update of T by E.
struct CyclicThickness {
  OffsetCurve curve;
  double *thickness;
  const int *mask;
  int m;
  int nc;  // components measured: 3 in space, else 2
  int mode;
  double lower, upper;
  std::vector<double> x, y, nlen, d;

  // m leaves out the last position, which repeats the first. The offset points start from the
  // thickness as given.
  CyclicThickness(const OffsetCurve &cv, double *t, const int *mk, int n, int md, double lo, double up)
      : curve(cv), thickness(t), mask(mk), m(n - 1), nc(cv.dim >= 3 ? 3 : 2), mode(md), lower(lo), upper(up),
        x(3 * static_cast<size_t>(m)), y(3 * static_cast<size_t>(m)), nlen(m), d(m) {
    for (int k = 0; k < m; ++k) {
      curve.point(k, &x[3 * k]);
      curve.offset(k, thickness[k], &y[3 * k]);
      const double *nk = normal(k);
      double sum = 0.0;
      for (int c = 0; c < nc; ++c) sum += nk[c] * nk[c];
      nlen[k] = std::sqrt(sum);
    }
  }
  const double *normal(int k) const { return curve.normals + static_cast<long>(curve.dim) * k; }
  // Wraps over the m distinct positions, e.g. with m = 4, prev(0) is 3 and next(3) is 0.
  int prev(int k) const { return (k + m - 1) % m; }
  int next(int k) const { return (k + 1) % m; }

  // d[k] is the offset segment from k to next(k), so the segment before k is d[prev(k)]. It is
  // measured once per pass while y keeps changing.
  void segment_lengths() {
    for (int k = 0; k < m; ++k) {
      const double *a = &y[3 * k], *b = &y[3 * next(k)];
      double sum = 0.0;
      for (int c = 0; c < nc; ++c) sum += (a[c] - b[c]) * (a[c] - b[c]);
      d[k] = std::sqrt(sum);
    }
  }

  // E = sign scale (N . v) / |N| moves T one way only, within its bound; a
  // position without a defined E (coincident offset points, a null normal)
  // is left as it is.
  void update(int k, const double *v, double sign) {
    const double *nk = normal(k);
    double dot = 0.0;
    for (int c = 0; c < nc; ++c) dot += nk[c] * v[c];
    const double e = sign * (curve.scale * dot / nlen[k]);
    if (!std::isfinite(e)) return;
    double &t = thickness[k];
    if (mode > 0) {
      t += std::max(e, 0.0);
      if (t > upper) t = upper;
    } else if (mode < 0) {
      t += std::min(e, 0.0);
      if (t < lower) t = lower;
    }
    // Refreshing Y here lets positions treated later in the same pass see the new thickness.
    curve.offset(k, t, &y[3 * k]);
  }
};

}  // namespace

// Each coordinate is gathered by position, all new values are computed from the old ones, then
// written back, so position order does not matter. Example: neighbours 0 and 4 around 1 with w = 1
// give 1 + 0.5 (0 - 2 + 4) = 2.
int contour_smooth(int n, double *points, int dim, const int *order, const int *mask, double w, int passes) {
  if (n < 1) return 0;
  const Treated tr = treated_positions(n, is_closed(n, order));
  std::vector<double> x(n), fresh(n);
  for (int pass = 0; pass < passes; ++pass)
    for (int c = 0; c < coords_read(dim); ++c) {
      for (int k = 0; k < n; ++k) x[k] = points[static_cast<long>(dim) * point_at(order, k) + c];
      fresh = x;
      for (int k = tr.first; k <= tr.last; ++k)
        if (moves(mask, k)) fresh[k] = x[k] + 0.5 * w * (x[tr.prev(k)] - 2 * x[k] + x[tr.next(k)]);
      for (int k = tr.first; k <= tr.last; ++k)
        if (moves(mask, k)) points[static_cast<long>(dim) * point_at(order, k) + c] = fresh[k];
    }
  return 0;
}

// h is the second difference, positive when the value lies below its neighbours' mean. With w > 0,
// sign 1 can only raise values, sign -1 only lower them, and sign 0 changes nothing. Example: 0,
// 1, 4 give h = 2, so 1 becomes 1 + w. The mask applies only on write-back, so fixed positions
// still act as neighbours.
int contour_smooth_function(int n, double *values, const int *order, const int *mask, double w, int passes,
                            int sign) {
  if (n < 1) return 0;
  const Treated tr = treated_positions(n, is_closed(n, order));
  std::vector<double> fresh(n);
  for (int pass = 0; pass < passes; ++pass) {
    std::copy(values, values + n, fresh.begin());
    for (int k = tr.first; k <= tr.last; ++k) {
      const double h = values[tr.prev(k)] - 2 * values[k] + values[tr.next(k)];
      if (sign * h > 0) fresh[k] = values[k] + 0.5 * w * h;
    }
    for (int k = tr.first; k <= tr.last; ++k)
      if (moves(mask, k)) values[k] = fresh[k];
  }
  return 0;
}

// Neighbours' offset points use the thickness from the start of the pass, because new values go to
// fresh and are copied back only at its end.
int contour_smooth_thickness(int n, const double *points, double *thickness, const double *normals, int dim,
                             const int *order, const int *mask, double w, int passes, int mode, double lower,
                             double upper, double scale) {
  if (n < 1 || dim < 1) return 0;
  const Treated tr = treated_positions(n, is_closed(n, order));
  const OffsetCurve curve{points, normals, order, dim, scale};
  std::vector<double> fresh(n);
  for (int pass = 0; pass < passes; ++pass) {
    std::copy(thickness, thickness + n, fresh.begin());
    for (int k = tr.first; k <= tr.last; ++k) {
      if (!moves(mask, k)) continue;
      double xk[3], yk[3], yp[3], yn[3], z[3];
      curve.point(k, xk);
      curve.offset(k, thickness[k], yk);
      curve.offset(tr.prev(k), thickness[tr.prev(k)], yp);
      curve.offset(tr.next(k), thickness[tr.next(k)], yn);
      for (int c = 0; c < 3; ++c) z[c] = yk[c] + 0.5 * w * (yp[c] - 2 * yk[c] + yn[c]);
      double t = 0.0;
      // The new thickness is T t, so t = 1 keeps it. Example: T = 2 and t = 1.5 in mode 1 give 3
      // before clamping.
      project_point_to_line_b_sq(z, xk, yk, nullptr, &t);
      double value = thickness[k];
      if ((mode >= 1 && t > 1) || (mode < 0 && t < 1)) value = thickness[k] * t;
      // The clamp applies in every mode, so mode 0 still pulls T into [lower, upper]. Masked
      // positions skip it.
      if (value < lower) value = lower;
      if (value > upper) value = upper;
      fresh[k] = value;
    }
    std::copy(fresh.begin(), fresh.end(), thickness);
  }
  return 0;
}

int contour_smooth2_thickness_cyclic(int n, const double *points, double *thickness, const double *normals, int dim,
                                     const int *order, const int *mask, double w, int passes, int mode, double lower,
                                     double upper, double scale) {
  if (n < 3 || dim < 2) return 0;
  CyclicThickness ct(OffsetCurve{points, normals, order, dim, scale}, thickness, mask, n, mode, lower, upper);
  for (int pass = 0; pass < passes; ++pass) {
    ct.segment_lengths();
    for (int k = 0; k < ct.m; ++k) {
      if (!moves(mask, k)) continue;
      const int kp = ct.prev(k), kn = ct.next(k);
      const double *yk = &ct.y[3 * k], *yp = &ct.y[3 * kp], *yn = &ct.y[3 * kn];
      double lap[3] = {0.0, 0.0, 0.0};
      for (int c = 0; c < ct.nc; ++c)
        lap[c] = w * (ct.d[kp] * (yn[c] - yk[c]) + ct.d[k] * (yp[c] - yk[c])) / (ct.d[kp] + ct.d[k]);
      // Neighbours already updated earlier in this pass are seen with their new thickness.
      ct.update(k, lap, 1.0);
    }
  }
  return 0;
}

int contour_smooth_biharmonic_thickness_cyclic(int n, const double *points, double *thickness,
                                               const double *normals, int dim, const int *order, const int *mask,
                                               int passes, int mode, double lower, double upper, double scale) {
  if (n < 3 || dim < 2) return 0;
  CyclicThickness ct(OffsetCurve{points, normals, order, dim, scale}, thickness, mask, n, mode, lower, upper);
  const int m = ct.m;
  std::vector<double> b(m), g(m), l1(3 * static_cast<size_t>(m));
  for (int pass = 0; pass < passes; ++pass) {
    ct.segment_lengths();
    const std::vector<double> &d = ct.d;
    // With every segment of length 1, b = 2 and g = 2 (2 + 2 + 2) = 12, the divisor of l2.
    for (int k = 0; k < m; ++k) b[k] = 2 / (d[ct.prev(k)] * d[k]);
    for (int k = 0; k < m; ++k) g[k] = b[k] * (b[ct.prev(k)] + b[k] + b[ct.next(k)]);
    // l1 is filled for all positions before any update, so each l2 of a pass uses the offset
    // points from its start.
    for (int k = 0; k < m; ++k) {
      const int kp = ct.prev(k), kn = ct.next(k);
      for (int c = 0; c < ct.nc; ++c)
        l1[3 * k + c] = ((ct.y[3 * k + c] - ct.y[3 * kn + c]) / d[k] + (ct.y[3 * k + c] - ct.y[3 * kp + c]) / d[kp]) *
                        2 / (d[k] + d[kp]);
    }
    for (int k = 0; k < m; ++k) {
      if (!moves(mask, k)) continue;
      const int kp = ct.prev(k), kn = ct.next(k);
      double l2[3] = {0.0, 0.0, 0.0};
      for (int c = 0; c < ct.nc; ++c)
        l2[c] = ((l1[3 * k + c] - l1[3 * kn + c]) / d[k] + (l1[3 * k + c] - l1[3 * kp + c]) / d[kp]) * 2 /
                (d[k] + d[kp]) / g[k];
      // l2 is the bi-Laplacian itself (l1 is minus the Laplacian): the
      // smoothing step goes against it.
      ct.update(k, l2, -1.0);
    }
  }
  return 0;
}
