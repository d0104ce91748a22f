/*
 * Implements the load and write steps of the mesh programs, each printing its progress or error
 * line and reducing the reader's or writer's result to 0 or 1. run_surface_extraction chains read,
 * extract, a count line and write on two meshes it declares itself, stopping at the first step
 * that fails.
 */
#include "tools/common/mesh_steps.h"

#include <cstdio>

#include "src/mesh/mesh_file_writers.h"
#include "src/vorlix/mesh_dispatch.h"

int read_mesh_step(UnstructedMesh *mesh, const char *path) {
  std::printf("reading %s\n", path);
  // Any non-zero loader result counts as a failure.
  if (unstructedMeshAppendUnstructedMeshFromFile(mesh, path) == 0) return 0;
  report_open_error(path);
  return 1;
}

int write_mesh_step(UnstructedMesh *mesh, const char *path) {
  return write_step(path, [&] { return unstructedMeshWriteFile(mesh, path); });
}

int write_mesh_format_file(const UnstructedMesh *mesh, const char *path) {
  // An empty name is refused before the writer is called and gives the same 1 as a failed write.
  if (path[0] == '\0') return 1;
  return writeUnstructedMeshToMeshFile(mesh, path) != 0 ? 1 : 0;
}

// Unlike write_mesh_step, this announces only "writing", without the path.
int write_mesh_plain_step(UnstructedMesh *mesh, const char *path) {
  std::puts("writing");
  if (unstructedMeshWriteFile(mesh, path) == 0) return 0;
  report_write_error(path);
  return 1;
}

int start_mesh_program(const char *start_line, const FileConfig &config, UnstructedMesh *mesh) {
  std::puts(start_line);
  print_config(&config);
  // Dereferences file_in, so the configuration must already have passed the parser's name check.
  return read_mesh_step(mesh, config.file_in->c_str());
}

int run_surface_extraction(const std::string &in, const std::string &out,
                           int (*extract)(UnstructedMesh *mesh, UnstructedMesh *surface),
                           int (*write)(UnstructedMesh *surface, const char *path)) {
  UnstructedMesh mesh, surface;
  initUnstructedMesh(&mesh);
  if (read_mesh_step(&mesh, in.c_str()) != 0) return 1;
  // The surface is initialised only after the read has succeeded.
  initUnstructedMesh(&surface);
  if (extract(&mesh, &surface) != 0) return 1;
  std::printf("Boundary p%d f%d\n", surface.npoints, surface.ncells);
  if (write(&surface, out.c_str()) != 0) {
    report_write_error(out.c_str());
    return 1;
  }
  freeUnstructedMesh(&mesh);
  freeUnstructedMesh(&surface);
  std::puts("Finish");
  return 0;
}
