#include "src/mesh/cell_boundary.h"

#include "src/mesh/cell_faces.h"

void CellBoundaryEntries::build() {
  built_ = true;
  if (mesh_->nbcs <= 0) return;  // no entries: every cell's list is empty
  const int ncells = mesh_->ncells > 0 ? mesh_->ncells : 0;
  start_.assign(static_cast<size_t>(ncells) + 1, 0);
  auto named = [&](int c) { return c >= 0 && c < ncells; };
  // Counting sort by cell: entries keep condition order, then entry order.
  for (int b = 0; b < mesh_->nbcs; ++b) {
    const BoundaryCondition &bc = mesh_->bcs[b];
    for (int e = 0; e < bc.count; ++e)
      if (named(bc.cells[e])) ++start_[bc.cells[e] + 1];
  }
  for (int c = 0; c < ncells; ++c) start_[c + 1] += start_[c];
  refs_.resize(static_cast<size_t>(start_[ncells]));
  // Each start serves as its cell's fill position and ends where the next
  // cell starts; moved back up by one place afterwards.
  for (int b = 0; b < mesh_->nbcs; ++b) {
    const BoundaryCondition &bc = mesh_->bcs[b];
    for (int e = 0; e < bc.count; ++e)
      if (named(bc.cells[e])) refs_[start_[bc.cells[e]]++] = {b, e};
  }
  for (int c = ncells; c > 0; --c) start_[c] = start_[c - 1];
  start_[0] = 0;
}

namespace {

// Calls fn(entry's condition, entry) for every entry naming `cell`: through
// the index when there is one, else by a scan of all entries.
template <typename Fn>
void forEachEntryOf(UnstructedMesh *mesh, int cell, CellBoundaryEntries *entries, Fn fn) {
  if (entries != nullptr) {
    entries->forEach(cell, [&](int b, int e) { fn(mesh->bcs[b], e); });
    return;
  }
  for (int b = 0; b < mesh->nbcs; ++b) {
    BoundaryCondition &bc = mesh->bcs[b];
    for (int e = 0; e < bc.count; ++e)
      if (bc.cells[e] == cell) fn(bc, e);
  }
}

}  // namespace

void clearCellBoundaryEntries(UnstructedMesh *mesh, int cell, CellBoundaryEntries *entries) {
  forEachEntryOf(mesh, cell, entries, [](BoundaryCondition &bc, int e) { bc.faces[e] = 0; });
}

namespace {

bool isVolumeType(int type) { return type >= CELL_TETRA && type <= CELL_PYRAMID; }

// The nodes of an old face with cyclically repeated nodes dropped; the count
// of distinct nodes left, or 0 when a node still repeats.
int collapsedFace(const int *oldNodes, const int local[4], int out[4]) {
  int raw[4], n = 0;
  for (int k = 0; k < 4 && local[k] >= 0; ++k) raw[n++] = oldNodes[local[k]];
  int m = 0;
  for (int k = 0; k < 4; ++k) out[k] = -1;
  for (int k = 0; k < n; ++k)
    if (raw[k] != raw[(k + n - 1) % n]) out[m++] = raw[k];
  for (int a = 0; a < m; ++a)
    for (int b = a + 1; b < m; ++b)
      if (out[a] == out[b]) return 0;
  return m;
}

int newFaceNumber(const UnstructedMesh *mesh, int cell, int oldType, const int *oldNodes, int oldFace) {
  int nOld = 0;
  const int(*table)[4] = cellFaceTable(oldType, &nOld);
  int face[4];
  const int distinct = collapsedFace(oldNodes, table[oldFace - 1], face);
  if (distinct < (isVolumeType(oldType) ? 3 : 2)) return 0;
  int nNew = 0;
  if (cellFaceTable(mesh->cell_types[cell], &nNew) == nullptr) return 0;
  for (int f = 1; f <= nNew; ++f) {
    int nodes[4];
    if (getFaceOfCell(mesh, cell, f, nodes) == 0 && _cmp_2faces(face, nodes) != 0) return f;
  }
  return 0;
}

}  // namespace

void remapCellBoundaryEntries(UnstructedMesh *mesh, int cell, int oldType, const int *oldNodes, int oldSize,
                              CellBoundaryEntries *entries) {
  int nOld = 0;
  if (cellFaceTable(oldType, &nOld) == nullptr || oldSize != cellTypeNodeCount(oldType)) {
    clearCellBoundaryEntries(mesh, cell, entries);
    return;
  }
  forEachEntryOf(mesh, cell, entries, [&](BoundaryCondition &bc, int e) {
    if (bc.faces[e] < 1 || bc.faces[e] > nOld) return;
    bc.faces[e] = newFaceNumber(mesh, cell, oldType, oldNodes, bc.faces[e]);
  });
}
