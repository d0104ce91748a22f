#pragma once
// Legacy VTK reader: versions 2 and 3 (and, with a notice, other versions
// read the same way), ASCII or BINARY, UNSTRUCTURED_GRID and STRUCTURED_GRID
// with SCALARS and FIELD data; version 5 files give their points and cells.
// Failures are recorded in the error state with the line count reached.

#include <string_view>

#include "rw_mesh/line_reader.h"
#include "rw_mesh/vtk_struct.h"

// Flags bit 0: lines of unknown blocks are skipped instead of failing.
constexpr int VTK_READ_SKIP_UNKNOWN = 1;

// Reads the file into the record, which is emptied first. 0 on success, 1 on
// failure; after a failure the record may hold what was read so far.
int read_format_vtk_struct(rw_mesh_vtk_struct *vtk, const char *path, int flags);

// The reduced reader of version 5 files (points and cells only), run on the
// file after its version line.
int read_format_vtk_struct_v5(rw_mesh_vtk_struct *vtk, LineReader *file, int *counter);

// A FIELD block whose keyword line is already read (`rest` holds the words
// after "FIELD") into a new data array of the section.
int _vtk_read_field_data(rw_mesh_vtk_struct *vtk, int section, std::string_view rest, LineReader *file,
                         int *counter, bool binary);
