#pragma once
// grid_gluer: a structured Tecplot grid turned into quads or voxels with its
// coincident points glued.

#include <string>

namespace grid_gluer {

// The tolerance when none is given.
inline constexpr double kDefaultEpsilon = 1e-6;

// Reads the grid, converts it, glues points closer than eps and writes the
// mesh in the format the output name selects. Returns the exit status.
int run(const std::string &fileTec, const std::string &fileOut, double eps);

}  // namespace grid_gluer
