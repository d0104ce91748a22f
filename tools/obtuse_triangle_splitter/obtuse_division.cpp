#include "tools/obtuse_triangle_splitter/obtuse_division.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "src/mesh/point_to_cell.h"
#include "tools/obtuse_triangle_splitter/obtuse_edges.h"
#include "tools/obtuse_triangle_splitter/polygon_triangulation.h"
#include "utils/distance_measures.h"
#include "utils/stable_sort.h"
#include "utils/vector_kernels.h"

namespace obtuse_triangle_splitter {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kSame = 1e-10;
constexpr double kDegrees = 57.29577951308232;

enum Status { NOT_OBTUSE = 0, WAITING = 1, PROCESSED = 2, GOOD_END = 4 };

// The triangles of the pass with their neighbours across each side (slot k:
// the side opposite vertex k) and the slot under which the neighbour sees
// them back.
struct Surface {
  int ntri = 0;
  std::vector<int> tri;
  std::vector<int> tri_edges;
  int nedges = 0;
  std::vector<int> neighbour;
  std::vector<int> back;
};

// The points made during the pass, in order of creation, with the points
// that lie on each edge.
struct NewPoints {
  std::vector<double> xyz;
  std::vector<int> triangle;
  std::vector<int> edge;
  std::vector<std::vector<int>> on_edge;

  int count() const { return static_cast<int>(triangle.size()); }
  const double *at(int i) const { return xyz.data() + 3 * static_cast<size_t>(i); }
};

// Flat three-point connectivity of the cells; false when a cell is not a
// triangle of three existing points.
bool gather_triangles(const UnstructedMesh *mesh, std::vector<int> *tri) {
  const int n = mesh->ncells;
  if (n < 0 || mesh->cell_offsets.size() < static_cast<size_t>(n) + 1 || mesh->cell_types.size() < size_t(n) ||
      mesh->cell_sizes.size() < size_t(n) || mesh->points.size() < 3 * static_cast<size_t>(mesh->npoints))
    return false;
  tri->resize(3 * static_cast<size_t>(n));
  for (int c = 0; c < n; ++c) {
    const int start = mesh->cell_offsets[c];
    if (mesh->cell_types[c] != CELL_TRIANGLE || mesh->cell_sizes[c] != 3 || start < 0 ||
        static_cast<size_t>(start) + 3 > mesh->cells.size())
      return false;
    for (int k = 0; k < 3; ++k) {
      const int p = mesh->cells[start + k];
      if (p < 0 || p >= mesh->npoints) return false;
      (*tri)[3 * c + k] = p;
    }
  }
  return true;
}

// Neighbours and back slots; false when a neighbour does not see the
// triangle back across the shared edge.
bool build_surface(const UnstructedMesh *mesh, Surface *s) {
  if (!gather_triangles(mesh, &s->tri)) return false;
  s->ntri = mesh->ncells;
  std::vector<int> edges, edge_tri;
  faces2edges(s->ntri, s->tri.data(), &s->nedges, &edges, &edge_tri, &s->tri_edges);
  auto other = [&](int e, int t) { return edge_tri[2 * e] == t ? edge_tri[2 * e + 1] : edge_tri[2 * e]; };
  s->neighbour.assign(3 * static_cast<size_t>(s->ntri), -1);
  s->back.assign(3 * static_cast<size_t>(s->ntri), -1);
  for (int t = 0; t < s->ntri; ++t)
    for (int k = 0; k < 3; ++k) {
      const int e = s->tri_edges[3 * t + k], n = other(e, t);
      if (n < 0) continue;
      int slot = -1;
      for (int j = 0; j < 3 && slot < 0; ++j)
        if (s->tri_edges[3 * n + j] == e && other(e, n) == t) slot = j;
      if (slot < 0) return false;
      s->neighbour[3 * t + k] = n;
      s->back[3 * t + k] = slot;
    }
  return true;
}

const double *point_of(const UnstructedMesh *mesh, int p) { return mesh->points.data() + 3 * static_cast<size_t>(p); }

double corner_angle(const double *at, const double *p, const double *q) {
  double a[3], b[3];
  vecdec(vecmov(a, p), at);
  vecdec(vecmov(b, q), at);
  return vecang(a, b);
}

// Status and obtuse vertex of every triangle.
void classify(const UnstructedMesh *mesh, const Surface &s, double delta, std::vector<int> *status,
              std::vector<int> *obtuse_vertex) {
  status->assign(s.ntri, NOT_OBTUSE);
  obtuse_vertex->assign(s.ntri, 0);
  for (int t = 0; t < s.ntri; ++t)
    for (int k = 0; k < 3; ++k) {
      const double *p = point_of(mesh, s.tri[3 * t + k]), *a = point_of(mesh, s.tri[3 * t + (k + 1) % 3]),
                   *b = point_of(mesh, s.tri[3 * t + (k + 2) % 3]);
      if (corner_angle(p, a, b) > kPi - delta) {
        (*status)[t] = WAITING;
        (*obtuse_vertex)[t] = k;
        break;
      }
    }
}

// Records x, made in triangle t on edge e, unless an earlier point of that
// edge lies within 1e-10; returns the index of the point that stands there.
int record_point(NewPoints *np, const double *x, int t, int e, bool announce) {
  for (int earlier : np->on_edge[e])
    if (distance_point_to_point(x, np->at(earlier)) < kSame) {
      if (announce) std::puts("remove same point");
      return earlier;
    }
  const int index = np->count();
  np->xyz.insert(np->xyz.end(), x, x + 3);
  np->triangle.push_back(t);
  np->edge.push_back(e);
  np->on_edge[e].push_back(index);
  return index;
}

// The point at distance `dist` from `from` towards `to`.
void point_towards(const double *from, const double *to, double dist, double len, double *out) {
  const double ratio = dist / len;
  for (int k = 0; k < 3; ++k) out[k] = from[k] + ratio * (to[k] - from[k]);
}

// Angle between x - p and e, folded to at most pi/2.
double folded_angle(const double *x, const double *p, const double *e) {
  double d[3];
  vecdec(vecmov(d, x), p);
  double a = vecang(d, e);
  if (a > kHalfPi) a = kPi - a;
  return a;
}

// Carries the cut of the obtuse triangle t across its neighbours.
void walk(const UnstructedMesh *mesh, const Surface &s, double delta, int t, int k, std::vector<int> *status,
          NewPoints *np) {
  const double *pk = point_of(mesh, s.tri[3 * t + k]), *pa = point_of(mesh, s.tri[3 * t + (k + 1) % 3]),
               *pb = point_of(mesh, s.tri[3 * t + (k + 2) % 3]);
  double x[3];
  project_point_to_line_sq(pk, pa, pb, x);
  if (std::fabs(vecdiff(pa, x) + vecdiff(pb, x) - vecdiff(pa, pb)) > kSame) {
    std::puts("!@#");
    std::exit(2);
  }
  int current = record_point(np, x, t, s.tri_edges[3 * t + k], true);
  (*status)[t] = PROCESSED;
  // A cut crosses each side at most once on a sound surface; a longer walk
  // goes round in circles.
  const long limit = 3L * s.ntri + 3;
  long steps = 0;
  int from = t, slot = k;
  for (;;) {
    const int c = s.neighbour[3 * from + slot];
    if (c < 0) return;
    if (++steps > limit) {
      std::puts("Warning. stop divide: the cut does not end");
      std::exit(3);
    }
    const int z = s.back[3 * from + slot], J = (z + 1) % 3, I = (z + 2) % 3;
    const double *pz = point_of(mesh, s.tri[3 * c + z]), *pj = point_of(mesh, s.tri[3 * c + J]),
                 *pi = point_of(mesh, s.tri[3 * c + I]);
    const double *px = np->at(current);
    double e[3], zx[3];
    vecdec(vecmov(e, pj), pi);
    vecdec(vecmov(zx, pz), px);
    const double apex = vecang(zx, e);
    if (apex > delta && apex < kPi - delta) {
      (*status)[c] = GOOD_END;
      return;
    }
    const double L = vecdiff(pj, pi), sj = vecdiff(pj, px), w = L - sj;
    const double jz = vecdiff(pz, pj), iz = vecdiff(pi, pz);
    if (sj > L) {
      std::printf("%e %e %e %e\n", L, iz, jz, sj);
      std::puts("!! elb > el1");
      std::exit(3);
    }
    double a[3], b[3], alpha = 0.0, beta = 0.0;
    const bool has_a = sj < jz, has_b = iz > w;
    if (has_a) {
      point_towards(pj, pz, sj, jz, a);
      alpha = folded_angle(px, a, e);
    }
    if (has_b) {
      point_towards(pi, pz, w, iz, b);
      beta = folded_angle(px, b, e);
    }
    if (!has_a && !has_b) {
      std::printf("Warning. stop divide");
      std::exit(3);
    }
    const bool take_a = has_a && (!has_b || alpha > beta);
    // A lies on the side J-z (opposite I), B on the side I-z (opposite J).
    const int side = take_a ? I : J;
    current = record_point(np, take_a ? a : b, c, s.tri_edges[3 * c + side], false);
    from = c;
    slot = side;
  }
}

// The triangle t with the new points on its sides, each side's points in
// ascending order of their parameter along it.
std::vector<int> polygon_of(const UnstructedMesh *mesh, const Surface &s, const NewPoints &np, int first_new, int t) {
  std::vector<int> polygon;
  for (int i = 0; i < 3; ++i) {
    const int p = s.tri[3 * t + i], q = s.tri[3 * t + (i + 1) % 3];
    polygon.push_back(p);
    const std::vector<int> &on = np.on_edge[s.tri_edges[3 * t + (i + 2) % 3]];
    if (on.empty()) continue;
    const double *pp = point_of(mesh, p);
    const double len = vecdiff(point_of(mesh, q), pp);
    std::vector<PairIntReal> pairs;
    for (int idx : on) {
      double param = 0.0;
      if (len > kSame)
        param = vecdiff(np.at(idx), pp) / len;
      else
        std::puts("!!!zero edge");
      pairs.push_back({idx, param});
    }
    stable_merge_sort(pairs.data(), pairs.size(), [](const PairIntReal &x, const PairIntReal &y) {
      return __cmp_pair_int_REAL_by_REAL(&x, &y) < 0;
    });
    for (size_t j = 0; j + 1 < pairs.size(); ++j)
      if (pairs[j + 1].value - pairs[j].value < kSame) {
        std::printf("# %d %d %f %d %f\n", i, static_cast<int>(j), pairs[j].value, static_cast<int>(j + 1),
                    pairs[j + 1].value);
        std::exit(3);
      }
    for (const PairIntReal &pr : pairs) polygon.push_back(first_new + pr.index);
  }
  return polygon;
}

void append_points(UnstructedMesh *mesh, const NewPoints &np) {
  const size_t old = static_cast<size_t>(mesh->npoints), added = static_cast<size_t>(np.count());
  mesh->points.resize(3 * old);
  mesh->points.insert(mesh->points.end(), np.xyz.begin(), np.xyz.end());
  if (!mesh->point_mask.empty()) mesh->point_mask.resize(old + added, 0);
}

// Writes triangle (a, b, c) into cell `cell`, appending a cell when it is the
// next one.
void put_triangle(UnstructedMesh *mesh, int cell, const int *corners, int mask_from) {
  if (cell == mesh->ncells) {
    const int start = mesh->cell_offsets[cell];
    mesh->cells.resize(static_cast<size_t>(start) + 3);
    mesh->cell_offsets.push_back(start + 3);
    mesh->cell_sizes.push_back(3);
    mesh->cell_types.push_back(CELL_TRIANGLE);
    if (!mesh->cell_mask.empty()) mesh->cell_mask.push_back(mesh->cell_mask[mask_from]);
    ++mesh->ncells;
  }
  const int start = mesh->cell_offsets[cell];
  for (int k = 0; k < 3; ++k) mesh->cells[start + k] = corners[k];
}

void retriangulate(UnstructedMesh *mesh, const Surface &s, const NewPoints &np, double delta) {
  const int first_new = mesh->npoints;
  append_points(mesh, np);
  mesh->cell_offsets.resize(static_cast<size_t>(mesh->ncells) + 1);
  mesh->cell_sizes.resize(mesh->ncells);
  mesh->cell_types.resize(mesh->ncells);
  if (!mesh->cell_mask.empty()) mesh->cell_mask.resize(mesh->ncells);
  std::vector<int> triangles;
  for (int t = 0; t < s.ntri; ++t) {
    const std::vector<int> polygon = polygon_of(mesh, s, np, first_new, t);
    if (polygon.size() <= 3) continue;
    triangle3dmy(mesh->points.data(), static_cast<int>(polygon.size()), polygon.data(), &triangles);
    for (size_t j = 0; j < triangles.size(); j += 3) {
      const int corners[3] = {polygon[triangles[j]], polygon[triangles[j + 1]], polygon[triangles[j + 2]]};
      const int cell = j == 0 ? t : mesh->ncells;
      put_triangle(mesh, cell, corners, t);
      const double angle = triangle_max_angle(mesh->points.data(), corners[0], corners[1], corners[2]);
      if (angle > kPi - delta)
        std::printf("Warning. Max angle face %d (%d) is %f (180 - %f)\n", cell, t, angle * kDegrees,
                    (kPi - angle) * kDegrees);
    }
  }
  mesh->npoints += np.count();
}

}  // namespace

int divide_obtuse_triangles(UnstructedMesh *mesh, double delta) {
  std::puts("### divide_obtuse_triangles START");
  if (delta > kHalfPi) return -1;
  Surface s;
  if (!build_surface(mesh, &s)) return -2;
  std::vector<int> status, obtuse_vertex;
  classify(mesh, s, delta, &status, &obtuse_vertex);
  NewPoints np;
  np.on_edge.resize(s.nedges);
  for (int t = 0; t < s.ntri; ++t)
    if (status[t] == WAITING) walk(mesh, s, delta, t, obtuse_vertex[t], &status, &np);
  if (np.count() > 0) {
    unstructedMeshFreePointToCell(mesh);
    retriangulate(mesh, s, np, delta);
  }
  std::puts("### divide_obtuse_triangles FINISH");
  return 0;
}

}  // namespace obtuse_triangle_splitter
