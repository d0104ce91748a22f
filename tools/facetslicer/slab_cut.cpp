/*
 * Cuts a triangle surface into slabs with a series of parallel planes and labels each triangle by
 * the slab it ends in. chop_sausage copies the input into the SlabCut, then runs cut_by_plane once
 * for each of the nparts - 1 planes. For each plane, cut_by_plane rebuilds the edges from the
 * current triangles, cross_edges appends one point per crossed edge, and split_triangle rewrites
 * each cut triangle in place and appends the remaining pieces. A triangle whose centroid lies on
 * the positive side of plane k is then labelled k + 1. Slabs reads missing coordinates as 0 and
 * appends dim values per point.
 */
#include "tools/facetslicer/slab_cut.h"

#include <cstddef>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "utils/mesh_connectivity.h"

namespace facetslicer {

namespace {

enum Side : int { BELOW = 0, ABOVE = 1, ON_PLANE = 2 };

struct Plane {
  double n[3];  // unit normal
  double d;     // -n.(plane point)
};

struct Slabs {
  int dim;
  SlabCut *cut;

  // The points array is indexed again on every call, so reads stay valid while points are
  // appended.
  double coord(int p, int i) const { return i < dim ? cut->points[static_cast<std::size_t>(p) * dim + i] : 0.0; }
  void point(int p, double x[3]) const {
    for (int i = 0; i < 3; ++i) x[i] = coord(p, i);
  }
  // Appends a point (dim of its coordinates); returns its index.
  int add_point(const double x[3]) {
    for (int i = 0; i < dim; ++i) cut->points.push_back(i < 3 ? x[i] : 0.0);
    return cut->npoints++;
  }
  void add_triangle(int a, int b, int c, int value, int label) {
    cut->triangles.insert(cut->triangles.end(), {a, b, c});
    cut->values.push_back(value);
    cut->labels.push_back(label);
    ++cut->ntriangles;
  }
};

double plane_value(const Plane &pl, const double x[3]) {
  return pl.n[0] * x[0] + pl.n[1] * x[1] + pl.n[2] * x[2] + pl.d;
}

// Values within eps of zero count as on the plane.
int side_of(const Plane &pl, const double x[3], double eps) {
  const double v = plane_value(pl, x);
  if (v < -eps) return BELOW;
  if (v > eps) return ABOVE;
  return ON_PLANE;
}

// The new point of every edge that crosses the plane (-1 for the others);
// equal points share one index. The points are appended after the pass.
std::vector<int> cross_edges(Slabs *s, const Plane &pl, int nedges, const std::vector<int> &edges, double eps) {
  std::vector<int> edge_point(nedges, -1);
  std::vector<std::array<double, 3>> fresh;
  std::map<std::array<double, 3>, int> known;
  for (int e = 0; e < nedges; ++e) {
    double u[3], v[3];
    s->point(edges[2 * e], u);
    s->point(edges[2 * e + 1], v);
    const int su = side_of(pl, u, eps), sv = side_of(pl, v, eps);
    // An edge with an end on the plane, or with both ends on one side, gets no point; in the first
    // case the plane passes through an existing vertex.
    if (su == ON_PLANE || sv == ON_PLANE || su == sv) continue;
    const double along = pl.n[0] * (v[0] - u[0]) + pl.n[1] * (v[1] - u[1]) + pl.n[2] * (v[2] - u[2]);
    if (std::fabs(along) < eps) {
      std::fputs("Direction error\n", stderr);
      std::exit(1);
    }
    // Example: n = (0,0,1) and d = -1 (the plane z = 1) with u.z = 0 and v.z = 4 give along = 4
    // and t = 1/4, a point at z = 1.
    const double t = -(pl.n[0] * u[0] + pl.n[1] * u[1] + pl.n[2] * u[2] + pl.d) / along;
    const std::array<double, 3> x = {u[0] + t * (v[0] - u[0]), u[1] + t * (v[1] - u[1]), u[2] + t * (v[2] - u[2])};
    // Crossings equal in all three coordinates share one index, so both edges that meet at the
    // same point reuse it. Indices are assigned now, and the points are appended after the loop.
    const auto [at, added] = known.emplace(x, s->cut->npoints + static_cast<int>(fresh.size()));
    if (added) fresh.push_back(x);
    edge_point[e] = at->second;
  }
  for (const auto &x : fresh) s->add_point(x.data());
  return edge_point;
}

// Splits triangle t along the new points X[k] on its sides (side k opposite
// vertex k), keeping its orientation; appended triangles carry `label`.
void split_triangle(Slabs *s, int t, const int X[3], int label) {
  int *w = s->cut->triangles.data() + 3 * static_cast<std::size_t>(t);
  const int v[3] = {w[0], w[1], w[2]};
  const int value = s->cut->values[t];
  const int cut_sides = (X[0] >= 0) + (X[1] >= 0) + (X[2] >= 0);
  // One cut side k with x on it: the triangle (v0, v1, v2) with k = 0 becomes (x, v0, v1) and (v0,
  // x, v2), both turning the same way as the original.
  if (cut_sides == 1) {
    const int k = X[0] >= 0 ? 0 : (X[1] >= 0 ? 1 : 2);
    const int x = X[k];
    const int a = v[k], b = v[(k + 1) % 3], c = v[(k + 2) % 3];
    w[0] = x, w[1] = a, w[2] = b;
    s->add_triangle(a, x, c, value, label);
  } else if (cut_sides == 2) {
    // The uncut side lies opposite the tip, so the tip is alone across the plane. x1 lies on tip-a
    // and x2 on tip-b.
    const int k = X[0] < 0 ? 0 : (X[1] < 0 ? 1 : 2);  // the tip
    const int tip = v[k], a = v[(k + 1) % 3], b = v[(k + 2) % 3];
    const int x1 = X[(k + 2) % 3], x2 = X[(k + 1) % 3];
    double m[3], pa[3], pb[3], p1[3], p2[3];
    s->point(a, pa);
    s->point(b, pb);
    s->point(x1, p1);
    s->point(x2, p2);
    // The quadrilateral a, b, x2, x1 gets a centre point at the mean of its corners and is fanned
    // into four triangles around it. The tip keeps the single triangle (x1, x2, tip), so the
    // original becomes five triangles.
    for (int i = 0; i < 3; ++i) m[i] = (pa[i] + pb[i] + p1[i] + p2[i]) / 4;
    const int mid = s->add_point(m);
    w = s->cut->triangles.data() + 3 * static_cast<std::size_t>(t);
    w[0] = a, w[1] = b, w[2] = mid;
    s->add_triangle(a, mid, x1, value, label);
    s->add_triangle(b, x2, mid, value, label);
    s->add_triangle(x1, mid, x2, value, label);
    s->add_triangle(x1, x2, tip, value, label);
  }
}

void cut_by_plane(Slabs *s, const Plane &pl, int k, double eps) {
  int nedges = 0;
  std::vector<int> edges, tri_edges;
  // The edges are rebuilt from the current triangles, so the points and triangles made by earlier
  // planes are cut too.
  faces2edges(s->cut->ntriangles, s->cut->triangles.data(), &nedges, &edges, nullptr, &tri_edges);
  const std::vector<int> edge_point = cross_edges(s, pl, nedges, edges, eps);
  // Only triangles that existed before this plane are visited; the pieces split_triangle appends
  // are not cut again.
  const int ntri = s->cut->ntriangles;
  for (int t = 0; t < ntri; ++t) {
    const int X[3] = {edge_point[tri_edges[3 * t]], edge_point[tri_edges[3 * t + 1]],
                      edge_point[tri_edges[3 * t + 2]]};
    if (X[0] >= 0 || X[1] >= 0 || X[2] >= 0) split_triangle(s, t, X, k);
  }
  // This pass covers every triangle, new ones included. Because each plane lies further along n, a
  // triangle's final label is one more than the last plane whose positive side holds its centroid.
  for (int t = 0; t < s->cut->ntriangles; ++t) {
    double c[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j) {
      double x[3];
      s->point(s->cut->triangles[3 * static_cast<std::size_t>(t) + j], x);
      for (int i = 0; i < 3; ++i) c[i] += x[i];
    }
    for (int i = 0; i < 3; ++i) c[i] /= 3;
    // A centroid exactly on the plane keeps its label.
    if (plane_value(pl, c) > 0) s->cut->labels[t] = k + 1;
  }
}

}  // namespace

void chop_sausage(int npoints, const double *points, int dim, int ntriangles, const int *triangles,
                  const int *values, const double *origin, const double *dir, int nparts, const double *step,
                  double eps, SlabCut *out) {
  // Only the first min(dim, 3) components of dir and origin are read; the rest stay 0.
  const int used = dim < 3 ? dim : 3;
  Plane pl = {{0, 0, 0}, 0};
  bool zero = true;
  for (int i = 0; i < used; ++i) zero = zero && dir[i] == 0;
  // A zero direction ends the program after the message.
  if (zero) {
    std::fputs("wrong dir0\n", stderr);
    std::exit(1);
  }
  double len = 0;
  for (int i = 0; i < used; ++i) len += dir[i] * dir[i];
  len = std::sqrt(len);
  for (int i = 0; i < used; ++i) pl.n[i] = dir[i] / len;

  *out = SlabCut{};
  out->npoints = npoints;
  out->points.assign(points, points + static_cast<std::size_t>(npoints) * dim);
  out->ntriangles = ntriangles;
  out->triangles.assign(triangles, triangles + 3 * static_cast<std::size_t>(ntriangles));
  out->values.assign(values, values + ntriangles);
  out->labels.assign(ntriangles, 0);

  Slabs s{dim, out};
  double at[3] = {0, 0, 0};
  for (int i = 0; i < used; ++i) at[i] = origin[i];
  // The steps add up, so step[k] is the distance from the previous plane. Example: origin (0,0,0),
  // dir (0,0,2), steps {1, 3} and nparts 3 give the planes z = 1 and z = 4, and labels 0, 1 and 2
  // from below to above.
  for (int k = 0; k + 1 < nparts; ++k) {
    for (int i = 0; i < 3; ++i) at[i] += step[k] * pl.n[i];
    pl.d = -(pl.n[0] * at[0] + pl.n[1] * at[1] + pl.n[2] * at[2]);
    cut_by_plane(&s, pl, k, eps);
  }
}

}  // namespace facetslicer
