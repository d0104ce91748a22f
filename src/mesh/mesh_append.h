#pragma once
#include "src/mesh/mesh_records.h"

// Appends src's points, cells, masks and boundary conditions to dst.
// flags bit 0 shifts src's point marks, bit 1 its cell marks, past dst's
// largest mark; src's condition ids are always shifted past dst's largest
// id. src may gain a zero-filled mask. Returns dst's new nbcs, or -1 with
// both meshes unchanged, after an "error appending mesh" line, when a
// shifted mark or id would not fit an int.
int unstructedMeshAppendUnstructedMesh(UnstructedMesh *dst, UnstructedMesh *src, int flags);

// Packs the connectivity, drops deleted boundary entries (face <= 0) and
// boundary conditions left without entries. Cells all stay.
void compressUnstructedMesh(UnstructedMesh *mesh);

// End of the used connectivity: offset plus size of the last cell.
int usedConnectivityEnd(const UnstructedMesh *mesh);
