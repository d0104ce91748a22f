#pragma once
// The topology report of facetaudit on a polygon surface.

#include "src/primary_geometry/plc_qualities.h"
#include "src/primary_geometry/polyhedral_complex.h"

namespace facetaudit {

// Euler characteristic, boundary and non-manifold edges and faces with one
// example each, the edge-length range and every face with a repeated point.
void print_plc_info(const PolyhedralComplex *surface, const PlcQualities *q);

}  // namespace facetaudit
