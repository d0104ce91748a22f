/*
 * Validates a mesh in three passes chained with &&: array lengths against the counts, then each
 * cell's type, node count, place in the connectivity and point numbers, then each boundary entry's
 * cell and face. Each pass stops at the first fault, stores its message in *why through fail and
 * returns false, so the later passes never run. Those later passes index cell_types, cell_sizes,
 * cell_offsets and bcs by number without bounds tests, relying on checkArrays having shown the
 * arrays long enough.
 */
#include "src/vorlix/mesh_check.h"

#include <cstdint>

#include "src/mesh/cell_faces.h"

namespace {

// Node count a cell type admits: exact count, or -1 for "3 or more".
bool sizeFitsType(int type, int size) {
  switch (type) {
    case 1: return size == 1;   // vertex
    case 3: return size == 2;   // line
    case CELL_POLYGON: return size >= 3;
    default: {
      const int n = cellTypeNodeCount(type);
      return n >= 0 && size == n;
    }
  }
}

// Returns false so a check can report and leave in one statement.
bool fail(std::string *why, std::string text) {
  *why = std::move(text);
  return false;
}

bool checkArrays(const UnstructedMesh *m, std::string *why) {
  if (m->npoints < 0 || m->ncells < 0 || m->nbcs < 0) return fail(why, "negative count");
  if (m->points.size() < 3 * static_cast<size_t>(m->npoints)) return fail(why, "fewer coordinates than points");
  if (!m->point_mask.empty() && m->point_mask.size() < static_cast<size_t>(m->npoints))
    return fail(why, "point mask shorter than the point count");
  const size_t nc = static_cast<size_t>(m->ncells);
  // With zero cells no cell array is required, not even the closing offset.
  if (nc > 0 && (m->cell_offsets.size() < nc + 1 || m->cell_sizes.size() < nc || m->cell_types.size() < nc))
    return fail(why, "cell arrays shorter than the cell count");
  if (!m->cell_mask.empty() && m->cell_mask.size() < nc) return fail(why, "cell mask shorter than the cell count");
  if (m->bcs.size() < static_cast<size_t>(m->nbcs)) return fail(why, "fewer boundary conditions than counted");
  return true;
}

// Node counts of the types with a fixed count, looked up instead of asked
// for cell by cell (0: not a fixed-count type; sizeFitsType decides).
struct FixedSizes {
  int count[16];
  // For each type code 0 to 15, sizes 1 to 8 are tried and the fitting one is stored; the polygon
  // type is skipped because it admits every size from 3. For example, type 3 stores 2.
  FixedSizes() {
    for (int type = 0; type < 16; ++type) {
      count[type] = 0;
      for (int size = 1; size <= 8; ++size)
        if (type != CELL_POLYGON && sizeFitsType(type, size)) count[type] = size;
    }
  }
};

// Whether a cell's type admits its node count: the table first, the general
// rule for every other type.
bool sizeFits(const FixedSizes &fixed, int type, int size) {
  if (type >= 0 && type < 16 && fixed.count[type] != 0) return size == fixed.count[type];
  return sizeFitsType(type, size);
}

bool checkCells(const UnstructedMesh *m, std::string *why) {
  // Built once, on the first call.
  static const FixedSizes fixed;
  const int64_t length = static_cast<int64_t>(m->cells.size());
  // As unsigned, a negative node number wraps to a huge value, so one comparison rejects both
  // negatives and numbers past the end; checkArrays has shown npoints nonnegative.
  const unsigned npoints = static_cast<unsigned>(m->npoints);
  for (int c = 0; c < m->ncells; ++c) {
    const int type = m->cell_types[c], size = m->cell_sizes[c];
    const int64_t offset = m->cell_offsets[c];
    if (sizeFits(fixed, type, size) && offset >= 0 && offset + size <= length) {
      // One test per node for the usual cell; the faults are named below.
      const int *nodes = m->cells.data() + offset;
      bool inside = true;
      // With &= there is no early exit; any fault sends the cell to the slower checks below, which
      // name it.
      for (int k = 0; k < size; ++k) inside &= static_cast<unsigned>(nodes[k]) < npoints;
      if (inside) continue;
    }
    if (!sizeFitsType(type, size))
      return fail(why, "cell " + std::to_string(c) + " of type " + std::to_string(type) + " has " +
                           std::to_string(size) + " nodes");
    if (offset < 0 || offset + size > static_cast<int64_t>(m->cells.size()))
      return fail(why, "cell " + std::to_string(c) + " lies outside the connectivity");
    for (int k = 0; k < size; ++k) {
      const int p = m->cells[offset + k];
      if (p < 0 || p >= m->npoints)
        return fail(why, "cell " + std::to_string(c) + " names point " + std::to_string(p) + " of " +
                             std::to_string(m->npoints));
    }
  }
  return true;
}

bool checkBoundaries(const UnstructedMesh *m, std::string *why) {
  for (int b = 0; b < m->nbcs; ++b) {
    const BoundaryCondition &bc = m->bcs[b];
    if (bc.count < 0 || bc.cells.size() < static_cast<size_t>(bc.count) || bc.faces.size() < static_cast<size_t>(bc.count))
      return fail(why, "boundary condition " + std::to_string(bc.id) + " is shorter than its count");
    for (int e = 0; e < bc.count; ++e) {
      const int c = bc.cells[e], f = bc.faces[e];
      int nfaces = 0;
      if (c < 0 || c >= m->ncells)
        return fail(why, "boundary condition " + std::to_string(bc.id) + " names cell " + std::to_string(c) + " of " +
                             std::to_string(m->ncells));
      // Face numbers run from 1 to the type's face count; a type without a face table admits no
      // boundary face.
      if (cellFaceTable(m->cell_types[c], &nfaces) == nullptr || f < 1 || f > nfaces)
        return fail(why, "boundary condition " + std::to_string(bc.id) + " names face " + std::to_string(f) +
                             " of cell " + std::to_string(c));
    }
  }
  return true;
}

}  // namespace

int unstructedMeshCheck(const UnstructedMesh *mesh, std::string *why) {
  return checkArrays(mesh, why) && checkCells(mesh, why) && checkBoundaries(mesh, why) ? 0 : 1;
}
