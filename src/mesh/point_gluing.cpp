#include "src/mesh/point_gluing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

#include "src/mesh/cell_print.h"
#include "src/mesh/cell_simplify.h"
#include "src/mesh/face_neighbours.h"
#include "src/mesh/mesh_append.h"
#include "src/mesh/point_to_cell.h"
#include "utils/distance_measures.h"

namespace {

// Uniform grid over the points with cells of side 2 eps: the points within
// eps of a point lie in the (at most 2 x 2 x 2) cells that its box of half
// side eps meets, widened by the rounding of the cell index. Points whose cell index would be too large to be
// exact (coordinates huge against eps) are kept sorted by x instead and found
// through a window of width 2 eps. Points with a non-finite coordinate are
// never within eps of anything. A tolerance so large that 2 eps overflows
// (+inf among them) reaches every point: all finite points are candidates.
class PointGrid {
 public:
  PointGrid(const std::vector<double> &points, int n, double eps)
      : points_(points), eps_(eps), side_(2 * eps), unbounded_(!std::isfinite(side_)) {
    if (unbounded_) side_ = std::numeric_limits<double>::max();
    cells_.reserve(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
      const double *x = &points[3 * static_cast<size_t>(p)];
      if (!finite(x)) continue;
      Key k;
      if (keyOf(x, kGridLimit, &k))
        cells_.push_back({k, p});
      else
        overflow_.push_back({x[0], p});
    }
    std::sort(cells_.begin(), cells_.end());
    std::sort(overflow_.begin(), overflow_.end());
    for (size_t e = 0; e < cells_.size(); ++e) {
      const Key &k = cells_[e].key;
      if (columns_.empty() || columns_.back().x != k.x || columns_.back().y != k.y)
        columns_.push_back({k.x, k.y, e, e});
      columns_.back().end = e + 1;
    }
  }

  // Calls fn(g) for every point g that may lie within eps of point p.
  template <typename Fn>
  void forCandidates(int p, Fn fn) const {
    const double *x = &points_[3 * static_cast<size_t>(p)];
    if (!finite(x)) return;
    if (unbounded_) {
      for (const Entry &e : cells_) fn(e.point);
      return;
    }
    // The cells that [x - eps, x + eps] meets on each axis (at most two, or
    // three when rounding of the cell index may matter).
    int64_t lo[3], hi[3];
    bool inGrid = true;
    for (int d = 0; d < 3 && inGrid; ++d) {
      const double err = (std::fabs(x[d]) / side_ + 1) * 1e-15;
      const double a = std::floor((x[d] - eps_) / side_ - err), b = std::floor((x[d] + eps_) / side_ + err);
      inGrid = std::isfinite(a) && std::isfinite(b) && std::fabs(a) <= kQueryLimit && std::fabs(b) <= kQueryLimit;
      if (inGrid) {
        lo[d] = static_cast<int64_t>(a);
        hi[d] = static_cast<int64_t>(b);
      }
    }
    if (inGrid) {
      // Sorted by (x, y, z): the z-range of a column is one run.
      for (int64_t cx = lo[0]; cx <= hi[0]; ++cx)
        for (int64_t cy = lo[1]; cy <= hi[1]; ++cy) {
          const Column want{cx, cy, 0, 0};
          auto col = std::lower_bound(columns_.begin(), columns_.end(), want);
          if (col == columns_.end() || col->x != cx || col->y != cy) continue;
          auto first = cells_.begin() + static_cast<std::ptrdiff_t>(col->begin);
          auto last = cells_.begin() + static_cast<std::ptrdiff_t>(col->end);
          auto it = std::lower_bound(first, last, lo[2], [](const Entry &e, int64_t z) { return e.key.z < z; });
          for (; it != last && it->key.z <= hi[2]; ++it) fn(it->point);
        }
    }
    auto it = std::lower_bound(overflow_.begin(), overflow_.end(), std::make_pair(x[0] - eps_, -1));
    for (; it != overflow_.end() && it->first <= x[0] + eps_; ++it) fn(it->second);
  }

 private:
  static constexpr double kGridLimit = 1e15;   // cell indices exact to well below one cell
  static constexpr double kQueryLimit = 4e18;  // still fits int64 with a neighbour step
  struct Key {
    int64_t x, y, z;
    bool operator<(const Key &o) const {
      if (x != o.x) return x < o.x;
      if (y != o.y) return y < o.y;
      return z < o.z;
    }
  };
  struct Entry {
    Key key;
    int point;
    bool operator<(const Entry &o) const {
      if (key < o.key) return true;
      if (o.key < key) return false;
      return point < o.point;
    }
  };

  static bool finite(const double *x) { return std::isfinite(x[0]) && std::isfinite(x[1]) && std::isfinite(x[2]); }

  bool keyOf(const double *x, double limit, Key *k) const {
    int64_t c[3];
    for (int d = 0; d < 3; ++d) {
      const double q = std::floor(x[d] / side_);
      if (!std::isfinite(q) || std::fabs(q) > limit) return false;
      c[d] = static_cast<int64_t>(q);
    }
    *k = Key{c[0], c[1], c[2]};
    return true;
  }

  struct Column {
    int64_t x, y;
    size_t begin, end;  // run of the column in cells_
    bool operator<(const Column &o) const { return x != o.x ? x < o.x : y < o.y; }
  };

  const std::vector<double> &points_;
  double eps_, side_;
  bool unbounded_;
  std::vector<Entry> cells_;
  std::vector<Column> columns_;
  std::vector<std::pair<double, int>> overflow_;
};

void printSimplifyWarning(const UnstructedMesh *mesh, int cell, int result, int type, const std::vector<int> &nodes) {
  const int n = static_cast<int>(nodes.size());
  if (result == SIMPLIFY_EMPTIED) {
    std::printf("\twarning simplify cell #%d ", cell);
    _printf_cell(nodes.data(), n, type);
    std::printf(" to empty cell\n");
  } else if (result == SIMPLIFY_NONSTANDARD) {
    std::printf("\twarning can't simplify cell #%d ", cell);
    _printf_cell(nodes.data(), n, type);
    std::printf(" to nonstandart cell type\n");
    for (int p : nodes) {
      const double *x = &mesh->points[3 * static_cast<size_t>(p)];
      std::printf("\t\tPoint %d (%20.11e, %20.11e, %20.11e)\n", p, x[0], x[1], x[2]);
    }
  } else {
    std::printf("\terror simplify cell #%d ", cell);
    _printf_cell(nodes.data(), n, type);
    std::printf("\n");
  }
}

// Gives every point its new number; returns the representative of each.
std::vector<int> groupPoints(const UnstructedMesh *mesh, double eps, int flags, std::vector<int> *newid) {
  const int n = mesh->npoints;
  const bool byMark = (flags & 1) != 0 && !mesh->point_mask.empty();
  std::vector<int> rep;
  newid->assign(static_cast<size_t>(n), -1);
  if (!(eps > 0)) {  // nothing lies closer than a tolerance that is not positive
    for (int i = 0; i < n; ++i) (*newid)[i] = i;
    rep.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) rep[i] = i;
    return rep;
  }
  PointGrid grid(mesh->points, n, eps);
  for (int i = 0; i < n; ++i) {
    if ((*newid)[i] != -1) continue;
    const int id = static_cast<int>(rep.size());
    (*newid)[i] = id;
    rep.push_back(i);
    const double *pi = &mesh->points[3 * static_cast<size_t>(i)];
    grid.forCandidates(i, [&](int g) {
      if (g <= i || (*newid)[g] != -1) return;
      if (byMark && mesh->point_mask[g] == mesh->point_mask[i]) return;
      // Under an infinite tolerance every finite point is close, even where
      // the distance itself overflows.
      if (std::isinf(eps) || distance_point_to_point(pi, &mesh->points[3 * static_cast<size_t>(g)]) < eps)
        (*newid)[g] = id;
    });
  }
  return rep;
}

void compactPoints(UnstructedMesh *mesh, const std::vector<int> &rep) {
  const size_t count = rep.size();
  std::vector<double> points(3 * count);
  for (size_t k = 0; k < count; ++k)
    for (int d = 0; d < 3; ++d) points[3 * k + d] = mesh->points[3 * static_cast<size_t>(rep[k]) + d];
  mesh->points = std::move(points);
  if (!mesh->point_mask.empty()) {
    std::vector<int> mask(count);
    for (size_t k = 0; k < count; ++k) mask[k] = mesh->point_mask[rep[k]];
    mesh->point_mask = std::move(mask);
  }
  mesh->npoints = static_cast<int>(count);
}

void dropInteriorEntries(UnstructedMesh *mesh) {
  unstructedMeshConstructPointToCell(mesh);
  long long lookups = 0;
  for (int b = 0; b < mesh->nbcs; ++b)
    for (int e = 0; e < mesh->bcs[b].count; ++e) lookups += mesh->bcs[b].faces[e] != 0;
  FaceNeighbours neighbours;
  buildFaceNeighbours(mesh, &neighbours, lookups);
  for (int b = 0; b < mesh->nbcs; ++b) {
    BoundaryCondition &bc = mesh->bcs[b];
    for (int e = 0; e < bc.count; ++e) {
      if (bc.faces[e] == 0) continue;
      int nbr = 0, face = 0;
      if (faceNeighbour(neighbours, bc.cells[e], bc.faces[e], &nbr, &face) == 1) bc.faces[e] = 0;
    }
  }
  unstructedMeshFreePointToCell(mesh);
}

}  // namespace

int gluingPointsUnstructedMesh(UnstructedMesh *mesh, double eps, int flags) {
  if (mesh->npoints <= 0) return 0;
  unstructedMeshFreePointToCell(mesh);
  std::vector<int> newid;
  const std::vector<int> rep = groupPoints(mesh, eps, flags, &newid);
  std::printf("\t%d points gluing to %d points\n", mesh->npoints, static_cast<int>(rep.size()));
  compactPoints(mesh, rep);

  for (int c = 0; c < mesh->ncells; ++c) {
    int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k)
      if (nodes[k] >= 0 && nodes[k] < static_cast<int>(newid.size())) nodes[k] = newid[nodes[k]];
  }
  std::vector<int> copy;
  CellBoundaryEntries entries(mesh);  // gathered at the first repair that needs it
  for (int c = 0; c < mesh->ncells; ++c) {
    const int type = mesh->cell_types[c];
    const int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    copy.assign(nodes, nodes + mesh->cell_sizes[c]);
    const int result = simplifyCell(mesh, c, 0, &entries);
    if (result < 0) printSimplifyWarning(mesh, c, result, type, copy);
  }
  dropInteriorEntries(mesh);
  compressUnstructedMesh(mesh);
  return 0;
}

int ADT_points_region(int item, double *min, double *max, void *context) {
  const PointRegionContext *ctx = static_cast<const PointRegionContext *>(context);
  const double *p = ctx->points + 3 * static_cast<size_t>(item);
  for (int d = 0; d < 3; ++d) {
    min[d] = p[d] - ctx->delta;
    max[d] = p[d] + ctx->delta;
  }
  return 0;
}
