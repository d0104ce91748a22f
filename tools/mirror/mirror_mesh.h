#pragma once
// mirror: a mesh reflected in a plane and joined with its unreflected copy.

#include "src/mesh/mesh_records.h"
#include "tools/common/file_config.h"

// The names come first, so the shared configuration printer prints them.
struct MirrorConfig : FileConfig {
  double point[3] = {0, 0, 0};   // a point of the plane
  double normal[3] = {0, 0, 0};  // the plane normal as given (normalised before use)
};

namespace mirror {

// Half the thickness of the plane: points closer to it stay where they are.
inline constexpr double kPlaneTolerance = 1e-10;

// Reflects every point farther than the tolerance from the plane through
// `point` with the unit normal `normal`; returns the number of points left on it.
int reflectPoints(UnstructedMesh *mesh, const double point[3], const double normal[3]);

// Turns the orientation of every cell with more than one node back after the
// reflection: the node list is reversed, except for tetrahedra, hexahedra,
// wedges and pyramids, whose reversed list keeps the orientation (or is no
// valid cell) and which are inverted by their type instead. Boundary entries
// stay on the same geometric faces.
void reverseCellNodes(UnstructedMesh *mesh);

// Loads, reflects, joins, glues and writes. Returns the exit status.
int run(const MirrorConfig &config);

}  // namespace mirror
