#pragma once
// The load and write steps of the programs, with their printed lines.

#include <cstdio>
#include <string>
#include <utility>

#include "src/mesh/mesh_records.h"
#include "tools/common/file_config.h"
#include "tools/common/program_frame.h"

// "reading <path>", then the load; a failed load prints the open-error line.
// 0 when loaded, 1 when not (the mesh is then unchanged).
int read_mesh_step(UnstructedMesh *mesh, const char *path);

// "writing <path>", then `write()` (0 when written); a failure prints the
// write-error line. 0 or 1.
template <class Write>
int write_step(const char *path, Write &&write) {
  announce_writing(path);
  if (std::forward<Write>(write)() == 0) return 0;
  report_write_error(path);
  return 1;
}

// The write step with the writer that the file name selects.
int write_mesh_step(UnstructedMesh *mesh, const char *path);

// The MESH writer whatever the name's suffix: 0, or 1 when the file was not
// written. An empty name is no file and fails like any unwritable name.
int write_mesh_format_file(const UnstructedMesh *mesh, const char *path);

// "writing", then the write by file name; a failure prints the write-error
// line. 0 or 1.
int write_mesh_plain_step(UnstructedMesh *mesh, const char *path);

// The opening of the programs driven by a FileConfig: `start_line`, the
// configuration, then the read step of file_in. 0 or 1.
int start_mesh_program(const char *start_line, const FileConfig &config, UnstructedMesh *mesh);

// The programs that change a mesh and write it back: the opening, `edit`
// (non-zero stops with status 1), the plain write step to file_out and
// "Finish". Returns the exit status.
template <class Edit>
int run_mesh_edit(const char *start_line, const FileConfig &config, Edit &&edit) {
  UnstructedMesh mesh;
  initUnstructedMesh(&mesh);
  if (start_mesh_program(start_line, config, &mesh) != 0) return 1;
  if (std::forward<Edit>(edit)(&mesh) != 0) return 1;
  if (write_mesh_plain_step(&mesh, config.file_out->c_str()) != 0) return 1;
  freeUnstructedMesh(&mesh);
  std::puts("Finish");
  return 0;
}

// The boundary extractors: reads `in`, builds the surface with `extract`
// (non-zero stops with status 1 after its own message), prints
// "Boundary p<points> f<cells>", writes it with `write` and prints "Finish".
// Returns the exit status.
int run_surface_extraction(const std::string &in, const std::string &out,
                           int (*extract)(UnstructedMesh *mesh, UnstructedMesh *surface),
                           int (*write)(UnstructedMesh *surface, const char *path));
