/*
 * Loads the solver formats into UnstructedMesh. The .mesh reader hands back four element groups,
 * which are concatenated into one cell list in the order triangles, quads, tetrahedra, hexahedra.
 * The neu reader's record is moved in, with its points widened to three coordinates.
 */
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/mesh_format.h"
#include "rw_mesh/neu_format.h"
#include "src/vorlix/load_adapters.h"

int unstructedMeshLoadFromMeshFile(UnstructedMesh *mesh, const char *path) {
  int npoints = 0;
  int counts[4] = {0, 0, 0, 0};
  std::vector<double> points;
  std::vector<int> pointRefs, nodes[4], refs[4];
  if (read_format_mesh(&npoints, &points, &pointRefs, &counts[0], &nodes[0], &refs[0], &counts[1], &nodes[1], &refs[1],
                       &counts[2], &nodes[2], &refs[2], &counts[3], &nodes[3], &refs[3], path) != 0)
    return 1;
  // Group k gives cells of type types[k] with the fixed size sizes[k].
  static const int types[4] = {CELL_TRIANGLE, CELL_QUAD, CELL_TETRA, CELL_HEXAHEDRON};
  static const int sizes[4] = {3, 4, 4, 8};
  mesh->npoints = npoints;
  mesh->points = std::move(points);
  mesh->points.resize(3 * static_cast<size_t>(npoints));
  if (!pointRefs.empty()) mesh->point_mask = std::move(pointRefs);
  bool anyRefs = false;
  // A cell mask is built only when some non-empty group has references, and groups without
  // references then get 0.
  for (int k = 0; k < 4; ++k) anyRefs = anyRefs || (counts[k] > 0 && !refs[k].empty());
  mesh->cell_offsets.assign(1, 0);
  for (int k = 0; k < 4; ++k) {
    mesh->cells.insert(mesh->cells.end(), nodes[k].begin(), nodes[k].begin() + static_cast<size_t>(counts[k]) * sizes[k]);
    for (int e = 0; e < counts[k]; ++e) {
      // Offsets run on across groups: two triangles followed by one tetrahedron give {0, 3, 6,
      // 10}.
      mesh->cell_offsets.push_back(mesh->cell_offsets.back() + sizes[k]);
      mesh->cell_sizes.push_back(sizes[k]);
      mesh->cell_types.push_back(types[k]);
      if (anyRefs) mesh->cell_mask.push_back(refs[k].empty() ? 0 : refs[k][e]);
    }
    mesh->ncells += counts[k];
  }
  // An empty mesh keeps no offsets at all rather than a lone 0.
  if (mesh->ncells == 0) mesh->cell_offsets.clear();
  return 0;
}

int unstructedMeshLoadFromNeuFile(UnstructedMesh *mesh, const char *path) {
  neu_mesh_struct record;
  neu_mesh_struct_init(&record);
  if (read_format_neu_struct(&record, path, 2) != 0) {
    rw_mesh_print_error();
    return 1;
  }
  mesh->npoints = record.npoints;
  mesh->points.resize(3 * static_cast<size_t>(record.npoints));
  const int dim = record.dim;
  for (int p = 0; p < record.npoints; ++p)
    for (int d = 0; d < 3; ++d)
      mesh->points[3 * static_cast<size_t>(p) + d] = d < dim ? record.points[static_cast<size_t>(dim) * p + d] : 0.0;
  mesh->ncells = record.ncells;
  mesh->cells = std::move(record.connectivity);
  mesh->cell_offsets = std::move(record.offsets);
  mesh->cell_sizes = std::move(record.sizes);
  mesh->cell_types = std::move(record.types);
  mesh->nbcs = record.nbcs;
  mesh->bcs = std::move(record.bcs);
  return 0;
}
