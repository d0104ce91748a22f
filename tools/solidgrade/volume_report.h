#pragma once
// The printed report of solidgrade: counts and volumes per cell type and one
// statistics block with a histogram per measure.

#include "src/mesh/mesh_records.h"
#include "tools/solidgrade/volume_qualities.h"

namespace solidgrade {

void printQualities(const UnstructedMesh *mesh, const VolumeQualities *q);

// One statistics block with `bins` equal bins; NaN values are set apart.
void printRealInfo(int count, const double *values, const char *name, int bins);

}  // namespace solidgrade
