/*
 * Writes a tetrahedral mesh and its nine per-cell measures as a VTK unstructured grid. The cells
 * are repacked into four-node connectivity and a VTK structure is built from it. Each measure is
 * then added as a named cell field, and the structure is written and freed.
 */
#include "tools/cellgrade/quality_vtk.h"

#include <vector>

#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"

namespace cellgrade {

int saveVtkWithData(const UnstructedMesh *mesh, const TetraQualities *q, const char *path) {
  if (!path) return 0;
  const int n = mesh->ncells;
  // Only the first four nodes of each cell are copied, so every cell gets size 4, type CELL_TETRA
  // and offset 4*c; offsets has n+1 entries, the last one being 4*n.
  std::vector<int> connectivity(static_cast<size_t>(n) * 4), sizes(n, 4), types(n, CELL_TETRA), offsets(n + 1);
  for (int c = 0; c < n; ++c) {
    for (int k = 0; k < 4; ++k) connectivity[static_cast<size_t>(c) * 4 + k] = mesh->cells[mesh->cell_offsets[c] + k];
    offsets[c] = 4 * c;
  }
  offsets[n] = 4 * n;
  auto vtk = rw_mesh_vtk_create_unstructured_simplified(mesh->npoints, mesh->points.data(), n, connectivity.data(),
                                                        sizes.data(), types.data(), offsets.data());
  // The per-edge lengths are left out because they have one value per distinct edge, not one per
  // cell.
  const std::pair<const std::vector<double> *, const char *> fields[] = {
      {&q->quality, "Quality"},
      {&q->volume, "Volume"},
      {&q->aspectRatio, "Aspectratio"},
      {&q->minEdgeLength, "MinEdgeLength"},
      {&q->maxEdgeLength, "MaxEdgeLength"},
      {&q->minFaceAngle, "MinFaceAngle"},
      {&q->maxFaceAngle, "MaxFaceAngle"},
      {&q->minDihedralAngle, "MinDihedralAngle"},
      {&q->maxDihedralAngle, "MaxDihedralAngle"},
  };
  for (const auto &f : fields) rw_mesh_vtk_add_function_cells(vtk.get(), n, f.first->data(), f.second);
  // Any nonzero writer status is reported as 1, after the structure has been freed.
  const int status = write_format_vtk_struct(vtk.get(), path, 0);
  rw_mesh_vtk_struct_free(vtk.get());
  return status != 0 ? 1 : 0;
}

}  // namespace cellgrade
