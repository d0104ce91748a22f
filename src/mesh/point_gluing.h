#pragma once
// Merging points that lie closer than a tolerance, with the repair of the
// cells that this degenerates.

#include "src/mesh/mesh_records.h"

// Merges points closer than eps (each point joins the lowest-numbered
// representative within eps; merging is not transitive), repairs the cells,
// deletes boundary entries that became interior and compresses the mesh.
// flags bit 0: with a point mask, only points of different marks merge.
// Returns 0.
int gluingPointsUnstructedMesh(UnstructedMesh *mesh, double eps, int flags);

// Box-search callback over mesh points: point `item` +- delta on every axis.
struct PointRegionContext {
  const double *points;
  double delta;
};
int ADT_points_region(int item, double *min, double *max, void *context);
