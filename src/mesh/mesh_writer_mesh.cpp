/*
 * Writes the triangles, quadrilaterals, tetrahedra, hexahedra and voxels of a mesh to a MESH file.
 * blockOf picks each cell's block, and the writer counts every block first. Then one CellBlock per
 * block streams that block's cells straight from the mesh's arrays, with no packed copy. No
 * boundary condition is passed to the writer.
 */
#include "rw_mesh/mesh_format.h"
#include "src/mesh/cell_faces.h"
#include "src/mesh/mesh_file_writers.h"
#include "src/mesh/mesh_writer_conditions.h"
#include "utils/log.h"

namespace {

// The MESH block (0 triangles, 1 quadrilaterals, 2 tetrahedra, 3 hexahedra)
// that a cell goes to, or -1 when the format cannot hold it.
int blockOf(const UnstructedMesh *mesh, int c) {
  const int type = mesh->cell_types[c];
  int block = -1;
  switch (type) {
    case CELL_TRIANGLE: block = 0; break;
    case CELL_QUAD: block = 1; break;
    case CELL_TETRA: block = 2; break;
    case CELL_VOXEL:
    case CELL_HEXAHEDRON: block = 3; break;
    default: return -1;
  }
  // A cell whose node count does not match its type is left out, as are types the format lacks.
  return mesh->cell_sizes[c] == cellTypeNodeCount(type) ? block : -1;
}

// The cells of one block, taken from the mesh's own arrays in cell order
// (voxels with their nodes in hexahedron order).
class CellBlock : public MeshElementSource {
 public:
  CellBlock(const UnstructedMesh *mesh, int block, int count) : mesh_(mesh), block_(block), count_(count) {}
  int count() const override { return count_; }
  void next(int *nodes, int *ref) override {
    while (blockOf(mesh_, cell_) != block_) ++cell_;
    const int c = cell_++;
    const int *n = mesh_->cells.data() + mesh_->cell_offsets[c];
    if (mesh_->cell_types[c] == CELL_VOXEL) {
      // Voxel nodes are reordered through _VoxelToHexahedron so that voxels can share the
      // hexahedron block.
      for (int k = 0; k < 8; ++k) nodes[k] = n[_VoxelToHexahedron[k]];
    } else {
      for (int k = 0; k < mesh_->cell_sizes[c]; ++k) nodes[k] = n[k];
    }
    *ref = mesh_->cell_mask.empty() ? 0 : mesh_->cell_mask[c];
  }

 private:
  const UnstructedMesh *mesh_;
  int block_, count_, cell_ = 0;
};

}  // namespace

int writeUnstructedMeshToMeshFile(const UnstructedMesh *mesh, const char *path) {
  int counts[4] = {0, 0, 0, 0}, missing = 0;
  for (int c = 0; c < mesh->ncells; ++c) {
    const int block = blockOf(mesh, c);
    if (block < 0)
      ++missing;
    else
      ++counts[block];
  }
  if (missing != 0) log_write("writeUnstructedMeshToMeshFile: missing some types of cells (%d counts)\n", missing);
  // Every condition face is reported as missing, since none is passed to the writer.
  reportMissingBoundaryConditionFaces("writeUnstructedMeshToMeshFile", countBoundaryConditionFaces(mesh));
  CellBlock triangles(mesh, 0, counts[0]), quads(mesh, 1, counts[1]), tetrahedra(mesh, 2, counts[2]),
      hexahedra(mesh, 3, counts[3]);
  // Listed in block order 0 to 3, matching blockOf's numbers and the counts above.
  MeshElementSource *const blocks[4] = {&triangles, &quads, &tetrahedra, &hexahedra};
  return write_format_mesh_sources(mesh->npoints, mesh->points.data(),
                                   mesh->point_mask.empty() ? nullptr : mesh->point_mask.data(), 3, blocks, path);
}
