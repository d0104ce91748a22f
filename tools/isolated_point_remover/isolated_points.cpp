/*
 * Finds points that no cell references and compacts them away. markUsedPoints builds a 0/1 flag
 * per point from every cell's nodes and counts the zeros. removeUnusedPoints uses those flags to
 * shift kept points and their marks down in place, then rewrites each cell's nodes through an
 * old-to-new map. run calls them in that order, prints both counts and, in count-only mode, stops
 * before anything is changed or written.
 */
#include "tools/isolated_point_remover/isolated_points.h"

#include <cstdio>

#include "src/mesh/point_to_cell.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/mesh_steps.h"
#include "tools/common/program_frame.h"
#include "utils/log.h"

namespace isolated_point_remover {

int markUsedPoints(const UnstructedMesh *mesh, std::vector<int> *used) {
  used->assign(static_cast<size_t>(mesh->npoints), 0);
  for (int c = 0; c < mesh->ncells; ++c) {
    const int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k) (*used)[nodes[k]] = 1;
  }
  int isolated = 0;
  for (int p = 0; p < mesh->npoints; ++p)
    if ((*used)[p] == 0) ++isolated;
  return isolated;
}

void removeUnusedPoints(UnstructedMesh *mesh, const std::vector<int> &used) {
  unstructedMeshFreePointToCell(mesh);  // its lists are per point
  const bool masked = !mesh->point_mask.empty();
  // Removed points keep -1; no cell names them, so the renumbering below never reads one.
  std::vector<int> newId(static_cast<size_t>(mesh->npoints), -1);
  int kept = 0;
  for (int p = 0; p < mesh->npoints; ++p) {
    if (used[p] == 0) continue;
    newId[p] = kept;
    // The copy works in place because kept never exceeds p, so each read comes from a slot not yet
    // overwritten; used {1, 0, 1} moves point 2 into slot 1.
    for (int k = 0; k < 3; ++k) mesh->points[3 * static_cast<size_t>(kept) + k] = mesh->points[3 * static_cast<size_t>(p) + k];
    if (masked) mesh->point_mask[kept] = mesh->point_mask[p];
    ++kept;
  }
  // Only the point arrays shrink; cells keep their count and layout and only their node numbers
  // change.
  mesh->npoints = kept;
  mesh->points.resize(3 * static_cast<size_t>(kept));
  if (masked) mesh->point_mask.resize(static_cast<size_t>(kept));
  for (int c = 0; c < mesh->ncells; ++c) {
    int *nodes = mesh->cells.data() + mesh->cell_offsets[c];
    for (int k = 0; k < mesh->cell_sizes[c]; ++k) nodes[k] = newId[nodes[k]];
  }
}

int run(const IsolatedPointsConfig &config) {
  const char *in = config.file_in->c_str(), *out = config.file_out->c_str();
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in) != 0) return 1;
  std::vector<int> used;
  const int isolated = markUsedPoints(&mesh, &used);
  std::printf("Count of points = %d\n", mesh.npoints);
  std::printf("Count of isolated points = %d\n", isolated);
  if (config.info) {
    freeUnstructedMesh(&mesh);
    std::puts("Finish");
    return 0;
  }
  removeUnusedPoints(&mesh, used);
  // Conditions name cells, not points: they stay valid as they are.
  if (mesh.nbcs > 0) log_write("Inverse of boundary conditions isn't supported yet. Skipped.");
  if (write_mesh_plain_step(&mesh, out) != 0) return 1;
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}

}  // namespace isolated_point_remover
