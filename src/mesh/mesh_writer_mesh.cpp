#include <vector>

#include "rw_mesh/mesh_format.h"
#include "src/mesh/cell_faces.h"
#include "src/mesh/mesh_file_writers.h"
#include "utils/log.h"

namespace {

// One kind of MESH element: nodes and, with a cell mask, references.
struct Kind {
  int count = 0;
  std::vector<int> nodes, refs;
};

}  // namespace

int writeUnstructedMeshToMeshFile(const UnstructedMesh *mesh, const char *path) {
  Kind tri, quad, tet, hex;
  int missing = 0;
  const bool marked = !mesh->cell_mask.empty();
  int counts[4] = {0, 0, 0, 0};
  for (int c = 0; c < mesh->ncells; ++c) {
    switch (mesh->cell_types[c]) {
      case CELL_TRIANGLE: ++counts[0]; break;
      case CELL_QUAD: ++counts[1]; break;
      case CELL_TETRA: ++counts[2]; break;
      case CELL_VOXEL:
      case CELL_HEXAHEDRON: ++counts[3]; break;
      default: break;
    }
  }
  Kind *kinds[4] = {&tri, &quad, &tet, &hex};
  static const int sizes[4] = {3, 4, 4, 8};
  for (int k = 0; k < 4; ++k) {
    kinds[k]->nodes.reserve(static_cast<size_t>(counts[k]) * sizes[k]);
    if (marked) kinds[k]->refs.reserve(static_cast<size_t>(counts[k]));
  }
  for (int c = 0; c < mesh->ncells; ++c) {
    const int type = mesh->cell_types[c];
    const int *n = mesh->cells.data() + mesh->cell_offsets[c];
    Kind *kind = nullptr;
    switch (type) {
      case CELL_TRIANGLE: kind = &tri; break;
      case CELL_QUAD: kind = &quad; break;
      case CELL_TETRA: kind = &tet; break;
      case CELL_VOXEL:
      case CELL_HEXAHEDRON: kind = &hex; break;
      default: break;
    }
    if (kind == nullptr || mesh->cell_sizes[c] != cellTypeNodeCount(type)) {
      ++missing;
      continue;
    }
    if (type == CELL_VOXEL)
      for (int k = 0; k < 8; ++k) kind->nodes.push_back(n[_VoxelToHexahedron[k]]);
    else
      kind->nodes.insert(kind->nodes.end(), n, n + mesh->cell_sizes[c]);
    if (marked) kind->refs.push_back(mesh->cell_mask[c]);
    ++kind->count;
  }
  if (missing != 0) log_write("writeUnstructedMeshToMeshFile: missing some types of cells (%d counts)\n", missing);
  auto refs = [marked](const Kind &k) { return marked ? k.refs.data() : nullptr; };
  return write_format_mesh(mesh->npoints, mesh->points.data(), mesh->point_mask.empty() ? nullptr : mesh->point_mask.data(),
                           3, tri.count, tri.nodes.data(), refs(tri), quad.count, quad.nodes.data(), refs(quad),
                           tet.count, tet.nodes.data(), refs(tet), hex.count, hex.nodes.data(), refs(hex), path);
}
