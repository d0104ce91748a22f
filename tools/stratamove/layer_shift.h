#pragma once
// Moving the points of a mesh that lie on the first point layer of a layered
// mesh to the matching points of its last layer.

#include "src/mesh/mesh_records.h"
#include "tools/common/strata_layers.h"

namespace stratamove {

// Largest absolute difference of the coordinates of p and q (maximum norm);
// not a number when a difference is not a number.
double distance_point_to_point0(const double *p, const double *q);

// For each first-layer point F of `layered` (in order) that its last-layer
// copy T leaves by more than 1e-8, every point of `mesh` not moved yet that
// lies closer than 0.01 to F is set to T. A point is moved at most once, so
// it follows the lowest-numbered such F. Returns the number of moved points.
int shiftFirstLayerPoints(const UnstructedMesh *layered, const StrataLayers &layers, UnstructedMesh *mesh);

}  // namespace stratamove
