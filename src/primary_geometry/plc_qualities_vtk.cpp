/*
 * Writes a polygon surface and its quality fields as ASCII legacy VTK.
 * polyhedral_complex_write_vtk packs the faces into connectivity, type and offset arrays, makes
 * the VTK record, and adds the fields of q through add_quality_arrays. It then adds the point
 * normals and writes the file. Each array goes out only when it holds at least one entry per face,
 * point or edge, so a partly filled PlcQualities writes only the fields it has.
 */
#include <memory>
#include <vector>

#include "rw_mesh/vtk_append.h"
#include "rw_mesh/vtk_create.h"
#include "rw_mesh/vtk_writer.h"
#include "src/primary_geometry/plc_qualities.h"

namespace {

// Holds only when the array is non-empty and at least n long, so an empty array is never written,
// even for n = 0.
bool covers(const std::vector<double> &values, int n) {
  return !values.empty() && values.size() >= static_cast<std::size_t>(n);
}

bool covers(const std::vector<int> &values, int n) {
  return !values.empty() && values.size() >= static_cast<std::size_t>(n);
}

// 1 for every marked face and every face listed on a marked edge.
std::vector<int> faces_with_edges(const PolyhedralComplex *s, const std::vector<int> &faces,
                                  const std::vector<int> &edges) {
  // The mask starts as a copy of the first nfaces face flags. Every face listed on a flagged edge
  // is then set to 1, so a face flagged on neither side still shows through a marked edge.
  std::vector<int> mask(faces.begin(), faces.begin() + s->nfaces);
  for (int e = 0; e < s->nedges; ++e)
    if (edges[e])
      for (int f : s->edge_faces[e]) mask[f] = 1;
  return mask;
}

void add_quality_arrays(rw_mesh_vtk_struct *vtk, const PolyhedralComplex *s, const PlcQualities *q) {
  const int nf = s->nfaces;
  const int np = s->npoints;
  if (covers(q->area, nf)) rw_mesh_vtk_add_function_cells(vtk, nf, q->area.data(), "Area");
  if (covers(q->min_angle, nf)) rw_mesh_vtk_add_function_cells(vtk, nf, q->min_angle.data(), "MinAngle");
  if (covers(q->max_angle, nf)) rw_mesh_vtk_add_function_cells(vtk, nf, q->max_angle.data(), "MaxAngle");
  if (covers(q->curvature, nf)) rw_mesh_vtk_add_function_cells(vtk, nf, q->curvature.data(), "Curvature");
  if (covers(q->dev_normals, np)) rw_mesh_vtk_add_function_points(vtk, np, q->dev_normals.data(), "DevNormals");
  if (covers(q->cos_dev_normals, np))
    rw_mesh_vtk_add_function_points(vtk, np, q->cos_dev_normals.data(), "CosDevNormals");
  if (q->duplicated_point_face_count > 0 && covers(q->duplicated_point_faces, nf))
    rw_mesh_vtk_add_mask_cells(vtk, nf, q->duplicated_point_faces.data(), "DuplicatedPoints");
  // faces_with_edges reads edge_faces[e] for every edge, so both edge masks need the surface's
  // edge lists.
  const bool edges_known = s->edge_faces.size() >= static_cast<std::size_t>(s->nedges);
  // A mask is written only when its edge count is positive; a positive face count alone adds
  // nothing.
  if (q->non_manifold_edge_count > 0 && covers(q->non_manifold_faces, nf) &&
      covers(q->non_manifold_edges, s->nedges) && edges_known) {
    const std::vector<int> mask = faces_with_edges(s, q->non_manifold_faces, q->non_manifold_edges);
    rw_mesh_vtk_add_mask_cells(vtk, nf, mask.data(), "NonManifold");
  }
  if (q->boundary_edge_count > 0 && covers(q->boundary_faces, nf) && covers(q->boundary_edges, s->nedges) &&
      edges_known) {
    const std::vector<int> mask = faces_with_edges(s, q->boundary_faces, q->boundary_edges);
    rw_mesh_vtk_add_mask_cells(vtk, nf, mask.data(), "Boundary");
  }
}

}  // namespace

int polyhedral_complex_write_vtk(const PolyhedralComplex *surface, const PlcQualities *q, const char *path) {
  if (path == nullptr) return 0;
  const PolyhedralComplex *s = surface;
  // A negative face count is treated as no faces.
  const int nf = s->nfaces > 0 ? s->nfaces : 0;
  std::vector<int> connectivity, types(nf), offsets(nf + 1, 0);
  for (int f = 0; f < nf; ++f) {
    const int n = s->face_sizes[f];
    connectivity.insert(connectivity.end(), s->faces[f].begin(), s->faces[f].begin() + n);
    // These are the legacy VTK cell types: 5 for a triangle, 9 for a quad, 7 for any other
    // polygon. A 5-sided face gets 7.
    types[f] = n == 3 ? 5 : (n == 4 ? 9 : 7);
    // Offsets are running sums of face sizes: sizes 3, 4 give 0, 3, 7.
    offsets[f + 1] = offsets[f] + n;
  }
  std::unique_ptr<rw_mesh_vtk_struct> vtk = rw_mesh_vtk_create_unstructured_simplified(
      s->npoints, s->points.data(), nf, connectivity.data(), s->face_sizes.data(), types.data(), offsets.data());
  // If the record cannot be made, 1 is returned before anything is written.
  if (!vtk) return 1;
  if (q != nullptr) add_quality_arrays(vtk.get(), s, q);
  // Point normals go out only with 3 values per point, and the worst normals only alongside them.
  const bool with_normals = covers(s->point_normals, 3 * s->npoints);
  if (with_normals) {
    rw_mesh_vtk_add_vectors(vtk.get(), 1, s->npoints, VTK_DOUBLE, s->point_normals.data(), "PointNormals");
    if (q != nullptr && covers(q->worst_normals, 3 * s->npoints))
      rw_mesh_vtk_add_vectors(vtk.get(), 1, s->npoints, VTK_DOUBLE, q->worst_normals.data(), "WorstNormals");
  }
  const int status = write_format_vtk_struct(vtk.get(), path, 0);
  vtk.reset();
  // Any non-zero writer status becomes 1.
  return status == 0 ? 0 : 1;
}
