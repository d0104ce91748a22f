#pragma once
// The listing of a VTK record's point and cell arrays with their ranges, and
// the threshold mask built from the array named on the command line.

#include <optional>
#include <vector>

#include "rw_mesh/vtk_struct.h"

namespace thresholdcut {

// Section of the array that built a mask.
constexpr int kPointMask = 0;
constexpr int kCellMask = 1;

// Lists the point and cell arrays (the range of every SCALARS array) and,
// for the last SCALARS array named dataName, sets *mask to one entry per
// tuple: 1 where the value satisfies the expression ("-le": value <=
// threshold, "-ge": value >= threshold; any other word or none: never).
// Returns -1 when no array bears the name; otherwise the section of the array
// that built the mask (0 points, 1 cells) or, when none built one, of the
// last array of that name. *mask stays empty when no SCALARS array matched.
int compute_mask(const rw_mesh_vtk_struct *vtk, const char *file_in, const char *file_out, const char *dataName,
                 const char *expression, double threshold, std::optional<std::vector<int>> *mask);

// For value type 11 (double): 1 when *b > *a, else 0; for any other type -1.
int vtk_data_less(const void *a, const void *b, int type);

}  // namespace thresholdcut
