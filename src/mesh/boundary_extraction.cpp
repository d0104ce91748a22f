/*
 * Turns the free faces of a volume mesh, or the faces named by its boundary conditions, into
 * triangle and quad cells of a surface mesh. The surface mesh holds a copy of the points and point
 * mask. Free faces are those for which visitFaceNeighbours reports no neighbour. They are gathered
 * and sorted by cell and then face before being emitted, so the output order does not depend on
 * the order of the visit.
 */
#include "src/mesh/boundary_extraction.h"

#include <algorithm>

#include "src/mesh/cell_faces.h"
#include "src/mesh/face_neighbours.h"
#include "src/mesh/mesh_append.h"
#include "src/mesh/point_to_cell.h"

namespace {

// Volume types are the codes from CELL_TETRA through CELL_PYRAMID.
bool isVolumeCell(const UnstructedMesh *mesh, int c) {
  const int t = mesh->cell_types[c];
  return t >= CELL_TETRA && t <= CELL_PYRAMID;
}

// A surface mesh on a copy of the source's points, cells still to come.
void startSurface(const UnstructedMesh *mesh, UnstructedMesh *out) {
  // Only the first npoints coordinate triples are copied; the cell arrays are appended to, so out
  // must start empty.
  out->points.assign(mesh->points.begin(), mesh->points.begin() + 3 * static_cast<size_t>(mesh->npoints));
  out->npoints = mesh->npoints;
  out->point_mask = mesh->point_mask;
  out->cell_offsets.assign(1, 0);
}

void addFaceCell(UnstructedMesh *out, const int face[4]) {
  const int n = face[3] == -1 ? 3 : 4;
  out->cells.insert(out->cells.end(), face, face + n);
  out->cell_sizes.push_back(n);
  out->cell_types.push_back(n == 3 ? CELL_TRIANGLE : CELL_QUAD);
  out->cell_offsets.push_back(static_cast<int>(out->cells.size()));
  ++out->ncells;
}

// Calls fn(cell, face) for every free face of every volume cell, in order.
template <typename Fn>
void forFreeFaces(const UnstructedMesh *mesh, Fn fn) {
  std::vector<std::pair<int, int>> free;
  visitFaceNeighbours(mesh, [&](int c, int f, int result, int, int) {
    // A result of 0 means no neighbour across face f; faces of surface cells are ignored.
    if (result == 0 && isVolumeCell(mesh, c)) free.push_back({c, f});
  });
  std::sort(free.begin(), free.end());
  for (const auto &[c, f] : free) fn(c, f);
}

}  // namespace

void getBoundaryAsUnstructedMesh(UnstructedMesh *mesh, UnstructedMesh *out) {
  unstructedMeshConstructPointToCell(mesh);
  // One neighbour search per face; the free faces are remembered.
  std::vector<std::pair<int, int>> free;
  forFreeFaces(mesh, [&](int c, int f) { free.push_back({c, f}); });
  startSurface(mesh, out);
  out->cells.reserve(4 * free.size());
  out->cell_sizes.reserve(free.size());
  out->cell_types.reserve(free.size());
  out->cell_offsets.reserve(free.size() + 1);
  // Face marks are copied only when the volume mesh has cell marks, so out's mask is either empty
  // or has one entry per face.
  const bool marked = !mesh->cell_mask.empty();
  for (const auto &[c, f] : free) {
    int face[4];
    getFaceOfCell(mesh, c, f, face);
    addFaceCell(out, face);
    if (marked) out->cell_mask.push_back(mesh->cell_mask[c]);
  }
}

void unstructedMeshFillBoundaryPointsMask(const UnstructedMesh *mesh, std::vector<int> *mask) {
  mask->assign(static_cast<size_t>(mesh->npoints), 0);
  forFreeFaces(mesh, [&](int c, int f) {
    int face[4];
    getFaceOfCell(mesh, c, f, face);
    // Reading stops at the first negative node, so triangles stop after three.
    for (int k = 0; k < 4 && face[k] >= 0; ++k)
      if (face[k] < mesh->npoints) (*mask)[face[k]] = 1;
  });
}

void boundaryConditionFacesAsUnstructedMesh(const UnstructedMesh *mesh, UnstructedMesh *out) {
  startSurface(mesh, out);
  for (int b = 0; b < mesh->nbcs; ++b) {
    const BoundaryCondition &bc = mesh->bcs[b];
    for (int e = 0; e < bc.count; ++e) {
      const int c = bc.cells[e];
      // Face 0 marks a deleted entry; such entries, unknown cells and non-volume cells produce no
      // face.
      if (bc.faces[e] < 1 || c < 0 || c >= mesh->ncells || !isVolumeCell(mesh, c)) continue;
      int face[4];
      if (getFaceOfCell(mesh, c, bc.faces[e], face) != 0) continue;
      addFaceCell(out, face);
      out->cell_mask.push_back(bc.id);
    }
  }
}

int getBoundaryCondiotionsAsUnstructedMesh(UnstructedMesh *mesh, UnstructedMesh *out) {
  boundaryConditionFacesAsUnstructedMesh(mesh, out);
  if (unstructedMeshAppendUnstructedMesh(mesh, out, 2) < 0) return -1;
  return mesh->nbcs;
}
