/*
 * Fills point_normals from the point-to-face lists through the shared mesh normal routines. Both
 * functions need the lists that polyhedral_complex_reconstruct builds; without them the routines
 * are skipped and every point gets a zero normal. The result always ends up with exactly three
 * values per point.
 */
#include <cstddef>
#include <vector>

#include "src/primary_geometry/mesh_normals.h"
#include "src/primary_geometry/polyhedral_complex.h"

namespace {

// The point-to-face lists exist for every point (the surface is built).
bool plc_has_point_faces(const PolyhedralComplex *s) {
  // A record that was only initialised has empty per-point lists, so this is false for it whenever
  // npoints > 0.
  const std::size_t np = static_cast<std::size_t>(s->npoints);
  return s->point_faces.size() >= np && s->point_face_counts.size() >= np;
}

}  // namespace

void polyhedral_complex_compute_point_normals(PolyhedralComplex *surface) {
  std::vector<double> normals;
  if (plc_has_point_faces(surface))
    compute_mesh_mean_normals(surface->points.data(), surface->npoints, surface->faces.data(),
                              surface->face_sizes.data(), surface->nfaces, surface->point_faces.data(),
                              surface->point_face_counts.data(), &normals);
  // resize pads with zeros or cuts the result to 3 × npoints, so a surface that is not built gets
  // all-zero normals.
  normals.resize(3 * static_cast<std::size_t>(surface->npoints), 0.0);
  surface->point_normals = std::move(normals);
}

double *polyhedral_complex_compute_best_point_normals(PolyhedralComplex *surface, const int *mask) {
  const std::size_t n3 = 3 * static_cast<std::size_t>(surface->npoints);
  std::vector<double> normals;
  if (plc_has_point_faces(surface))
    compute_mesh_best_normals(surface->points.data(), surface->npoints, surface->faces.data(),
                              surface->face_sizes.data(), surface->nfaces, surface->point_faces.data(),
                              surface->point_face_counts.data(), mask, &normals);
  normals.resize(n3, 0.0);
  // Masked-out points keep their old normal only when point_normals already holds three values per
  // point; after polyhedral_complex_empty it is empty and the copy is skipped.
  if (mask != nullptr && surface->point_normals.size() >= n3)
    for (int p = 0; p < surface->npoints; ++p)
      if (mask[p] == 0)
        for (int k = 0; k < 3; ++k) normals[3 * static_cast<std::size_t>(p) + k] = surface->point_normals[3 * static_cast<std::size_t>(p) + k];
  surface->point_normals = std::move(normals);
  // The pointer refers to the vector's storage, so the next assignment to point_normals (such as
  // another call) leaves it dangling.
  return surface->point_normals.data();
}
