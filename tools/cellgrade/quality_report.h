#pragma once
// The printed report of cellgrade: mesh counts and one statistics block with
// a histogram per measure.

#include "src/mesh/mesh_records.h"
#include "tools/cellgrade/tetra_qualities.h"

namespace cellgrade {

void printQualities(const UnstructedMesh *mesh, const TetraQualities *q);

// One statistics block over the finite values, with `bins` bins: geometric
// bounds for mode 1, linear bounds otherwise. NaN and infinite values are
// counted apart.
void printRealInfo(int count, const double *values, const char *name, int bins, int mode);

}  // namespace cellgrade
