/*
 * Moves meshes between Netgen neutral or volume records and UnstructedMesh. On loading, volume
 * cells are copied as cells. Surface elements are wrapped by faceMesh into a temporary surface
 * mesh on the same points, whose cell mask carries the boundary marks, and
 * unstructedMeshSetBoundaryCondiotionsFromUnstructedMesh turns that mesh into boundary conditions.
 * The conversion back uses addSurfaceElement to gather triangle and quad cells, and then the
 * boundary-condition faces, as surface elements. The remaining volume cells become volume
 * elements.
 */
#include <cstdio>
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/netgen_neutral.h"
#include "rw_mesh/netgen_volume.h"
#include "src/mesh/boundary_conditions.h"
#include "src/mesh/boundary_extraction.h"
#include "src/mesh/cell_faces.h"
#include "src/mesh/mesh_predicates.h"
#include "src/vorlix/load_adapters.h"

namespace {

// A surface mesh on the points of `mesh` with the given cells and marks.
UnstructedMesh faceMesh(const UnstructedMesh *mesh, const std::vector<int> &nodes, const std::vector<int> &offsets,
                        const std::vector<int> &types, const std::vector<int> &marks) {
  UnstructedMesh s;
  s.npoints = mesh->npoints;
  s.points = mesh->points;
  s.ncells = static_cast<int>(types.size());
  s.cells = nodes;
  s.cell_offsets = offsets;
  s.cell_types = types;
  // offsets must hold ncells + 1 entries, and each size is the step between neighbouring offsets:
  // {0, 3, 7} gives sizes 3 and 4.
  for (int c = 0; c < s.ncells; ++c) s.cell_sizes.push_back(offsets[c + 1] - offsets[c]);
  s.cell_mask = marks;
  return s;
}

}  // namespace

int unstructedMeshLoadFromNeutralNetgenFile(UnstructedMesh *mesh, const char *path) {
  int npoints = 0, ntets = 0, nfaces = 0;
  std::vector<double> points;
  std::vector<int> tets, materials, faces, conditions;
  if (read_format_neutral_netgen(&npoints, &points, &ntets, &tets, &materials, &nfaces, &faces, &conditions, path) != 0) {
    rw_mesh_print_error();
    return 1;
  }
  mesh->npoints = npoints;
  mesh->points = std::move(points);
  mesh->ncells = ntets;
  mesh->cells = std::move(tets);
  // The connectivity is trimmed or padded to four nodes per tetrahedron so that the fixed offsets
  // below stay within it.
  mesh->cells.resize(4 * static_cast<size_t>(ntets));
  mesh->cell_offsets.resize(static_cast<size_t>(ntets) + 1);
  // The offsets use a fixed stride of four: ntets = 2 gives {0, 4, 8}.
  for (int c = 0; c <= ntets; ++c) mesh->cell_offsets[c] = 4 * c;
  mesh->cell_sizes.assign(static_cast<size_t>(ntets), 4);
  mesh->cell_types.assign(static_cast<size_t>(ntets), CELL_TETRA);
  mesh->cell_mask.assign(static_cast<size_t>(ntets), 0);
  // Materials are taken only when there is one per tetrahedron; otherwise every mask entry stays
  // 0.
  if (materials.size() >= static_cast<size_t>(ntets))
    for (int c = 0; c < ntets; ++c) mesh->cell_mask[c] = materials[c];
  if (nfaces > 0) {
    std::vector<int> offsets, types(static_cast<size_t>(nfaces), CELL_TRIANGLE), marks(static_cast<size_t>(nfaces), 0);
    for (int f = 0; f <= nfaces; ++f) offsets.push_back(3 * f);
    if (conditions.size() >= static_cast<size_t>(nfaces))
      for (int f = 0; f < nfaces; ++f) marks[f] = conditions[f];
    // The face nodes are trimmed or padded to three per face to match the offsets 0, 3, 6 and so
    // on.
    faces.resize(3 * static_cast<size_t>(nfaces));
    const UnstructedMesh surface = faceMesh(mesh, faces, offsets, types, marks);
    unstructedMeshSetBoundaryCondiotionsFromUnstructedMesh(mesh, &surface);
  }
  return 0;
}

int unstructedMeshLoadFromVolNetgenStruct(UnstructedMesh *mesh, const vol_netgen_mesh_struct *r) {
  // This adapter initialises the mesh itself, and any failure below frees it again.
  initUnstructedMesh(mesh);
  if (r->npoints > 0) {
    // The dimension is checked only when points exist, so a record with no points passes with any
    // dim.
    if (r->dim != 3) {
      freeUnstructedMesh(mesh);
      return 1;
    }
    mesh->npoints = r->npoints;
    mesh->points.assign(r->points.begin(), r->points.begin() + 3 * static_cast<size_t>(r->npoints));
  }
  std::vector<int> surfTypes;
  for (int e = 0; e < r->nsurf; ++e) {
    const int size = r->surfSizes[e];
    // With volume cells present, only 3-node and 4-node surface elements are accepted. Without
    // volume cells, any element of three or more nodes is accepted, and only that case prints a
    // message on rejection.
    if (r->nvol != 0 ? (size != 3 && size != 4) : size < 3) {
      if (r->nvol == 0) std::printf("Unknown 2d cell type of size `%d`\n", size);
      freeUnstructedMesh(mesh);
      return 1;
    }
    surfTypes.push_back(size == 3 ? CELL_TRIANGLE : size == 4 ? CELL_QUAD : CELL_POLYGON);
  }
  std::vector<int> surfBc(static_cast<size_t>(r->nsurf), 0);
  // Boundary marks default to 0 unless the record has one per surface element.
  if (r->surfBc.size() >= static_cast<size_t>(r->nsurf))
    for (int e = 0; e < r->nsurf; ++e) surfBc[e] = r->surfBc[e];
  if (r->nvol != 0) {
    mesh->ncells = r->nvol;
    mesh->cells = r->volConn;
    mesh->cell_offsets = r->volOffsets;
    mesh->cell_sizes = r->volSizes;
    mesh->cell_types = r->volTypes;
    // Without materials, the cell mask is not assigned.
    if (!r->volMat.empty()) mesh->cell_mask = r->volMat;
    if (r->nsurf > 0) {
      // Surface elements become boundary conditions of the volume cells, not cells of their own.
      const UnstructedMesh surface = faceMesh(mesh, r->surfConn, r->surfOffsets, surfTypes, surfBc);
      unstructedMeshSetBoundaryCondiotionsFromUnstructedMesh(mesh, &surface);
    }
  } else if (r->nsurf > 0) {
    mesh->ncells = r->nsurf;
    mesh->cell_offsets.assign(1, 0);
    // Cells are rebuilt contiguously from each element's offset and size, so the record's offsets
    // need not be packed. For example, sizes 3 and 4 give offsets {0, 3, 7}.
    for (int e = 0; e < r->nsurf; ++e) {
      const int size = r->surfSizes[e];
      mesh->cells.insert(mesh->cells.end(), r->surfConn.begin() + r->surfOffsets[e],
                         r->surfConn.begin() + r->surfOffsets[e] + size);
      mesh->cell_offsets.push_back(static_cast<int>(mesh->cells.size()));
      mesh->cell_sizes.push_back(size);
    }
    mesh->cell_types = surfTypes;
    // In a surface-only mesh, the boundary marks become the cell mask.
    mesh->cell_mask = surfBc;
  }
  return 0;
}

int unstructedMeshLoadFromVolNetgenFile(UnstructedMesh *mesh, const char *path) {
  vol_netgen_mesh_struct record;
  const int r = read_format_vol_netgen_mesh_struct(&record, path);
  // On a reader failure, the mesh is left untouched and the reader's code is returned.
  if (r != 0) {
    rw_mesh_print_error();
    return r;
  }
  return unstructedMeshLoadFromVolNetgenStruct(mesh, &record);
}

namespace {

void addSurfaceElement(vol_netgen_mesh_struct *r, const int *nodes, int size, int bc) {
  // The first element adds the leading 0 offset. Each element then appends one offset, its size,
  // its mark and two zero parameters.
  if (r->surfOffsets.empty()) r->surfOffsets.push_back(0);
  r->surfConn.insert(r->surfConn.end(), nodes, nodes + size);
  r->surfOffsets.push_back(static_cast<int>(r->surfConn.size()));
  r->surfSizes.push_back(size);
  r->surfBc.push_back(bc);
  r->surfUV.insert(r->surfUV.end(), {0.0, 0.0});
  ++r->nsurf;
}

}  // namespace

int unstructedMeshConvertToVolNetgenStruct(const UnstructedMesh *mesh, vol_netgen_mesh_struct *r) {
  vol_netgen_mesh_struct_init(r);
  r->dim = 3;
  r->npoints = mesh->npoints;
  r->points.assign(mesh->points.begin(), mesh->points.begin() + 3 * static_cast<size_t>(mesh->npoints));
  // Without a cell mask, surface cells get mark 1 and volume cells get no material entry.
  const bool marked = !mesh->cell_mask.empty();
  const bool surfaceOnly = unstructedMeshIsTriangleAndQuad(mesh) != 0;
  for (int c = 0; c < mesh->ncells; ++c) {
    const int type = mesh->cell_types[c], size = mesh->cell_sizes[c];
    const int *n = mesh->cells.data() + mesh->cell_offsets[c];
    if (type == CELL_TRIANGLE || type == CELL_QUAD) {
      // Surface cells are surface elements, also beside volume cells.
      addSurfaceElement(r, n, size, marked ? mesh->cell_mask[c] : 1);
    } else if (!surfaceOnly && type >= CELL_TETRA && type <= CELL_PYRAMID) {
      // Types from CELL_TETRA to CELL_PYRAMID in enum order count as volume cells. Any other type
      // is dropped, as are all volume types when unstructedMeshIsTriangleAndQuad reports non-zero.
      if (r->volOffsets.empty()) r->volOffsets.push_back(0);
      const bool voxel = type == CELL_VOXEL && size == 8;
      if (voxel) {
        // The file knows eight-node cells as hexahedra only.
        for (int k = 0; k < 8; ++k) r->volConn.push_back(n[_VoxelToHexahedron[k]]);
      } else {
        r->volConn.insert(r->volConn.end(), n, n + size);
      }
      r->volOffsets.push_back(static_cast<int>(r->volConn.size()));
      r->volSizes.push_back(size);
      // A reordered voxel is stored as a hexahedron, and its size stays 8.
      r->volTypes.push_back(voxel ? CELL_HEXAHEDRON : type);
      if (marked) r->volMat.push_back(mesh->cell_mask[c]);
      ++r->nvol;
    }
  }
  // Boundary-condition faces are appended after the surface elements taken from cells, and only
  // when volume cells were written.
  if (r->nvol > 0 && mesh->nbcs > 0) {
    UnstructedMesh faces;
    boundaryConditionFacesAsUnstructedMesh(mesh, &faces);
    for (int c = 0; c < faces.ncells; ++c)
      addSurfaceElement(r, faces.cells.data() + faces.cell_offsets[c], faces.cell_sizes[c], faces.cell_mask[c]);
  }
  return 0;
}

int writeUnstructedMeshToVolNetgenFile(const UnstructedMesh *mesh, const char *path, int flag) {
  // A non-zero flag is rejected with 1 before anything is written.
  if (flag != 0) return 1;
  vol_netgen_mesh_struct record;
  unstructedMeshConvertToVolNetgenStruct(mesh, &record);
  // The conversion's return value is ignored because it always returns 0.
  return write_format_vol_netgen_mesh_struct(&record, path);
}
