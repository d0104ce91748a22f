#pragma once
// GAMBIT neutral files (".neu"): fixed-column text with a control header,
// nodal coordinates, cells, one element group and boundary-condition sets of
// (cell, local face) pairs, read and written through `neu_mesh_struct`.

#include <string_view>
#include <vector>

#include "rw_mesh/line_reader.h"
#include "src/mesh/mesh_records.h"

struct neu_mesh_struct {
  int npoints = 0;
  std::vector<double> points;      // dim values per point
  int dim = 3;                     // 2 or 3
  int ncells = 0;
  std::vector<int> connectivity;   // node numbers of all cells
  std::vector<int> types;          // VTK cell type per cell
  std::vector<int> sizes;          // node count per cell
  std::vector<int> offsets;        // ncells + 1 entries
  int nbcs = 0;
  std::vector<BoundaryCondition> bcs;
};

// Flags of the reader and the writer.
// Bit 0 set: node and boundary cell numbers are kept as in the file (from 1);
// clear: they are kept from 0. Bit 1 likewise for boundary face numbers.
enum {
  NEU_NODES_AS_IN_FILE = 1,
  NEU_FACES_AS_IN_FILE = 2,
};

neu_mesh_struct *neu_mesh_struct_init(neu_mesh_struct *record);
void neu_mesh_struct_free(neu_mesh_struct *record);

// 0; -1 dim not 0, 2 or 3 (0 means 3); -2 npoints not positive or no points;
// -3 out of memory.
int neu_mesh_struct_set_mesh_points(neu_mesh_struct *record, int dim, int npoints, const double *points);
// 0; -4 an array missing. Copies offsets[ncells] node numbers.
int neu_mesh_struct_set_mesh_cells(neu_mesh_struct *record, int ncells, const int *connectivity,
                                   const int *types, const int *sizes, const int *offsets);
// 0; -1 no connectivity or a type without a fixed node count.
int neu_mesh_struct_set_mesh_cells_uniform(neu_mesh_struct *record, int ncells, const int *connectivity,
                                           int type);
int neu_mesh_struct_set_mesh(neu_mesh_struct *record, int dim, int npoints, const double *points, int ncells,
                             const int *connectivity, const int *types, const int *sizes,
                             const int *offsets);
int neu_mesh_struct_set_mesh_uniform(neu_mesh_struct *record, int dim, int npoints, const double *points,
                                     int ncells, const int *connectivity, int type);
// Appends `count` sets; 0, or -1 for a negative count or out of memory.
int neu_mesh_struct_skinattach_conditions(neu_mesh_struct *record, int count, const int *identifiers,
                                          const int *entry_counts, const int *const *cells,
                                          const int *const *faces);
int neu_mesh_struct_skinattach_conditions_struct(neu_mesh_struct *record, int count,
                                                 const BoundaryCondition *bcs);

// 0, or 1 with the failure in the error state.
int write_format_neu_struct(const neu_mesh_struct *record, const char *path, int flags);
int read_format_neu_struct(neu_mesh_struct *record, const char *path, int flags);

int write_format_neu_simplified(int dim, int npoints, const double *points, int ncells, const int *connectivity,
                                const int *types, const int *sizes, const int *offsets, int nsets,
                                const int *identifiers, const int *entry_counts, const int *const *cells,
                                const int *const *faces, const char *path, int flags);
int write_format_neu_simplified_uniform(int dim, int npoints, const double *points, int ncells,
                                        const int *connectivity, int type, int nsets, const int *identifiers,
                                        const int *entry_counts, const int *const *cells,
                                        const int *const *faces, const char *path, int flags);

// Length of the next line that does not begin with '/', or -1 at the end of
// the file; every line read is counted.
int read_line_skip_comments_neu(LineReader *file, std::string_view *line, int *line_counter);

// Fills `length` bytes with zeros.
void string_empty(char *buffer, int length);
// Moves the first n characters (fewer if the string is shorter) into
// `destination`, terminated, and shifts the rest of the string to its start.
void string_cut_length(char *string, char *destination, int n);
