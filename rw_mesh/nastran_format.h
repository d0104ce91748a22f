#pragma once
// NASTRAN bulk data: GRID points, CTRIA3 triangles and CTETRA tetrahedra with
// their property numbers, in small (8-column), large (16-column, two lines)
// and free (comma-separated) fields. Every other card is ignored.

#include <string_view>
#include <vector>

class LineReader;

// Cells are point indices from 0 (GRID numbers resolved with
// NodeNumberIndex), with offsets (ncells + 1 entries, the first 0), one VTK
// type per cell (5 or 10) and one property number per cell (0 when the field
// is empty). Out-pointers may be null. 0, or 1 with the failure in the error
// state.
int read_format_nas(int *npoints, std::vector<double> *points, int *ncells, std::vector<int> *connectivity,
                    std::vector<int> *offsets, std::vector<int> *types, std::vector<int> *properties, const char *path);
// Writes the points as GRID* cards, the triangles and tetrahedra (other cell
// types skipped, their element numbers too) and ENDDATA. A null property
// array writes 0 for every cell.
int write_format_nas(int npoints, const double *points, int ncells, const int *connectivity, const int *offsets,
                     const int *types, const int *properties, const char *path);

// Makes room for cell `cell` with `nodes` nodes: the cell arrays (capacity
// *cellCapacity, offsets one longer) double when the index reaches the
// capacity; the node array doubles until offsets[cell] + nodes fit. 0.
int allocate_cell(int cell, int *cellCapacity, int *nodeCapacity, std::vector<int> *offsets, std::vector<int> *types,
                  std::vector<int> *properties, std::vector<int> *connectivity, int nodes);
// Reads the next line that is neither empty nor a '$' comment (line end
// removed), counting every line read in *lineCounter (may be null): 1, or 0
// at end of file.
int read_line_skip_comment(LineReader *file, std::string_view *line, int *lineCounter);
// Copies at most n characters of src (fewer when src ends first) into dst and
// terminates it; dst must hold n + 1 characters.
void strcpy_part(char *dst, const char *src, int n);
