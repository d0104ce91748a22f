/*
 * Fan-triangulates every face of a polyhedral complex from its first vertex into a Polyhedron,
 * which is cleared, filled and then reconstructed. Each triangle carries its face's material when
 * materials are present.
 */
#include <algorithm>
#include <vector>

#include "src/mesh/polyhedron.h"
#include "src/primary_geometry/polyhedral_complex.h"

void plc_into_tris(const PolyhedralComplex *surface, Polyhedron *tris) {
  polyhedron_clean(tris);
  // Materials are used only when there is at least one per face.
  const bool with_materials = surface->face_materials.size() >= static_cast<size_t>(surface->nfaces);
  // Sizes beyond the stored lists are not trusted.
  const int nfaces = std::min<size_t>(surface->nfaces > 0 ? surface->nfaces : 0,
                                      std::min(surface->faces.size(), surface->face_sizes.size()));
  auto face_size = [&](int f) { return static_cast<int>(std::min<size_t>(surface->face_sizes[f], surface->faces[f].size())); };
  size_t count = 0;
  for (int f = 0; f < nfaces; ++f)
    if (face_size(f) >= 3) count += static_cast<size_t>(face_size(f) - 2);
  std::vector<int> triangles;
  std::vector<int> materials;
  triangles.reserve(3 * count);
  if (with_materials) materials.reserve(count);
  for (int f = 0; f < nfaces; ++f) {
    const std::vector<int> &face = surface->faces[f];
    for (int k = 2; k < face_size(f); ++k) {
      // Triangle k - 2 of the fan: face [4, 5, 6, 7] gives (4, 5, 6) and (4, 6, 7); faces under 3
      // vertices give none.
      triangles.insert(triangles.end(), {face[0], face[k - 1], face[k]});
      if (with_materials) materials.push_back(surface->face_materials[f]);
    }
  }
  polyhedron_init(tris, surface->npoints, surface->points.data(), static_cast<int>(count), triangles.data());
  polyhedron_reconstruct(tris, nullptr);
  // Without face materials the triangles carry none either.
  if (with_materials && surface->nfaces > 0) tris->face_materials = std::move(materials);
}
