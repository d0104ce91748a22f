#pragma once
// Untangling and smoothing of a tetrahedral mesh with the boundary held fixed.

#include "src/mesh/mesh_records.h"

namespace tetramesh_optimizer {

// Moves every point that lies on no boundary face with the qi3d driver for
// exactly `iterations` iterations; boundary points stay where they are. The
// mesh must be a tetrahedral mesh. The driver's result is not examined.
void optimizeTetramesh(UnstructedMesh *mesh, int iterations, int msglev);

}  // namespace tetramesh_optimizer
