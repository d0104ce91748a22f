/*
 * Builds, splits, merges and removes the boundary conditions of an UnstructedMesh, each condition
 * being parallel lists of cells and 1-based local face numbers. Free faces come from the
 * cell-to-cell table. Splitting links the single condition's entries across shared edges,
 * optionally cuts links between faces meeting at a sharp angle, and floods the links into patches
 * that replace it. Conditions from a surface mesh map its points onto the mesh's points and test
 * the cells of each face's first node for holding the whole face. Point-to-cell lists built on the
 * way are kept.
 */
#include "src/mesh/boundary_conditions.h"

#include <cstdio>
#include <unordered_map>
#include <vector>

#include "src/mesh/cell_adjacency.h"
#include "src/mesh/cell_faces.h"
#include "src/mesh/point_matching.h"
#include "src/mesh/point_to_cell.h"
#include "utils/comparators.h"
#include "utils/log.h"
#include "utils/stable_sort.h"
#include "utils/triangle_measures.h"
#include "utils/vector_kernels.h"

namespace {

const char *const kModule = "src/mesh/mesh";

// Count comes from cells; faces must hold as many entries, since every loop indexes both up to
// count.
BoundaryCondition makeCondition(int id, std::vector<int> cells, std::vector<int> faces) {
  BoundaryCondition bc;
  bc.id = id;
  bc.count = static_cast<int>(cells.size());
  bc.cells = std::move(cells);
  bc.faces = std::move(faces);
  return bc;
}

// An edge of a boundary face: two nodes, the entry and the slot it fills.
struct FaceEdge {
  // For a two-node face each end point is stored as {p, p}, which is how reportTouchingBoundary
  // tells a point from an edge.
  int nodes[2];
  // entry indexes the condition's lists; slot (0 to 3) is the place among that entry's four links
  // that a match fills.
  int entry, slot;
};

// Three-way comparison of the node pairs through _comp_array_int2; 0 means both records stand for
// the same edge or point.
int compareEdges(const void *a, const void *b) {
  return _comp_array_int2(static_cast<const FaceEdge *>(a)->nodes, static_cast<const FaceEdge *>(b)->nodes);
}

// The place where more than two boundary faces meet at one of their edges,
// or more than two boundary edges of a surface at one point.
void reportTouchingBoundary(const UnstructedMesh *mesh, const FaceEdge &edge) {
  auto at = [mesh](int p) { return mesh->points.data() + 3 * static_cast<size_t>(p); };
  const int p = edge.nodes[0], q = edge.nodes[1];
  if (p == q) {
    log_write("Boundary touches itself at point %d (%.17g, %.17g, %.17g): more than two boundary edges meet there\n",
              p, at(p)[0], at(p)[1], at(p)[2]);
  } else {
    log_write("Boundary touches itself at edge %d (%.17g, %.17g, %.17g) - %d (%.17g, %.17g, %.17g): "
              "more than two boundary faces share it\n",
              p, at(p)[0], at(p)[1], at(p)[2], q, at(q)[0], at(q)[1], at(q)[2]);
  }
}

// Links[4 e + k]: the entry across edge k of entry e, or -1. The edges of a
// face are its sides; a face of two nodes (an edge of a surface mesh) is
// bounded by its two end points instead.
std::vector<int> linkEntries(const UnstructedMesh *mesh, const BoundaryCondition &bc, int dieFirst, int dieSecond) {
  std::vector<FaceEdge> edges;
  edges.reserve(4 * static_cast<size_t>(bc.count));
  for (int e = 0; e < bc.count; ++e) {
    int face[4];
    getFaceOfCell(mesh, bc.cells[e], bc.faces[e], face);
    // An entry whose face lookup gives a negative first node adds no edges, so all its links stay
    // -1.
    if (face[0] < 0) continue;
    if (face[2] == -1) {
      // End point k fills slot k, so surface edges sharing an end point are linked the same way
      // faces sharing a side are.
      for (int k = 0; k < 2; ++k) edges.push_back({{face[k], face[k]}, e, k});
      continue;
    }
    // A face[3] of -1 marks a triangle; side k runs from node k to node k + 1, wrapping so the
    // last side closes back to node 0.
    const int m = face[3] == -1 ? 3 : 4;
    for (int k = 0; k < m; ++k) edges.push_back({{face[k], face[(k + 1) % m]}, e, k});
  }
  // The stable sort puts equal edges next to each other and keeps entry order among them.
  stable_merge_sort(edges.data(), edges.size(), [](const FaceEdge &a, const FaceEdge &b) { return compareEdges(&a, &b) < 0; });
  std::vector<int> links(4 * static_cast<size_t>(bc.count), -1);
  // Each adjacent equal pair is linked both ways. A third copy finds a slot taken: entries 2, 5
  // and 7 sharing one edge link 2 and 5, then the pair (5, 7) meets 5's filled slot. The place is
  // reported, and dieFirst goes to die_on_line when the first record's slot was taken, otherwise
  // dieSecond.
  for (size_t i = 0; i + 1 < edges.size(); ++i) {
    const FaceEdge &a = edges[i], &b = edges[i + 1];
    if (compareEdges(&a, &b) != 0) continue;
    int &slotA = links[4 * static_cast<size_t>(a.entry) + a.slot];
    int &slotB = links[4 * static_cast<size_t>(b.entry) + b.slot];
    if (slotA != -1 || slotB != -1) {
      reportTouchingBoundary(mesh, a);
      die_on_line(slotA != -1 ? dieFirst : dieSecond, kModule);
    }
    slotA = b.entry;
    slotB = a.entry;
  }
  return links;
}

// A link is cut in both directions when angle exceeds π minus vecang of the two normals; e.g.
// angle π/6 cuts links whose vecang exceeds 5π/6.
void cutSharpEdges(const UnstructedMesh *mesh, const BoundaryCondition &bc, double angle, std::vector<int> *links) {
  std::vector<double> normals(3 * static_cast<size_t>(bc.count), 0.0);
  for (int e = 0; e < bc.count; ++e) {
    int face[4];
    getFaceOfCell(mesh, bc.cells[e], bc.faces[e], face);
    if (face[0] < 0 || face[1] < 0 || face[2] < 0) continue;  // no plane to measure
    // Only the first three nodes are used, so a quad's normal is that of its first three nodes.
    compFaceNormal(mesh->points.data(), face, &normals[3 * static_cast<size_t>(e)]);
  }
  for (int c = 0; c < bc.count; ++c)
    for (int k = 0; k < 4; ++k) {
      const int e = (*links)[4 * static_cast<size_t>(c) + k];
      if (e < 0) continue;
      if (angle > M_PI - vecang(&normals[3 * static_cast<size_t>(c)], &normals[3 * static_cast<size_t>(e)])) {
        (*links)[4 * static_cast<size_t>(c) + k] = -1;
        // The back link is found by searching e's slots for c, since the slot on e's side is not
        // stored.
        for (int j = 0; j < 4; ++j)
          if ((*links)[4 * static_cast<size_t>(e) + j] == c) (*links)[4 * static_cast<size_t>(e) + j] = -1;
      }
    }
}

// Patch number (from 1) of every entry, patches started at the lowest entry
// not yet reached.
std::vector<int> floodPatches(int count, const std::vector<int> &links, int *npatches) {
  // Iterative flood with an explicit stack, so long chains need no recursion; 0 marks an entry not
  // yet reached.
  std::vector<int> patch(static_cast<size_t>(count), 0), stack;
  *npatches = 0;
  for (int start = 0; start < count; ++start) {
    if (patch[start] != 0) continue;
    // E.g. links 0–2 and 1–3 give patch 1 to entries 0 and 2 and patch 2 to entries 1 and 3.
    const int id = ++*npatches;
    patch[start] = id;
    stack.assign(1, start);
    while (!stack.empty()) {
      const int e = stack.back();
      stack.pop_back();
      for (int k = 0; k < 4; ++k) {
        const int o = links[4 * static_cast<size_t>(e) + k];
        if (o >= 0 && patch[o] == 0) {
          patch[o] = id;
          stack.push_back(o);
        }
      }
    }
  }
  return patch;
}

// With no condition, one is first made from the free faces and then split; with more than one,
// nothing changes and 1 is returned.
int partBoundary(UnstructedMesh *mesh, bool sharp, double angle) {
  if (mesh->nbcs == 0) _singleBoundaryConditionFromBoundary(mesh);
  if (mesh->nbcs > 1) return 1;
  if (mesh->nbcs == 0) return 0;
  // The entries are moved out of bcs[0]; the emptied element goes away with the clear below.
  const BoundaryCondition bc = std::move(mesh->bcs[0]);
  std::vector<int> links = sharp ? linkEntries(mesh, bc, 3353, 3356) : linkEntries(mesh, bc, 3228, 3231);
  // Cutting must come before flooding so that sharp edges separate patches.
  if (sharp) cutSharpEdges(mesh, bc, angle, &links);
  int npatches = 0;
  const std::vector<int> patch = floodPatches(bc.count, links, &npatches);
  std::vector<std::vector<int>> cells(static_cast<size_t>(npatches)), faces(static_cast<size_t>(npatches));
  // Entries keep their relative order within each patch; patch ids start at 1, hence the index
  // patch - 1.
  for (int e = 0; e < bc.count; ++e) {
    cells[patch[e] - 1].push_back(bc.cells[e]);
    faces[patch[e] - 1].push_back(bc.faces[e]);
  }
  mesh->bcs.clear();
  // New ids run from 1 to npatches, whatever id the single condition had.
  for (int p = 0; p < npatches; ++p) mesh->bcs.push_back(makeCondition(p + 1, std::move(cells[p]), std::move(faces[p])));
  mesh->nbcs = npatches;
  return 0;
}

}  // namespace

int compFaceNormal(const double *points, const int tri[3], double normal[3]) {
  return triangle_normal(points + 3 * static_cast<size_t>(tri[0]), points + 3 * static_cast<size_t>(tri[1]),
                         points + 3 * static_cast<size_t>(tri[2]), normal);
}

// Rebuilds the point-to-cell lists, then treats every cell-to-cell slot still -1 as a free face.
void _singleBoundaryConditionFromBoundary(UnstructedMesh *mesh) {
  unstructedMeshConstructPointToCell(mesh);
  std::vector<int> nbr, offs;
  unstructedMeshConstructCellToCell(mesh, &nbr, &offs);
  std::vector<int> cells, faces;
  for (int c = 0; c < mesh->ncells; ++c)
    for (int s = offs[c]; s < offs[c + 1]; ++s)
      if (nbr[s] == -1) {
        cells.push_back(c);
        // Slot s of cell c is local face s - offs[c] + 1; e.g. offs[c] = 7 and s = 9 give face 3.
        faces.push_back(s - offs[c] + 1);
      }
  // Existing conditions are replaced; the result is one condition with id 1, with count 0 when no
  // free face is found.
  mesh->bcs.clear();
  mesh->bcs.push_back(makeCondition(1, std::move(cells), std::move(faces)));
  mesh->nbcs = 1;
}

int unstructedMeshSetBoundaryCondiotionsFromBoundary(UnstructedMesh *mesh) {
  if (mesh->nbcs == 0) _singleBoundaryConditionFromBoundary(mesh);
  return 1;
}

int unstructedMeshSetBoundaryCondiotionsFromBoundaryParted(UnstructedMesh *mesh) {
  return partBoundary(mesh, false, 0.0);
}

int unstructedMeshSetBoundaryCondiotionsFromBoundaryPartedSharped(UnstructedMesh *mesh, double angle) {
  return partBoundary(mesh, true, angle);
}

int unstructedMeshSetBoundaryCondiotionsFromUnstructedMesh(UnstructedMesh *mesh, const UnstructedMesh *surface) {
  if (surface->ncells == 0 || surface->cell_mask.empty() || mesh->nbcs > 0) return 1;
  // The distinct marks in order of first appearance, and the surface cells
  // of each mark in surface order.
  std::vector<int> marks;
  std::vector<std::vector<int>> byMark;
  std::unordered_map<int, int> markIndex;
  for (int c = 0; c < surface->ncells; ++c) {
    // emplace keeps the first index of a repeated mark, so it->second is that mark's slot either
    // way; e.g. masks 7, 3, 7 give marks {7, 3} and byMark {{0, 2}, {1}}.
    const auto [it, added] = markIndex.emplace(surface->cell_mask[c], static_cast<int>(marks.size()));
    if (added) {
      marks.push_back(surface->cell_mask[c]);
      byMark.emplace_back();
    }
    byMark[it->second].push_back(c);
  }
  const int nmarks = static_cast<int>(marks.size());
  std::puts("points");
  std::vector<int> toMesh;
  // toMesh[p] is taken as the mesh point of surface point p; a negative value drops every face
  // using p.
  _getConformityArrayForReal3(mesh->points.data(), mesh->npoints, surface->points.data(), surface->npoints, nullptr,
                              &toMesh);
  if (mesh->p2c_lists.empty()) unstructedMeshConstructPointToCell(mesh);

  mesh->bcs.clear();
  for (int k = 0; k < nmarks; ++k) {
    std::printf("boundary %d\n", k);
    std::vector<int> cells, faces;
    for (int c : byMark[k]) {
      const int type = surface->cell_types[c], size = surface->cell_sizes[c];
      // Only triangles of three nodes and quads of four become faces.
      if (!((type == CELL_TRIANGLE && size == 3) || (type == CELL_QUAD && size == 4))) continue;
      int face[4] = {-1, -1, -1, -1};
      bool mapped = true;
      for (int n = 0; n < size && mapped; ++n) {
        const int p = surface->cells[surface->cell_offsets[c] + n];
        face[n] = (p >= 0 && p < surface->npoints) ? toMesh[p] : -1;
        mapped = face[n] >= 0;
      }
      if (!mapped) continue;
      // Every cell sharing the first node for which checkFaceOnCell returns 1 gets an entry, so
      // one surface face can give several entries.
      for (int cell : mesh->p2c_lists[face[0]]) {
        int local = 0;
        if (checkFaceOnCell(mesh, cell, face, &local) == 1) {
          cells.push_back(cell);
          faces.push_back(local);
        }
      }
    }
    // The condition id is the mark value itself; a mark whose faces all failed still gets an empty
    // condition.
    mesh->bcs.push_back(makeCondition(marks[k], std::move(cells), std::move(faces)));
  }
  mesh->nbcs = nmarks;
  return 0;
}

// index must lie in [0, nbcs); removing the last condition also releases the vector's storage.
int _removeBoundaryCondition(UnstructedMesh *mesh, int index) {
  mesh->bcs.erase(mesh->bcs.begin() + index);
  --mesh->nbcs;
  if (mesh->nbcs == 0) std::vector<BoundaryCondition>().swap(mesh->bcs);
  return 0;
}

int unstructedMeshImplodeBoundaryConditions(UnstructedMesh *mesh, int id1, int id2) {
  // The first condition carrying each id is used; a missing id returns 1, and equal existing ids
  // change nothing and return 0.
  if (mesh->nbcs == 0) return 1;
  int a = -1, b = -1;
  for (int k = 0; k < mesh->nbcs; ++k) {
    if (a < 0 && mesh->bcs[k].id == id1) a = k;
    if (b < 0 && mesh->bcs[k].id == id2) b = k;
  }
  if (a < 0 || b < 0) return 1;
  if (id1 == id2) return 0;
  BoundaryCondition &A = mesh->bcs[a];
  const BoundaryCondition &B = mesh->bcs[b];
  // Only B's first count entries are appended, and A's count grows to match.
  A.cells.insert(A.cells.end(), B.cells.begin(), B.cells.begin() + B.count);
  A.faces.insert(A.faces.end(), B.faces.begin(), B.faces.begin() + B.count);
  A.count += B.count;
  return _removeBoundaryCondition(mesh, b);
}

int unstructedMeshDeleteBoundaryConditionsByIndex(UnstructedMesh *mesh, int index) {
  // An index outside [0, nbcs) returns 1 and leaves the conditions unchanged.
  if (index < 0 || index >= mesh->nbcs) return 1;
  return _removeBoundaryCondition(mesh, index);
}

void unstructedMeshDeleteBoundaryCondiotions(UnstructedMesh *mesh) {
  // Swapping with an empty vector frees the storage, not just the elements.
  std::vector<BoundaryCondition>().swap(mesh->bcs);
  mesh->nbcs = 0;
}
