/*
 * Reads a volume mesh and a marked surface mesh, replaces the volume mesh's boundary conditions
 * with ones taken from the surface, and writes the result. run drives the steps in order. It loads
 * each file through load, which reports an unreadable path. It then calls attachSurfaceConditions
 * and finally writes the volume mesh, printing counts along the way.
 */
#include "tools/skinattach/skin_attach.h"

#include <cstdio>

#include "src/mesh/boundary_conditions.h"
#include "src/vorlix/mesh_dispatch.h"
#include "tools/common/program_frame.h"

namespace skinattach {

namespace {

int load(UnstructedMesh *mesh, const std::string &path) {
  if (unstructedMeshAppendUnstructedMeshFromFile(mesh, path.c_str()) == 0) return 0;
  report_open_error(path.c_str());
  return 1;
}

}  // namespace

int attachSurfaceConditions(UnstructedMesh *mesh, const UnstructedMesh *surface) {
  // Deleting first makes the result a replacement: conditions the volume mesh already had do not
  // survive next to the new ones.
  unstructedMeshDeleteBoundaryCondiotions(mesh);
  // A surface without cells or without marks leaves the mesh without conditions.
  unstructedMeshSetBoundaryCondiotionsFromUnstructedMesh(mesh, surface);
  // The count is read back from the mesh, so it reports what the setter actually created.
  return mesh->nbcs;
}

int run(const BoundarySurfaceConfig &config) {
  const std::string &in = *config.file_in, &boundary = *config.file_boundary, &out = *config.file_out;
  UnstructedMesh mesh, surface;
  initUnstructedMesh(&mesh);
  initUnstructedMesh(&surface);
  std::printf("reading %s\n", in.c_str());
  if (load(&mesh, in) != 0) return 1;
  std::printf("reading boundary %s\n", boundary.c_str());
  if (load(&surface, boundary) != 0) return 1;
  std::printf("Count of points %d\n", mesh.npoints);
  std::printf("Count of cells %d\n", mesh.ncells);
  const int nbcs = attachSurfaceConditions(&mesh, &surface);
  std::printf("Count of boundaries %d\n", nbcs);
  std::printf("writing into %s\n", out.c_str());
  if (unstructedMeshWriteFile(&mesh, out.c_str()) != 0) {
    report_write_error(out.c_str());
    return 1;
  }
  freeUnstructedMesh(&surface);
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}

}  // namespace skinattach
