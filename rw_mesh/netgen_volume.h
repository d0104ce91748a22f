#pragma once
// Netgen volume mesh files (".vol"): keyword sections holding surface
// elements with boundary-condition numbers, volume elements (tetrahedra,
// pyramids, wedges, hexahedra) with materials, and points; the other sections
// are skipped. Compressed files are not supported.

#include <cstdio>
#include <string_view>
#include <vector>

#include "rw_mesh/line_reader.h"

struct vol_netgen_mesh_struct {
  int dim = 3;
  int npoints = 0;
  std::vector<double> points;     // dim values per point
  int nvol = 0;
  std::vector<int> volConn;       // node numbers from 0
  std::vector<int> volTypes;      // VTK cell type (10, 12, 13, 14)
  std::vector<int> volSizes;
  std::vector<int> volOffsets;    // nvol + 1 entries
  std::vector<int> volMat;        // material per element, or empty
  int nsurf = 0;
  std::vector<int> surfBc;        // condition number per element, or empty
  std::vector<int> surfSizes;     // 3 or 4
  std::vector<int> surfOffsets;   // nsurf + 1 entries
  std::vector<int> surfConn;      // node numbers from 0
  std::vector<double> surfUV;     // two values per element, or empty
};

// The file handle of the module: the writer's open file, or the reader's
// line reader.
struct volFile {
  int compressed = 0;
  std::FILE *file = nullptr;
  LineReader *reader = nullptr;
};

vol_netgen_mesh_struct *vol_netgen_mesh_struct_init(vol_netgen_mesh_struct *record);
void vol_netgen_mesh_struct_free(vol_netgen_mesh_struct *record);

volFile *volFileInit(volFile *file);
// Closes the file if one is open; the close result, 0 when none was open.
int volFileClose(volFile *file);

// 0, or 1 with the failure in the error state. The record is reset first and
// belongs to the caller afterwards, also after a failure.
int read_format_vol_netgen_mesh_struct(vol_netgen_mesh_struct *record, const char *path);
int _read_format_vol_netgen_mesh_struct(vol_netgen_mesh_struct *record, const char *path, int compressed);
int write_format_vol_netgen_mesh_struct(const vol_netgen_mesh_struct *record, const char *path);
int _write_format_vol_netgen_mesh_struct(const vol_netgen_mesh_struct *record, const char *path, int compressed);

// Netgen turns the first face of every volume element away from the rest of
// the element; tetrahedra, pyramids and hexahedra are kept the other way round
// in memory. The position in memory of the node at each place of the file's
// list for a cell of this type, or nullptr where both orders agree (wedges).
// Each order is its own inverse, so reading and writing share it.
const int *vol_netgen_node_order(int type);

// printf-style output to the handle's file (nothing when compressed).
int write_line_vol_netgen(volFile *file, const char *format, ...) __attribute__((format(printf, 2, 3)));
// Length of the next line that is neither empty nor a comment ('#'), trimmed,
// or a negative value at the end of the file; 0 without reading when
// compressed.
int read_line_skip_comments_vol_netgen(volFile *file, std::string_view *line, int *line_counter);
