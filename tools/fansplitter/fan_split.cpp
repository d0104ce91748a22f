/*
 * Converts the mesh into a polyhedral complex, rebuilds its connectivity, splits it into a
 * triangle polyhedron and writes that back into the same mesh record.
 */
#include "tools/fansplitter/fan_split.h"

#include "src/mesh/polyhedron.h"
#include "src/primary_geometry/polyhedral_complex.h"
#include "src/vorlix/surface_conversions.h"

namespace fansplitter {

int splitIntoFans(UnstructedMesh *mesh) {
  PolyhedralComplex surface;
  polyhedral_complex_empty(&surface);
  if (unstructedMeshConvertToPolyhedralComplex(mesh, &surface) != 0) return 1;
  // A surface too large to build has said why.
  if (polyhedral_complex_reconstruct(&surface) != PLC_SUCCESS && surface.nfaces > 0) return 1;
  Polyhedron tris;
  polyhedron_empty(&tris);
  plc_into_tris(&surface, &tris);
  // The old mesh is freed only once the triangles exist, so the earlier returns leave it
  // untouched.
  freeUnstructedMesh(mesh);
  unstructedMeshConvertFromPolyhedron(mesh, &tris);
  polyhedral_complex_clean(&surface);
  polyhedron_clean(&tris);
  return 0;
}

}  // namespace fansplitter
