/*
 * Turns what the OFF, STL, OBJ, smesh and Nastran readers return into an UnstructedMesh. Each
 * loader reads into local vectors and passes a nonzero reader result straight back. Otherwise it
 * hands the points and faces (node list plus offsets) to setPolygons, which moves the points in
 * and appends one cell per kept face, with its size, type and optional mark. STL instead builds
 * its triangle cells directly over unshared points. Every format but Nastran takes its cell types
 * from cellTypeFromNodeCount; Nastran supplies its own.
 */
#include <vector>

#include "rw_mesh/error_state.h"
#include "rw_mesh/nastran_format.h"
#include "rw_mesh/obj_format.h"
#include "rw_mesh/off_format.h"
#include "rw_mesh/smesh_format.h"
#include "rw_mesh/stl_format.h"
#include "src/vorlix/load_adapters.h"

// Three nodes give a triangle, four a quad and more a polygon; one and two nodes give types 1 and
// 3, the numbers the mesh check accepts for exactly one and two nodes.
int cellTypeFromNodeCount(int count) {
  switch (count) {
    case 0: return CELL_NONE;
    case 1: return 1;
    case 2: return 3;
    case 3: return CELL_TRIANGLE;
    case 4: return CELL_QUAD;
    default: return CELL_POLYGON;
  }
}

namespace {

// Points and polygon cells (nodes with offsets) into the mesh; cells whose
// node count is below `minimum` are dropped; the type comes from `typeOf`.
template <typename TypeOf>
void setPolygons(UnstructedMesh *mesh, int npoints, std::vector<double> &&points, int nfaces,
                 const std::vector<int> &nodes, const std::vector<int> &offsets, int minimum, TypeOf typeOf,
                 const std::vector<int> *marks) {
  // Points and offsets are replaced, but cells, sizes, types and the mask are appended to, so
  // those arrays must arrive empty.
  mesh->npoints = npoints;
  mesh->points = std::move(points);
  mesh->points.resize(3 * static_cast<size_t>(npoints));
  mesh->cell_offsets.assign(1, 0);
  for (int f = 0; f < nfaces; ++f) {
    const int size = offsets[f + 1] - offsets[f];
    // Example: OFF passes minimum 3, so a face with offsets 4 and 6 (two nodes) is dropped there,
    // while OBJ, smesh and Nastran pass 0 and keep it.
    if (size < minimum) continue;
    mesh->cells.insert(mesh->cells.end(), nodes.begin() + offsets[f], nodes.begin() + offsets[f + 1]);
    mesh->cell_offsets.push_back(static_cast<int>(mesh->cells.size()));
    mesh->cell_sizes.push_back(size);
    mesh->cell_types.push_back(typeOf(size));
    // Marks are indexed by the source face f, so a dropped face's mark is dropped with it.
    if (marks) mesh->cell_mask.push_back((*marks)[f]);
    ++mesh->ncells;
  }
}

}  // namespace

int unstructedMeshLoadFromOffFile(UnstructedMesh *mesh, const char *path) {
  int npoints = 0, ndim = 0, nfaces = 0;
  std::vector<double> points;
  std::vector<int> nodes, offsets;
  const int r = read_format_off(&npoints, &points, &ndim, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, &nfaces, &nodes, &offsets, nullptr, nullptr,
                                nullptr, nullptr, path);
  if (r != 0) return r;
  // An OFF file with no points passes whatever dimension it declares.
  if (npoints > 0 && ndim != 3) {
    // The dimension comes from the line after the header, the file's second.
    rw_mesh_set_errorf(2, "Points of dimension %d can't be read, only 3", ndim);
    return 1;
  }
  setPolygons(mesh, npoints, std::move(points), nfaces, nodes, offsets, 3, cellTypeFromNodeCount, nullptr);
  return 0;
}

int unstructedMeshLoadFromStlFile(UnstructedMesh *mesh, const char *path) {
  int nfacets = 0;
  std::vector<double> points;
  std::vector<int> solids;
  const int r = read_format_stl(&nfacets, &points, nullptr, &solids, path);
  if (r != 0) return r;
  // Each facet gets three points of its own, none shared: facet i uses points 3i to 3i+2 and
  // starts at offset 3i, so facet 2 is points 6, 7, 8 at offset 6.
  mesh->npoints = 3 * nfacets;
  mesh->points = std::move(points);
  mesh->ncells = nfacets;
  mesh->cells.resize(3 * static_cast<size_t>(nfacets));
  mesh->cell_offsets.resize(static_cast<size_t>(nfacets) + 1);
  for (int i = 0; i < 3 * nfacets; ++i) mesh->cells[i] = i;
  for (int i = 0; i <= nfacets; ++i) mesh->cell_offsets[i] = 3 * i;
  mesh->cell_sizes.assign(static_cast<size_t>(nfacets), 3);
  mesh->cell_types.assign(static_cast<size_t>(nfacets), CELL_TRIANGLE);
  if (!solids.empty()) mesh->cell_mask = std::move(solids);
  return 0;
}

int unstructedMeshLoadFromObjFile(UnstructedMesh *mesh, const char *path) {
  int npoints = 0, nfaces = 0;
  std::vector<double> points;
  std::vector<int> nodes, offsets, groups;
  const int r = read_format_obj(&npoints, &points, &nfaces, &nodes, &offsets, &groups, path);
  if (r != 0) return r;
  // Group numbers become cell marks only when there are faces and at least one group entry per
  // face.
  setPolygons(mesh, npoints, std::move(points), nfaces, nodes, offsets, 0, cellTypeFromNodeCount,
              groups.size() >= static_cast<size_t>(nfaces) && nfaces > 0 ? &groups : nullptr);
  return 0;
}

int unstructedMeshLoadFromSmeshFile(UnstructedMesh *mesh, const char *path) {
  int npoints = 0, nfacets = 0;
  std::vector<double> points;
  std::vector<int> nodes, offsets;
  const int r = read_format_smesh(&npoints, &points, &nfacets, &nodes, &offsets, path);
  if (r != 0) return r;
  setPolygons(mesh, npoints, std::move(points), nfacets, nodes, offsets, 0, cellTypeFromNodeCount, nullptr);
  return 0;
}

int unstructedMeshLoadFromNasFile(UnstructedMesh *mesh, const char *path) {
  int npoints = 0, ncells = 0;
  std::vector<double> points;
  std::vector<int> nodes, offsets, types, properties;
  const int r = read_format_nas(&npoints, &points, &ncells, &nodes, &offsets, &types, &properties, path);
  if (r != 0) return r;
  // typeOf is called once per kept cell, in face order, so this counter walks types in step with
  // the cells.
  int cell = 0;
  setPolygons(mesh, npoints, std::move(points), ncells, nodes, offsets, 0,
              [&types, &cell](int) { return types[cell++]; }, properties.empty() ? nullptr : &properties);
  return 0;
}
