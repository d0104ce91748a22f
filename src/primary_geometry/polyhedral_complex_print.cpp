/*
 * Writes a debug dump to standard output: the points, the faces and edges, then the face-to-edge,
 * face-to-face and edge-to-face lists. Each record ends with "\n\t". Each loop stops at the count
 * field or at the stored array size, whichever comes first. A record that has not been
 * reconstructed therefore prints empty adjacency sections rather than reading past its arrays.
 */
#include <cstddef>
#include <cstdio>
#include <vector>

#include "src/primary_geometry/polyhedral_complex.h"

namespace {

// Prints the first n entries of each list ("%d " each), "\n\t" behind each.
void print_lists(const std::vector<std::vector<int>> &lists, std::size_t count, const std::vector<int> *lengths) {
  for (std::size_t i = 0; i < count && i < lists.size(); ++i) {
    std::size_t n = lists[i].size();
    // The length only caps what is printed. A list of 5 with face_sizes 3 prints 3 entries, and a
    // length above the list size prints the whole list.
    if (lengths != nullptr && i < lengths->size() && static_cast<std::size_t>((*lengths)[i]) < n) n = (*lengths)[i];
    for (std::size_t k = 0; k < n; ++k) printf("%d ", lists[i][k]);
    printf("\n\t");
  }
}

}  // namespace

void print_polyhedral_complex(const PolyhedralComplex *s) {
  printf("Count of points: %d\n", s->npoints);
  printf("Points:\n\t");
  for (int p = 0; p < s->npoints && 3 * static_cast<std::size_t>(p) + 2 < s->points.size(); ++p) {
    for (int k = 0; k < 3; ++k) printf("%f ", s->points[3 * static_cast<std::size_t>(p) + k]);
    printf("\n\t");
  }
  printf("\n");
  printf("Count of faces: %d\nFaces:\n\t", s->nfaces);
  // A negative nfaces becomes 0 so that the conversion to size_t cannot wrap to a huge count.
  const std::size_t nf = s->nfaces > 0 ? static_cast<std::size_t>(s->nfaces) : 0;
  print_lists(s->faces, nf, &s->face_sizes);
  printf("\n");
  printf("Count of edges: %d\nEdges:\n\t", s->nedges);
  // The loop stops early if edges holds fewer than 2 × nedges values.
  for (int e = 0; e < s->nedges && 2 * static_cast<std::size_t>(e) + 1 < s->edges.size(); ++e) {
    printf("%d ", s->edges[2 * e]);
    printf("%d ", s->edges[2 * e + 1]);
    printf("\n\t");
  }
  printf("\n");
  printf("Face To Edge: \n\t");
  print_lists(s->face_edges, nf, &s->face_sizes);
  printf("\n");
  printf("Face To Face: \n\t");
  print_lists(s->face_neighbours, nf, &s->face_neighbour_counts);
  printf("\n");
  printf("Edge To Face: \n\t");
  print_lists(s->edge_faces, s->nedges > 0 ? static_cast<std::size_t>(s->nedges) : 0, &s->edge_face_counts);
  printf("\n");
}
