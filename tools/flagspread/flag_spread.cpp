#include "tools/flagspread/flag_spread.h"

namespace flagspread {

int spreadCellMaskToPoints(UnstructedMesh *mesh) {
  if (mesh->cell_mask.empty()) return 1;
  if (mesh->point_mask.empty()) mesh->point_mask.assign(static_cast<size_t>(mesh->npoints), 0);
  int *mark = mesh->point_mask.data();
  // The last cell that uses a point sets its value ...
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *n = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k) mark[n[k]] = mesh->cell_mask[c];
  }
  // ... and any cell that disagrees with it clears it.
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *n = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k)
      if (mark[n[k]] != mesh->cell_mask[c]) mark[n[k]] = 0;
  }
  return 0;
}

}  // namespace flagspread
