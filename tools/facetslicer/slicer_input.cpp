/*
 * Turns a polyhedral complex's per-face vectors into concatenated arrays: face vertices and face
 * edges back to back with shared offsets, one selection flag per face, and exactly two face slots
 * per edge. face_material supplies the material that decides the flag here and in the labelling
 * code.
 */
#include "tools/facetslicer/slicer_input.h"

#include "utils/log.h"

namespace facetslicer {

int face_material(const PolyhedralComplex *surface, int face) {
  // An empty material list counts every face as material 0, so material 0 then selects all faces.
  return surface->face_materials.empty() ? 0 : surface->face_materials[face];
}

FlatSurface flatten_surface(const PolyhedralComplex *surface, int material) {
  FlatSurface flat;
  std::size_t total = 0;
  for (int f = 0; f < surface->nfaces; ++f) total += surface->faces[f].size();
  flat.faces.reserve(total);
  flat.face_edges.reserve(total);
  flat.offsets.reserve(surface->nfaces + 1);
  flat.offsets.push_back(0);
  flat.flags.reserve(surface->nfaces);
  for (int f = 0; f < surface->nfaces; ++f) {
    const std::vector<int> &face = surface->faces[f];
    flat.faces.insert(flat.faces.end(), face.begin(), face.end());
    flat.face_edges.insert(flat.face_edges.end(), surface->face_edges[f].begin(), surface->face_edges[f].end());
    flat.offsets.push_back(static_cast<int>(flat.faces.size()));
    flat.flags.push_back(material >= 0 && face_material(surface, f) != material ? 0 : 1);
  }
  // Two slots per edge, with -1 filling a missing face: an edge of one face gives (f, -1) and an
  // edge of none gives (-1, -1).
  flat.edge_faces.reserve(2 * static_cast<std::size_t>(surface->nedges));
  for (int e = 0; e < surface->nedges; ++e) {
    const std::vector<int> &faces = surface->edge_faces[e];
    if (faces.size() > 2) log_write("Non-manifold edges found\n");
    flat.edge_faces.push_back(faces.empty() ? -1 : faces[0]);
    flat.edge_faces.push_back(faces.size() > 1 ? faces[1] : -1);
  }
  return flat;
}

}  // namespace facetslicer
