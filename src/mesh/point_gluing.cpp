#include "src/mesh/point_gluing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "src/mesh/cell_adjacency.h"
#include "src/mesh/cell_print.h"
#include "src/mesh/cell_simplify.h"
#include "src/mesh/mesh_append.h"
#include "src/mesh/point_to_cell.h"
#include "utils/distance_measures.h"

namespace {

// Uniform grid over the points with cells of side 2 eps: every point within
// eps of a point lies in its cell or one of the 26 around it, rounding of the
// cell index included. Points whose cell index would be too large to be
// exact (coordinates huge against eps) are kept sorted by x instead and found
// through a window of width 2 eps. Points with a non-finite coordinate are
// never within eps of anything.
class PointGrid {
 public:
  PointGrid(const std::vector<double> &points, int n, double eps) : points_(points), eps_(eps), side_(2 * eps) {
    buckets_.reserve(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p) {
      const double *x = &points[3 * static_cast<size_t>(p)];
      if (!finite(x)) continue;
      Key k;
      if (keyOf(x, kGridLimit, &k))
        buckets_[k].push_back(p);
      else
        overflow_.push_back({x[0], p});
    }
    std::sort(overflow_.begin(), overflow_.end());
  }

  // Calls fn(g) for every point g that may lie within eps of point p.
  template <typename Fn>
  void forCandidates(int p, Fn fn) const {
    const double *x = &points_[3 * static_cast<size_t>(p)];
    if (!finite(x)) return;
    Key k;
    if (keyOf(x, kQueryLimit, &k)) {
      for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy)
          for (int64_t dz = -1; dz <= 1; ++dz) {
            auto it = buckets_.find(Key{k.x + dx, k.y + dy, k.z + dz});
            if (it == buckets_.end()) continue;
            for (int g : it->second) fn(g);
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
    bool operator==(const Key &o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct KeyHash {
    size_t operator()(const Key &k) const {
      uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
      h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
      h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
      return static_cast<size_t>(h);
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

  const std::vector<double> &points_;
  double eps_, side_;
  std::unordered_map<Key, std::vector<int>, KeyHash> buckets_;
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
      if (distance_point_to_point(pi, &mesh->points[3 * static_cast<size_t>(g)]) < eps) (*newid)[g] = id;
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
  for (int b = 0; b < mesh->nbcs; ++b) {
    BoundaryCondition &bc = mesh->bcs[b];
    for (int e = 0; e < bc.count; ++e) {
      if (bc.faces[e] == 0) continue;
      int nbr = 0, face = 0;
      if (findCellNeighborForFace(mesh, bc.cells[e], bc.faces[e], &nbr, &face) == 1) bc.faces[e] = 0;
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
  for (int c = 0; c < mesh->ncells; ++c) {
    const int type = mesh->cell_types[c];
    const int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    copy.assign(nodes, nodes + mesh->cell_sizes[c]);
    const int result = simplifyCell(mesh, c, 0);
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
