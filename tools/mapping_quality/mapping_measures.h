#pragma once
// Distortion of each triangle under a mapping of a triangle mesh onto
// another with the same points and cells.

#include <vector>

#include "src/mesh/mesh_records.h"

struct MappingMeasures {
  std::vector<double> areaDistortion;        // mapped area / source area
  std::vector<double> shapeConditionNumber;  // sqrt(l1 / l2) of J^T J
};

// Per cell of the two meshes (equal cell counts, triangles); a source
// triangle without a Jacobian prints "#warn can't compute J for cell #%d\n"
// and keeps both values 0.
MappingMeasures compute_mapping_measures(const UnstructedMesh *source, const UnstructedMesh *mapped);
