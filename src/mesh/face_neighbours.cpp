#include "src/mesh/face_neighbours.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "src/mesh/cell_adjacency.h"
#include "src/mesh/cell_faces.h"

namespace {

constexpr int kFree = -1;
constexpr int kNoFaces = -2;

struct TypeFaces {
  int size = 0;    // nodes of a cell of the type
  int nfaces = 0;  // its local faces
  const int (*table)[4] = nullptr;
  unsigned nodeBits[6] = {};  // per face, the bits of its node positions
};

// The types with faces, by type code.
constexpr int kTypeCodes = CELL_PYRAMID + 1;
struct TypeFaceTables {
  TypeFaces byType[kTypeCodes];
  TypeFaceTables() {
    for (int type = 0; type < kTypeCodes; ++type) {
      TypeFaces &t = byType[type];
      t.table = cellFaceTable(type, &t.nfaces);
      if (t.table == nullptr) continue;
      t.size = cellTypeNodeCount(type);
      for (int f = 0; f < t.nfaces; ++f)
        for (int k = 0; k < 4 && t.table[f][k] >= 0; ++k) t.nodeBits[f] |= 1u << t.table[f][k];
    }
  }
};
const TypeFaceTables kTypeFaces;

// The faces of a cell whose faces can be taken (a type with faces and a size
// that matches it), else nullptr.
inline const TypeFaces *typeFacesOf(const UnstructedMesh *mesh, int c) {
  const int type = mesh->cell_types[c];
  if (type < 0 || type >= kTypeCodes) return nullptr;
  const TypeFaces &t = kTypeFaces.byType[type];
  return t.table != nullptr && mesh->cell_sizes[c] == t.size ? &t : nullptr;
}

const int *nodesOf(const UnstructedMesh *mesh, int c) { return mesh->cells.data() + mesh->cell_offsets[c]; }

// Whether the point-to-cell lists are exactly those that building them now
// would give: the per-face search walks them, so stale lists change its answers.
bool pointListsCurrent(const UnstructedMesh *mesh) {
  if (mesh->npoints < 0 || mesh->p2c_lists.size() != static_cast<size_t>(mesh->npoints)) return false;
  const size_t n = static_cast<size_t>(mesh->npoints);
  std::vector<int> matched(n, 0), lastCell(n, -1);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *nodes = nodesOf(mesh, c);
    for (int k = 0; k < mesh->cell_sizes[c]; ++k) {
      const int p = nodes[k];
      if (p < 0 || p >= mesh->npoints || lastCell[p] == c) continue;
      lastCell[p] = c;
      const std::vector<int> &list = mesh->p2c_lists[p];
      if (static_cast<size_t>(matched[p]) >= list.size() || list[matched[p]] != c) return false;
      ++matched[p];
    }
  }
  for (size_t p = 0; p < n; ++p)
    if (static_cast<size_t>(matched[p]) != mesh->p2c_lists[p].size()) return false;
  return true;
}

// Whether every node of every cell with faces is a point of the mesh.
bool nodesInRange(const UnstructedMesh *mesh) {
  for (int c = 0; c < mesh->ncells; ++c) {
    if (typeFacesOf(mesh, c) == nullptr) continue;
    const int *nodes = nodesOf(mesh, c);
    for (int k = 0; k < mesh->cell_sizes[c]; ++k)
      if (nodes[k] < 0 || nodes[k] >= mesh->npoints) return false;
  }
  return true;
}

// The cells around each point in ascending order, each once, packed: point
// p's cells are list[start[p]] up to list[start[p + 1]]. Only cells with faces
// are listed.
void cellsAroundPoints(const UnstructedMesh *mesh, std::vector<int> *list, std::vector<int> *start) {
  const size_t n = static_cast<size_t>(mesh->npoints);
  start->assign(n + 1, 0);
  std::vector<int> lastCell(n, -1);
  auto forIncidences = [&](auto fn) {
    for (int c = 0; c < mesh->ncells; ++c) {
      if (typeFacesOf(mesh, c) == nullptr) continue;
      const int *nodes = nodesOf(mesh, c);
      for (int k = 0; k < mesh->cell_sizes[c]; ++k) {
        if (lastCell[nodes[k]] == c) continue;
        lastCell[nodes[k]] = c;
        fn(nodes[k], c);
      }
    }
  };
  forIncidences([&](int p, int) { ++(*start)[p + 1]; });
  for (size_t p = 0; p < n; ++p) (*start)[p + 1] += (*start)[p];
  list->resize(static_cast<size_t>((*start)[n]));
  std::vector<int> fill(start->begin(), start->end() - 1);
  std::fill(lastCell.begin(), lastCell.end(), -1);
  forIncidences([&](int p, int c) { (*list)[fill[p]++] = c; });
}

// One face in the bucket of its smallest node. The key holds the nodes after
// the smallest one in a form shared by every rotation and reversal of the
// face, so that two faces match exactly when their keys are equal.
struct FaceItem {
  std::uint64_t key01;  // second and third node
  int key2;             // fourth node
  int cell;
  int slot;  // slots ascend with (cell, local face)
  bool operator<(const FaceItem &o) const {
    if (key01 != o.key01) return key01 < o.key01;
    if (key2 != o.key2) return key2 < o.key2;
    return slot < o.slot;
  }
  bool sameFace(const FaceItem &o) const { return key01 == o.key01 && key2 == o.key2; }
};

// The key of a face of two, three or four nodes (all of them points, so never
// -1): the lexicographically smallest of its rotations and reversals with the
// first (smallest) node dropped; places beyond the face's nodes hold -1, which
// keeps faces of different sizes apart.
void faceKey(const int *nodes, const int local[4], FaceItem *item) {
  int v[4], n = 0;
  for (; n < 4 && local[n] >= 0; ++n) v[n] = nodes[local[n]];
  int key[3] = {-1, -1, -1};
  if (n == 2) {
    key[0] = std::max(v[0], v[1]);
  } else if (n == 3) {
    std::sort(v, v + 3);
    key[0] = v[1];
    key[1] = v[2];
  } else if (n == 4) {
    const int m = std::min(std::min(v[0], v[1]), std::min(v[2], v[3]));
    bool first = true;
    for (int s = 0; s < 4; ++s) {
      if (v[s] != m) continue;
      const int forward[3] = {v[(s + 1) & 3], v[(s + 2) & 3], v[(s + 3) & 3]};
      const int backward[3] = {v[(s + 3) & 3], v[(s + 2) & 3], v[(s + 1) & 3]};
      for (const int *cand : {forward, backward})
        if (first || std::lexicographical_compare(cand, cand + 3, key, key + 3)) {
          std::copy(cand, cand + 3, key);
          first = false;
        }
    }
  }
  item->key01 = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(key[0] + 1)) << 32) |
                static_cast<std::uint32_t>(key[1] + 1);
  item->key2 = key[2];
}

// Answers every face of one sorted bucket: within a run of equal faces the
// lowest-numbered cell is every other cell's neighbour, and the next cell of
// the run is the neighbour of the lowest one; each at its first face of the
// run.
void pairBucket(const std::vector<FaceItem> &items, const std::vector<int> &offs, const FaceNeighbourVisit &visit) {
  const size_t n = items.size();
  for (size_t g = 0; g < n;) {
    size_t h = g + 1;
    while (h < n && items[h].sameFace(items[g])) ++h;
    const int lowest = items[g].cell;
    size_t next = g + 1;
    while (next < h && items[next].cell == lowest) ++next;
    for (size_t i = g; i < h; ++i) {
      const FaceItem &it = items[i];
      const size_t other = it.cell == lowest ? next : g;
      if (other == h) {
        visit(it.cell, it.slot - offs[it.cell] + 1, 0, -1, -1);
      } else {
        const FaceItem &o = items[other];
        visit(it.cell, it.slot - offs[it.cell] + 1, 1, o.cell, o.slot - offs[o.cell] + 1);
      }
    }
    g = h;
  }
}

// Whether the answers must come from the search around each face.
bool searchEachFace(const UnstructedMesh *mesh) {
  return (!mesh->p2c_lists.empty() && !pointListsCurrent(mesh)) || !nodesInRange(mesh);
}

std::vector<int> slotOffsets(const UnstructedMesh *mesh) {
  std::vector<int> offs(static_cast<size_t>(mesh->ncells) + 1, 0);
  for (int c = 0; c < mesh->ncells; ++c) offs[c + 1] = offs[c] + cellToCellSlots(mesh->cell_types[c]);
  return offs;
}

void visitEachFace(const UnstructedMesh *mesh, const FaceNeighbourVisit &visit) {
  for (int c = 0; c < mesh->ncells; ++c)
    for (int f = 1; f <= cellToCellSlots(mesh->cell_types[c]); ++f) {
      int nbr = -1, nbrFace = -1;
      const int result = findCellNeighborForFace(mesh, c, f, &nbr, &nbrFace);
      visit(c, f, result, result == 1 ? nbr : -1, result == 1 ? nbrFace : -1);
    }
}

// The sorted buckets; only for meshes whose nodes are all points and whose
// point-to-cell lists, when present, are current.
void visitBuckets(const UnstructedMesh *mesh, const std::vector<int> &offs, const FaceNeighbourVisit &visit) {
  for (int c = 0; c < mesh->ncells; ++c) {
    if (typeFacesOf(mesh, c) != nullptr) continue;
    for (int f = 1; f <= offs[c + 1] - offs[c]; ++f) visit(c, f, -1, -1, -1);
  }
  // The cells around each point, ascending: the mesh's own lists, or the
  // same lists packed here when the mesh has none.
  const bool lists = !mesh->p2c_lists.empty();
  std::vector<int> around, aroundStart;
  if (!lists) cellsAroundPoints(mesh, &around, &aroundStart);

  // A bucket gathers its faces from the cells around its node, so they come
  // in slot order.
  std::vector<FaceItem> items;
  for (int p = 0; p < mesh->npoints; ++p) {
    const int *first = lists ? mesh->p2c_lists[p].data() : around.data() + aroundStart[p];
    const int *last = lists ? first + mesh->p2c_lists[p].size() : around.data() + aroundStart[p + 1];
    items.clear();
    for (const int *it = first; it != last; ++it) {
      const int c = *it;
      const TypeFaces *t = typeFacesOf(mesh, c);
      if (t == nullptr) continue;
      const int *nodes = nodesOf(mesh, c);
      // p is a face's smallest node when the face holds p and no node below it.
      unsigned below = 0, at = 0;
      for (int k = 0; k < t->size; ++k) {
        below |= static_cast<unsigned>(nodes[k] < p) << k;
        at |= static_cast<unsigned>(nodes[k] == p) << k;
      }
      for (int f = 0; f < t->nfaces; ++f) {
        if ((t->nodeBits[f] & below) != 0 || (t->nodeBits[f] & at) == 0) continue;
        FaceItem item;
        item.cell = c;
        item.slot = offs[c] + f;
        faceKey(nodes, t->table[f], &item);
        items.push_back(item);
      }
    }
    if (items.size() > 1) std::sort(items.begin(), items.end());
    pairBucket(items, offs, visit);
  }
}

}  // namespace

void visitFaceNeighbours(const UnstructedMesh *mesh, const FaceNeighbourVisit &visit) {
  if (searchEachFace(mesh)) visitEachFace(mesh, visit);
  else visitBuckets(mesh, slotOffsets(mesh), visit);
}

void buildFaceNeighbours(const UnstructedMesh *mesh, FaceNeighbours *t, long long lookups) {
  t->mesh = mesh;
  t->offs = slotOffsets(mesh);
  // A search around one face costs about as much as sorting a few dozen faces.
  const bool fewLookups = lookups >= 0 && lookups * 16 < t->offs[mesh->ncells];
  t->searchEach = fewLookups || searchEachFace(mesh);
  t->cell.clear();
  t->face.clear();
  if (t->searchEach) return;
  const size_t nslots = static_cast<size_t>(t->offs[mesh->ncells]);
  t->cell.assign(nslots, kNoFaces);
  t->face.assign(nslots, 0);
  visitBuckets(mesh, t->offs, [t](int c, int f, int result, int nbr, int nbrFace) {
    const int slot = t->offs[c] + f - 1;
    t->cell[slot] = result == 1 ? nbr : result == 0 ? kFree : kNoFaces;
    t->face[slot] = static_cast<signed char>(result == 1 ? nbrFace : 0);
  });
}

int faceNeighbour(const FaceNeighbours &t, int cell, int face, int *nbr, int *nbr_face) {
  if (t.searchEach) return findCellNeighborForFace(t.mesh, cell, face, nbr, nbr_face);
  if (cell < 0 || cell >= t.mesh->ncells) return -1;
  if (face < 1 || face > t.offs[cell + 1] - t.offs[cell]) return -1;
  const int slot = t.offs[cell] + face - 1;
  if (t.cell[slot] == kNoFaces) return -1;
  if (t.cell[slot] == kFree) return 0;
  *nbr = t.cell[slot];
  *nbr_face = t.face[slot];
  return 1;
}
