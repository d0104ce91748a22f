#pragma once
// The neighbour of every local face of every cell, found for the whole mesh
// at once: each face goes to the bucket of its smallest node and is sorted
// there by its node set, so that the cells holding one face end up side by
// side, instead of searching the cells around each face in turn.
//
// Every answer equals that of findCellNeighborForFace on the same mesh, also
// where more than two cells hold a face (the lowest-numbered other cell, at
// its first matching local face) and where a cell holds a face twice. When
// the mesh carries point-to-cell lists that no longer match its cells, or a
// cell with faces has a node number outside the point range, the answers are
// asked of findCellNeighborForFace face by face.

#include <functional>
#include <vector>

#include "src/mesh/mesh_records.h"

// visit(cell, face, result, nbr, nbr_face) is called once for each local face
// of each cell whose type has faces, with the answer of
// findCellNeighborForFace(mesh, cell, face, ...): 1 with the neighbour and its
// local face, 0 for a free face, -1 for a cell whose size does not match its
// type (nbr and nbr_face are -1 unless the result is 1). The calls come in no
// particular order.
using FaceNeighbourVisit = std::function<void(int cell, int face, int result, int nbr, int nbr_face)>;
void visitFaceNeighbours(const UnstructedMesh *mesh, const FaceNeighbourVisit &visit);

// The answers kept for lookups by cell and face; the mesh must not change
// while the table is used. A caller that knows it will look up only a few
// faces passes their number: when it is small beside the mesh's face count,
// no table is built and each lookup searches around its face.
struct FaceNeighbours {
  const UnstructedMesh *mesh = nullptr;
  bool searchEach = false;        // answers are asked of findCellNeighborForFace
  std::vector<int> offs;          // ncells + 1: cell c's slots, one per local face
  std::vector<int> cell;          // per slot: neighbour cell, -1 free, -2 no faces
  std::vector<signed char> face;  // per slot: the neighbour's local face
};
void buildFaceNeighbours(const UnstructedMesh *mesh, FaceNeighbours *table, long long lookups = -1);

// Same result and outputs as findCellNeighborForFace(table.mesh, cell, face, ...).
int faceNeighbour(const FaceNeighbours &table, int cell, int face, int *nbr, int *nbr_face);
