/*
 * Converts a mesh of volume cells into the face-based polyhedral record and provides two small
 * array helpers. The conversion checks every cell first, copies the points and the cell mask, and
 * then finds cell-to-cell neighbours through the point-to-cell lists. It emits each face only from
 * a cell whose neighbour entry for that face is lower than the cell's own number.
 */
#include "src/mesh/polyhedral_mesh.h"

#include <algorithm>
#include <cmath>

#include "rw_mesh/error_state.h"
#include "src/mesh/cell_adjacency.h"
#include "src/mesh/cell_faces.h"
#include "src/mesh/point_to_cell.h"

PolyhedralMesh *polyhedralMeshInit(PolyhedralMesh *record) {
  *record = PolyhedralMesh{};
  return record;
}

void polyhedralMeshFree(PolyhedralMesh *record) { *record = PolyhedralMesh{}; }

int convertUnstructedMeshToPolyhedralMesh(UnstructedMesh *mesh, PolyhedralMesh *out) {
  polyhedralMeshInit(out);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int t = mesh->cell_types[c];
    // Only types from CELL_TETRA to CELL_PYRAMID with the node count of their type pass; any other
    // cell returns 1 with out still empty.
    if (t < CELL_TETRA || t > CELL_PYRAMID || mesh->cell_sizes[c] != cellTypeNodeCount(t)) {
      rw_mesh_set_errorf(0, "Cell %d of type %d is not a volume cell; polyhedra need volume cells", c, t);
      return 1;
    }
  }
  out->npoints = mesh->npoints;
  out->points.assign(mesh->points.begin(), mesh->points.begin() + 3 * static_cast<size_t>(mesh->npoints));
  out->ncells = mesh->ncells;
  if (!mesh->cell_mask.empty()) {
    out->nmasks = 1;
    out->cell_masks.push_back(mesh->cell_mask);
  }

  // The neighbour search goes through the point-to-cell lists.
  const bool builtHere = mesh->p2c_lists.empty();
  // Lists built here are freed again afterwards, while lists the caller already built are reused
  // and kept.
  if (builtHere) unstructedMeshConstructPointToCell(mesh);
  std::vector<int> nbr, offs;
  unstructedMeshConstructCellToCell(mesh, &nbr, &offs);
  if (builtHere) unstructedMeshFreePointToCell(mesh);

  out->face_offsets.push_back(0);
  for (int k = 0; k < mesh->ncells; ++k)
    for (int s = 0; s < offs[k + 1] - offs[k]; ++s) {
      const int other = nbr[offs[k] + s];
      // When the neighbour is numbered k or higher, the face comes from that cell instead; e.g.
      // cells 2 and 5 sharing a face emit it once, at k = 5.
      if (other >= k) continue;
      int face[4];
      // Faces are numbered from 1 within a cell, hence s + 1; a fourth node of -1 means a
      // triangle.
      getFaceOfCell(mesh, k, s + 1, face);
      const int n = face[3] == -1 ? 3 : 4;
      out->face_nodes.insert(out->face_nodes.end(), face, face + n);
      out->face_offsets.push_back(static_cast<int>(out->face_nodes.size()));
      out->face_cells.push_back(k);
      out->face_cells.push_back(other);
    }
  out->nfaces = static_cast<int>(out->face_offsets.size()) - 1;
  return 0;
}

// e.g. {3, 1, 3, 2} becomes {1, 2, 3, -1} and 3 is returned.
int array_sort_and_uniq(int count, int *array) {
  if (count <= 0) return count;
  std::sort(array, array + count);
  const int distinct = static_cast<int>(std::unique(array, array + count) - array);
  std::fill(array + distinct, array + count, -1);
  return distinct;
}

int create_quality_mask(const double *values, int *classes, int n, int nclasses, std::vector<int> *histogram) {
  histogram->assign(static_cast<size_t>(std::max(nclasses, 0)), 0);
  for (int i = 0; i < n; ++i) {
    const double v = values[i];
    int k = 0;
    if (v > 0) {
      // Values above 0 go to class floor(v (nclasses - 1)) + 1, capped at nclasses - 1; e.g.
      // nclasses 5 and v 0.3 give floor(1.2) + 1 = 2.
      const double scaled = std::floor(v * (nclasses - 1)) + 1;
      k = scaled >= nclasses - 1 ? nclasses - 1 : static_cast<int>(scaled);
    }
    if (classes) classes[i] = k;
    if (k >= 0 && k < nclasses) ++(*histogram)[k];
  }
  return 0;
}
