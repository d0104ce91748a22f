#pragma once
// Steps shared by the readers of the VTK versions.

#include <string_view>
#include <vector>

#include "rw_mesh/line_reader.h"
#include "rw_mesh/vtk_struct.h"

// The first word of a text, or an empty view.
std::string_view vtk_first_word(std::string_view text);

// Takes the next word off the text as a count: a number from 0 to the
// largest int. False when there is no word or it is no such number.
bool vtk_next_count(std::string_view *text, int *count);

// Records the message at the line and returns 1.
int vtk_fail(int line, const char *message);

// Lines 2 and 3, the title and "ASCII" or "BINARY", then the next non-blank
// line, "DATASET <kind>".
int vtk_read_header_lines(LineReader *file, int *counter, bool *binary, std::string_view *kind);

// The rest of a POINTS line, "<count> <type>"; a non-negative `expected` is
// the count the line must give.
int vtk_read_points_line(std::string_view rest, int counter, long long expected, int *count, int *type);
// The rest of a POINTS line and its 3 x count values.
int vtk_read_points(LineReader *file, std::string_view rest, int *counter, bool binary, long long expected,
                    int *npoints, std::vector<double> *points);

// The rest of a CELL_TYPES line and the types of the grid's cells. A binary
// array that cannot be read fails with "Can't read count of cell type", or,
// when `what` is given, with the reading failure naming the array.
int vtk_read_cell_types(LineReader *file, std::string_view rest, int *counter, bool binary,
                        rw_mesh_vtk_unstructured_grid_struct *grid, const char *what = nullptr);

// Every cell's vertices within the points and its size fit for its type.
int vtk_check_cells(const rw_mesh_vtk_unstructured_grid_struct *grid, int counter);
