#pragma once
// Structured point grids in the Tecplot ordered POINT layout (".dat",
// ".tec"): a title line, a variables line, a zone line with the counts I, J
// and K, then one line of x y z (and, with an F among the variables, an
// integer) per point, i fastest, then j, then k.

#include <string_view>
#include <vector>

#include "rw_mesh/line_reader.h"
#include "src/mesh/mesh_records.h"

// 0, or -1 after printing "error opening/reading input file %s \n". The
// grid's points become the file's I x J x K points; the outputs receive
// I - 1, J - 1 and K - 1 (-1 each after a failure, the grid then without
// points). With `values` given and an F in the variables line, values receives
// the per-point integers; otherwise it is emptied.
int read_format_dat(StructedMesh *grid, int *last_i, int *last_j, int *last_k, const char *path,
                    std::vector<int> *values);

// Length of the next line (its line end removed), or -1 at end of file.
int read_line(LineReader *file, std::string_view *line);
