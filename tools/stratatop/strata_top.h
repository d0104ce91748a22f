#pragma once
// The last point layer of a layered mesh with the layer's cells.

#include "src/mesh/mesh_records.h"
#include "tools/common/strata_layers.h"

namespace stratatop {

// Fills the empty `out` with the last point layer of `layered` (points and
// point mask) and its cells unchanged (with the cell mask).
void takeTopLayer(const UnstructedMesh *layered, const StrataLayers &layers, UnstructedMesh *out);

}  // namespace stratatop
