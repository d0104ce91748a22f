#pragma once
// Connectivity builders on plain index arrays: the faces of a tetrahedron
// set, its boundary triangles, the edges of triangle and polygon sets with
// the cells on either side, point neighbourhoods in compressed rows and the
// transpose of a ragged integer matrix.
//
// Every output is a vector owned by the caller; a null output is not made.
// The builders make one record per element side (sorted point numbers, the
// element number + 1 signed by the side's direction, the side's slot), sort
// the records by their points keeping equal keys in creation order (so the
// lower-numbered element comes first), and make one entity per run.

#include <vector>

// The distinct faces of the tetrahedra (4 points each): faces 3 ints each;
// face_tetr 2 per face (first and last tetrahedron, -1 when none), and with
// it each face oriented as the outward face of its first tetrahedron;
// tetr_faces 4 per tetrahedron (face of local face k).
void tetr2faces(int ntetr, const int *tetr, int *nfaces, std::vector<int> *faces, std::vector<int> *face_tetr,
                std::vector<int> *tetr_faces);

// The faces with one tetrahedron, outward, in face order: replaces *tri.
void boundary_tri(int ntetr, const int *tetr, int *ntri, std::vector<int> *tri);

// The boundary triangles renumbered over the points they use (ascending old
// numbers): old_index and new_values per new point (point_values of the old
// point). 0; 1 with nothing written when a boundary point has no value.
int find_boundary_triangulation(int ntetr, const int *tetr, const std::vector<int> &point_values, int *npoints,
                                int *ntri, std::vector<int> *tri, std::vector<int> *old_index,
                                std::vector<int> *new_values);

// The distinct edges of the triangles: edges 2 ints each; edge_tri 2 per edge
// (first and last triangle, -1 when none), and with it each edge in the
// direction of its first triangle; tri_edges 3 per triangle (edge opposite
// vertex k). Edges with more than two triangles are reported on stderr.
void faces2edges(int ntri, const int *tri, int *nedges, std::vector<int> *edges, std::vector<int> *edge_tri,
                 std::vector<int> *tri_edges);

// Called for an edge with more than two triangles: the edge number, its two
// points, the number of triangles and the first and last of them.
using EdgeDegreeReport = void (*)(int edge, int a, int b, int count, int first, int second);
// faces2edges with the report of over-used edges left to the caller.
void faces2edges_reported(int ntri, const int *tri, int *nedges, std::vector<int> *edges, std::vector<int> *edge_tri,
                          std::vector<int> *tri_edges, EdgeDegreeReport report);

// The same over polygon cells conn[offsets[q] .. offsets[q+1]-1]; cell_edges
// has one entry per connectivity entry: offsets[q] + local side number.
void cell2edges(int ncells, const int *conn, const int *offsets, int *nedges, std::vector<int> *edges,
                std::vector<int> *edge_cells, std::vector<int> *cell_edges);

// Point-to-triangle lists: list[offsets[i] .. offsets[i+1]-1] are the
// triangles at point i (admitted by mask when given). Corners outside
// 0 .. n-1 (the -1 of two-node faces) are skipped. Returns 0.
int create_vertex_neighboring_cells(int n, const int *tri, int ntri, const int *mask, std::vector<int> *offsets,
                                    std::vector<int> *list, int *max_count);
// Point-to-point lists: the distinct points sharing a triangle with point i,
// ascending. max_count may be null. Returns 0.
int create_vertex_neighboring_vertex(int n, const int *tri, int ntri, const int *mask, std::vector<int> *offsets,
                                     std::vector<int> *list, int *max_count);
int create_vertex_neighbouring_vertex_k_level(int n, const int *tri, int ntri, const int *mask,
                                              std::vector<int> *offsets, std::vector<int> *list, int *max_count);

// Column j lists, in ascending row order, the rows holding j (row k is
// rows[k][0 .. row_lengths[k]-1]). No columns when no element exceeds 0.
// Negative elements are reported and left out. Returns 0.
int transpose_connectivity_row_matrix(int nrows, const int *row_lengths, const std::vector<int> rows[], int *ncols,
                                      std::vector<int> *col_lengths, std::vector<std::vector<int>> *cols);
