#pragma once
// The printed report of facetgrade: surface counts and one statistics block
// with a histogram per measure.

#include "src/mesh/polyhedron.h"
#include "tools/facetgrade/triangle_qualities.h"

namespace facetgrade {

void printQualities(const Polyhedron *surface, const TriangleQualities *q);

// One statistics block with `bins` equal bins (none for 0) over the finite
// values; NaN and infinite values are counted apart.
void printRealInfo(int count, const double *values, const char *name, int bins);

}  // namespace facetgrade
