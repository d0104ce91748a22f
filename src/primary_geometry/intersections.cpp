/*
 * Crossing tests in three dimensions, built on one plane frame. planeFrame ranks a triangle's
 * sides, puts the origin at the corner shared by the shortest and longest sides, and
 * orthogonalises the second edge against the longest. The framed plane test turns a line's
 * crossing into barycentric coordinates in that frame. The segment-triangle test uses it and falls
 * back to closest points of segment pairs when the segment lies in the plane. The
 * triangle-triangle test runs every side of each triangle against the other.
 */
#include "src/primary_geometry/intersections.h"

#include <cmath>
#include <cstdio>

#include "utils/vector_kernels.h"

namespace {

// Null outputs are skipped, so callers ask only for what they need.
void setMiss(double *v) {
  if (v != nullptr) *v = INTERSECTION_MISS;
}

void setValue(double *v, double value) {
  if (v != nullptr) *v = value;
}

// out = a - b
double *difference(double *out, const double *a, const double *b) { return vecdec(vecmov(out, a), b); }

// Side numbers of the shortest, longest and middle side of a triangle from
// its side lengths l[k] (side k lies opposite corner k).
void rankSides(const double l[3], int *shortest, int *longest, int *middle) {
  // Three comparisons rank the sides, and the result is a permutation of 0, 1, 2 even with ties.
  // Example: lengths {3, 5, 4} give shortest 0, longest 1, middle 2.
  int s = 0, big = 1;
  if (l[0] > l[1]) {
    s = 1;
    big = 0;
  }
  int rest = 2;
  int L = 2;
  if (l[big] > l[2]) {
    L = big;
  } else {
    rest = big;
  }
  int M = rest;
  if (l[rest] < l[s]) {
    M = s;
    s = rest;
  }
  *shortest = s;
  *longest = L;
  *middle = M;
}

}  // namespace

namespace {

// The frame of a triangle on its longest side: origin O at the corner where
// it meets the shortest side, e1 along the longest side, e2 across it (its
// part along e1 removed), h = |e2|.
struct PlaneFrame {
  int S, L, M;
  const double *O;
  double e1[3], e2[3];
  double len1, k, h;
  double shortest;  // length of the shortest side
};

void planeFrame(const double *A, const double *B, const double *C, PlaneFrame *f) {
  const double *V[3] = {A, B, C};
  double e[3];
  // l[k] is the side opposite corner k, for example l[0] = |B - C|; e is scratch space.
  const double l[3] = {veclen(difference(e, B, C)), veclen(difference(e, C, A)), veclen(difference(e, A, B))};
  rankSides(l, &f->S, &f->L, &f->M);
  // The corner opposite the middle side is where the shortest and longest sides meet, so V[S] - O
  // runs along the longest side and V[L] - O along the shortest.
  f->O = V[f->M];
  difference(f->e1, V[f->S], f->O);
  difference(f->e2, V[f->L], f->O);
  const double e1sq = vecsln(f->e1);
  f->len1 = std::sqrt(e1sq);
  // k is the shear of e2 along e1. Example: O at the origin, V[S] = (4, 0, 0) and V[L] = (1, 2, 0)
  // give k = 0.25, e2 = (0, 2, 0) and h = 2.
  f->k = vecmls(f->e1, f->e2) / e1sq;
  for (int i = 0; i < 3; ++i) f->e2[i] = f->e2[i] - f->k * f->e1[i];
  f->h = veclen(f->e2);
  f->shortest = l[f->S];
}

// The frame's height is too small against the shortest side to work in.
bool frameFails(const PlaneFrame &f) { return f.shortest * 1e-8 > f.h; }

}  // namespace

bool triangle_plane_frame_fails(const double *A, const double *B, const double *C) {
  PlaneFrame f;
  planeFrame(A, B, C, &f);
  return frameFails(f);
}

bool triangle_plane_frame(const double *A, const double *B, const double *C, TrianglePlaneFrame *frame) {
  PlaneFrame f;
  planeFrame(A, B, C, &f);
  if (frameFails(f)) return false;
  frame->S = f.S;
  frame->L = f.L;
  frame->M = f.M;
  frame->O = f.O;
  frame->len1 = f.len1;
  frame->k = f.k;
  frame->h = f.h;
  double *u = frame->u, *w = frame->w, *n = frame->n;
  vecmul(vecmov(u, f.e1), 1.0 / f.len1);
  vecmul(vecmov(w, f.e2), 1.0 / f.h);
  // n runs against the vertex order: -(B - A) x (C - A) / |...|. The corners
  // (M, S, L) in cyclic order make u x w point along the vertex order.
  if (f.S == (f.M + 1) % 3)
    vecmlv(vecmov(n, w), u);
  else
    vecmlv(vecmov(n, u), w);
  return true;
}

int point_on_the_triangle_plane(const double *A, const double *B, const double *C, const double *X, const double *d,
                                double *b0, double *b1, double *b2, double *t) {
  TrianglePlaneFrame frame;
  if (!triangle_plane_frame(A, B, C, &frame)) {
    // A degenerate triangle writes the miss value to every output and returns -1.
    std::fputs("Can not orthogonalized vectors in triangle plane \n", stderr);
    setMiss(b0);
    setMiss(b1);
    setMiss(b2);
    setMiss(t);
    return -1;
  }
  return point_on_the_framed_triangle_plane(frame, X, d, b0, b1, b2, t);
}

int point_on_the_framed_triangle_plane(const TrianglePlaneFrame &frame, const double *X, const double *d, double *b0,
                                       double *b1, double *b2, double *t) {
  const int S = frame.S, L = frame.L, M = frame.M;
  const double *O = frame.O;
  const double *u = frame.u, *w = frame.w, *n = frame.n;
  const double len1 = frame.len1, k = frame.k, h = frame.h;

  double dh[3], D, tol;
  if (d != nullptr) {
    D = veclen(d);
    vecmul(vecmov(dh, d), 1.0 / D);
    // With d the line runs along its unit vector and t is rescaled by |d|; without d the normal is
    // used and D = h, so t counts in heights.
    tol = 1e-8 * (D < h ? D : h);
  } else {
    vecmov(dh, n);
    D = h;
    tol = 1e-8 * h;
  }

  double xo[3];
  difference(xo, X, O);
  const double nd = vecmls(n, dh);
  double Y[3];
  int status;
  double tt;
  // X - s dh lies in the plane because (X - s dh - O)·n = xo·n - s nd = 0. Example: plane z = 0
  // with n = (0, 0, 1), X = (0, 0, 3) and d = (0, 0, 2) give s = 3 and t = 1.5, and X - t d is the
  // origin.
  if (std::fabs(nd) > tol) {
    const double s = vecmls(xo, n) / nd;
    for (int i = 0; i < 3; ++i) Y[i] = X[i] - s * dh[i];
    tt = s / D;
    status = 0;
  } else {
    double far[3];
    for (int i = 0; i < 3; ++i) far[i] = X[i] + D * dh[i];
    difference(far, far, O);
    // A line parallel to the plane counts as lying in it only when both X and X + d are within tol
    // of the plane.
    if (!(std::fabs(vecmls(xo, n)) < tol && std::fabs(vecmls(far, n)) < tol)) {
      setMiss(b0);
      setMiss(b1);
      setMiss(b2);
      setMiss(t);
      return 2;
    }
    vecmov(Y, X);
    tt = 0.0;
    status = 1;
  }

  double yo[3];
  difference(yo, Y, O);
  // Y - O = alpha e1 + beta (V[L] - O), and w is perpendicular to e1, so the w part yields beta
  // and the u part minus the shear yields alpha. In the frame example, Y = V[L] gives beta = 1 and
  // alpha = 0.25 - 0.25 = 0.
  const double beta = vecmls(yo, w) / h;
  const double alpha = vecmls(yo, u) / len1 - beta * k;
  double bary[3];
  // Filling by corner number puts the coordinates on A, B, C whatever the ranking; the three sum
  // to 1.
  bary[L] = beta;
  bary[S] = alpha;
  bary[M] = 1 - alpha - beta;
  setValue(b0, bary[0]);
  setValue(b1, bary[1]);
  setValue(b2, bary[2]);
  setValue(t, tt);
  return status;
}

int intersection_of_two_no_equivalent_segments(const double *P0, const double *P1, const double *Q0, const double *Q1,
                                               double *s, double *r, double *g) {
  double u[3], v[3], vp[3];
  difference(u, P1, P0);
  difference(v, Q1, Q0);
  const double usq = vecsln(u);
  const double k = vecmls(u, v) / usq;
  // vp is the part of v across the first line; its length, measured against |v|, decides whether
  // the lines count as parallel.
  for (int i = 0; i < 3; ++i) vp[i] = v[i] - k * u[i];
  const double tol = 1e-8 * veclen(v);
  const double vplen = veclen(vp);

  double pq[3];
  if (vplen > tol) {
    double m[3], W[3];
    // m = u x vp is normal to both lines. From P0 + s u - (Q0 + r v) = g m, the m part gives g and
    // leaves W = s u - r v. Since vp is across u, W·vp = -r |vp|² gives r, and W·u then gives s.
    vecmlv(vecmov(m, u), vp);
    const double gg = vecmls(difference(pq, P0, Q0), m) / vecsln(m);
    for (int i = 0; i < 3; ++i) W[i] = gg * m[i] + Q0[i] - P0[i];
    const double rr = -vecmls(W, vp) / vecsln(vp);
    *s = k * rr + vecmls(W, u) / usq;
    *r = rr;
    *g = gg;
    return 0;
  }

  // Parallel lines: distinct or collinear.
  difference(pq, Q0, P0);
  // delta is the distance of Q0 from the first line, which is the distance between the parallel
  // lines.
  const double k0 = vecmls(u, pq) / usq;
  double off[3];
  for (int i = 0; i < 3; ++i) off[i] = pq[i] - k0 * u[i];
  const double delta = veclen(off);
  if (delta >= tol) {
    *g = delta;
    *s = INTERSECTION_MISS;
    *r = INTERSECTION_MISS;
    return 2;
  }

  *g = 0.0;
  const double vsq = vecsln(v);
  double tmp[3];
  // a and b are the parameters of P0 and P1 on the second line. Z becomes Q1 or Q0 when both lie
  // beyond the tol1 bound on the same side; otherwise it is whichever of P1 and P0 has the smaller
  // |parameter|.
  const double a = vecmls(difference(tmp, P0, Q0), v) / vsq;
  const double b = vecmls(difference(tmp, P1, Q0), v) / vsq;
  const double tol1 = tol + 1;
  const double *Z;
  if (a > tol1 && b > tol1)
    Z = Q1;
  else if (a < -tol1 && b < -tol1)
    Z = Q0;
  else if (std::fabs(b) <= std::fabs(a))
    Z = P1;
  else
    Z = P0;
  *s = vecmls(difference(tmp, Z, P0), u) / usq;
  *r = vecmls(difference(tmp, Z, Q0), v) / vsq;
  return 1;
}

int intersection_of_segment_and_triangle(const double *A, const double *B, const double *C, const double *P0,
                                         const double *P1, double *t) {
  double d[3];
  difference(d, P1, P0);
  const double tol = 1e-8 * veclen(d);
  double b0, b1, b2, tp;
  const int status = point_on_the_triangle_plane(A, B, C, P0, d, &b0, &b1, &b2, &tp);
  *t = INTERSECTION_MISS;
  if (status == 2) return 0;
  if (status == -1) {
    std::fputs("Triangle degenerates into a line segment \n ", stderr);
    return 0;
  }
  const bool inside = b0 > -tol && b1 > -tol && b2 > -tol;
  if (status == 0) {
    // The hit point is P0 - tp d, so the segment parameter is -tp, accepted from -tol to 1 + tol.
    if (inside && -tp > -tol && -tp < 1 + tol) {
      *t = -tp;
      return 1;
    }
    return 0;
  }

  // The segment lies in the triangle's plane.
  if (inside) {
    *t = 0.0;
    return 1;
  }
  // For an in-plane segment with P0 outside the triangle, each side is met with the segment's line
  // and the smallest in-range r is kept. Distinct parallel sides report the miss value and fail
  // the range test.
  const double *sides[3][2] = {{A, B}, {B, C}, {C, A}};
  int hit = 0;
  for (const auto &side : sides) {
    double s, r, g;
    intersection_of_two_no_equivalent_segments(side[0], side[1], P0, P1, &s, &r, &g);
    if (s > -tol && s < 1 + tol && r > -tol && r < 1 + tol) {
      if (!hit || r < *t) *t = r;
      hit = 1;
    }
  }
  return hit;
}

int triangles_intersection(const double *points, const int *t1, const int *t2) {
  // Triangles that share a point index count as not intersecting.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (t1[i] == t2[j]) return 0;
  const int *pairs[2][2] = {{t1, t2}, {t2, t1}};
  for (const auto &pair : pairs) {
    const int *side = pair[0], *target = pair[1];
    const double *A = points + 3 * target[0], *B = points + 3 * target[1], *C = points + 3 * target[2];
    // Side m joins side[m] and side[(m + 1) % 3]; one side that hits the other triangle is enough.
    for (int m = 0; m < 3; ++m) {
      double t;
      if (intersection_of_segment_and_triangle(A, B, C, points + 3 * side[m], points + 3 * side[(m + 1) % 3], &t))
        return 1;
    }
  }
  return 0;
}

int intersection_of_two_segments(const double *P0, const double *P1, const double *Q0, const double *Q1, double *s,
                                 double *r) {
  double ss, rr, g;
  // Only lines that are not parallel count. Parameters up to 1e-8 outside [0, 1] are accepted and
  // clamped, so -5e-9 becomes 0.
  if (intersection_of_two_no_equivalent_segments(P0, P1, Q0, Q1, &ss, &rr, &g) != 0) return 0;
  const double lo = -1e-8, hi = 1.00000001;
  if (!(ss > lo && ss < hi && rr > lo && rr < hi)) return 0;
  *s = ss < 0 ? 0.0 : (ss > 1 ? 1.0 : ss);
  *r = rr < 0 ? 0.0 : (rr > 1 ? 1.0 : rr);
  return 1;
}

double e2v_distance(const double *A, const double *B, const double *P, double *t) {
  *t = -1.0;
  double ab[3], ap[3];
  difference(ab, B, A);
  const double f = vecsln(ab);
  // A zero-length segment misses, with t left at -1.
  if (f == 0) return INTERSECTION_MISS;
  difference(ap, P, A);
  const double dot = vecmls(ap, ab);
  *t = dot / f;
  if (*t < -1e-10 || *t > 1.0000000001) return INTERSECTION_MISS;
  // By Pythagoras, |ap|² minus the squared projection is the squared distance; rounding can push
  // it below 0, hence the clamp. Example: A at the origin, B = (2, 0, 0) and P = (1, 1, 0) give t
  // = 0.5 and distance 1.
  const double radicand = vecsln(ap) - dot * dot / f;
  return radicand > 0 ? std::sqrt(radicand) : 0.0;
}
