/*
 * Writes the whole mesh to CGNS, with one boundary patch per condition carrying that condition's
 * id. getFaceOfCell turns each entry into nodes, which are sorted into a triangle list and a
 * quadrilateral list with their counts; masks are passed as null and flagged 0 when absent.
 */
#include <vector>

#include "rw_mesh/cgns_writer.h"
#include "src/mesh/cell_faces.h"
#include "src/mesh/mesh_file_writers.h"

int writeUnstructedMeshToCgnsFile(const UnstructedMesh *mesh, const char *path) {
  const bool pointMask = !mesh->point_mask.empty(), cellMask = !mesh->cell_mask.empty();
  const int npatches = mesh->nbcs;
  std::vector<std::vector<int>> tris(static_cast<size_t>(npatches)), quads(static_cast<size_t>(npatches));
  std::vector<int> triCounts(static_cast<size_t>(npatches), 0), quadCounts(static_cast<size_t>(npatches), 0), ids;
  std::vector<const int *> triLists, quadLists;
  for (int b = 0; b < npatches; ++b) {
    const BoundaryCondition &bc = mesh->bcs[b];
    ids.push_back(bc.id);
    for (int e = 0; e < bc.count; ++e) {
      int face[4];
      // Deleted entries and edges of surface cells have no face to write.
      if (getFaceOfCell(mesh, bc.cells[e], bc.faces[e], face) != 0 || face[2] == -1) continue;
      // face[3] of -1 marks a three-node face; otherwise all four nodes go to the quadrilateral
      // list.
      if (face[3] == -1) {
        tris[b].insert(tris[b].end(), face, face + 3);
        ++triCounts[b];
      } else {
        quads[b].insert(quads[b].end(), face, face + 4);
        ++quadCounts[b];
      }
    }
    // The pointers are taken once tris[b] and quads[b] are filled; later iterations touch only
    // other patches' vectors, so the pointers stay valid.
    triLists.push_back(tris[b].data());
    quadLists.push_back(quads[b].data());
  }
  return write_format_cgns_unstructured_simplified_with_bc(
      mesh->npoints, mesh->points.data(), pointMask ? 1 : 0, pointMask ? mesh->point_mask.data() : nullptr, 0,
      nullptr, mesh->ncells, mesh->cells.data(), mesh->cell_sizes.data(), mesh->cell_types.data(),
      mesh->cell_offsets.data(), cellMask ? 1 : 0, cellMask ? mesh->cell_mask.data() : nullptr, 0, nullptr, npatches,
      triCounts.data(), triLists.data(), quadCounts.data(), quadLists.data(), ids.data(), path, 0);
}
