#pragma once
// Cell marks spread to the points of the cells.

#include "src/mesh/mesh_records.h"

namespace flagspread {

// Gives every point the mark of its cells when they all agree and 0 when they
// do not; points of no cell keep their mark (a missing point mask is created
// with zeros). 1 without change when the mesh has no cell mask, else 0.
int spreadCellMaskToPoints(UnstructedMesh *mesh);

}  // namespace flagspread
