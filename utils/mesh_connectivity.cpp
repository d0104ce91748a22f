/*
 * Builds face, edge and neighbourhood tables from flat index arrays of tetrahedra, triangles and
 * polygons. Each face or edge builder makes one Side record per element side and stable-sorts the
 * records by their ascending point key, so the records of one entity form a contiguous run in
 * element order. Each run becomes one entity: run_at gives its first and last element and whether
 * its point order is reversed, and every record's slot receives the entity number. boundary_tri
 * and find_boundary_triangulation build on tetr2faces, while the point-neighbour builders fill
 * compressed rows with two counting passes and prefix sums.
 */
#include "utils/mesh_connectivity.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// One side of an element: sorted points, element number + 1 signed by the
// side's direction, and the slot of the side in the per-element output.
template <int N>
struct Side {
  int p[N];
  int sign;
  int slot;
};

template <int N>
void sort_sides(std::vector<Side<N>> *sides) {
  // Lexicographic order on the sorted points, e.g. (1, 4) < (2, 3) < (2, 5).
  std::stable_sort(sides->begin(), sides->end(), [](const Side<N> &x, const Side<N> &y) {
    for (int k = 0; k < N; ++k)
      if (x.p[k] != y.p[k]) return x.p[k] < y.p[k];
    return false;
  });
}

template <int N>
bool same_key(const Side<N> &x, const Side<N> &y) {
  for (int k = 0; k < N; ++k)
    if (x.p[k] != y.p[k]) return false;
  return true;
}

// Undoes the + 1 that lets element 0 carry a sign: signs 1 and -1 both give element 0.
int element_of(int sign) { return std::abs(sign) - 1; }

// Sorts three points ascending; true when that took an odd permutation
// (equal points count as ordered).
bool sort3_odd(int v[3]) {
  bool odd = false;
  auto order = [&](int i, int j) {
    if (v[i] > v[j]) {
      std::swap(v[i], v[j]);
      odd = !odd;
    }
  };
  // Three compare-swaps sort three values, and each swap flips the parity; e.g. {3, 1, 2} swaps at
  // (0, 1) to {1, 3, 2} and at (1, 2) to {1, 2, 3}, which is two swaps, so the result is false.
  order(0, 1);
  order(1, 2);
  order(0, 1);
  return odd;
}

// The run starting at `start`: its end, its first and last element, and
// whether the entity is flagged for reversal (first record negative or a
// later record positive).
struct Run {
  std::size_t end;
  int first, second, count;
  bool flagged;
};

template <int N>
Run run_at(const std::vector<Side<N>> &sides, std::size_t start) {
  // The run opens with its first record and is flagged when that record's side runs against
  // ascending point order. The loop adds every following record with the same key, and any of
  // those that runs with ascending order flags the run too.
  Run r{start + 1, element_of(sides[start].sign), -1, 1, sides[start].sign < 0};
  while (r.end < sides.size() && same_key(sides[r.end], sides[start])) {
    if (sides[r.end].sign > 0) r.flagged = true;
    ++r.end;
  }
  r.count = static_cast<int>(r.end - start);
  // The second element comes from the last record, so in a run of three or more the middle records
  // reach the output only through their slots.
  if (r.count > 1) r.second = element_of(sides[r.end - 1].sign);
  return r;
}

// Edges from the sorted sides of faces2edges and cell2edges.
void report_degree_stderr(int edge, int a, int b, int count, int first, int second) {
  std::fprintf(stderr, "Incorrect mesh: The degree of %d-th edge (%d %d) is %d - %d %d\n", edge, a, b, count, first,
               second);
}

void edges_from_sides(std::vector<Side<2>> &sides, std::size_t nslots, int *nedges, std::vector<int> *edges,
                      std::vector<int> *edge_cells, std::vector<int> *cell_edges, EdgeDegreeReport report) {
  sort_sides(&sides);
  std::vector<int> list, cells;
  if (cell_edges) cell_edges->assign(nslots, -1);
  int count = 0;
  for (std::size_t start = 0; start < sides.size();) {
    Run r = run_at(sides, start);
    int a = sides[start].p[0], b = sides[start].p[1];
    if (r.count > 2) report(count, a, b, r.count, r.first, r.second);
    // Points are reordered only when edge_cells is requested; otherwise every edge keeps ascending
    // points. A flagged run with key (3, 7) gives edge 7, 3. The report above still sees the
    // ascending pair.
    if (edge_cells && r.flagged) std::swap(a, b);
    list.push_back(a);
    list.push_back(b);
    cells.push_back(r.first);
    cells.push_back(r.second);
    if (cell_edges)
      for (std::size_t k = start; k < r.end; ++k) (*cell_edges)[sides[k].slot] = count;
    ++count;
    start = r.end;
  }
  if (nedges) *nedges = count;
  if (edges) *edges = std::move(list);
  if (edge_cells) *edge_cells = std::move(cells);
}

Side<2> edge_side(int from, int to, int element, int slot) {
  // The sign is positive for a side running from the lower point: edge_side(7, 3, 4, s) gives
  // points {3, 7} and sign -5, and from == to gives a negative sign.
  Side<2> s{{std::min(from, to), std::max(from, to)}, from < to ? element + 1 : -(element + 1), slot};
  return s;
}

// Prefix sums of counts[0..n-1] into offsets[0..n].
void prefix_sums(const std::vector<int> &counts, std::vector<int> *offsets) {
  // offsets[i + 1] is the sum of the counts up to i, so offsets.back() is the total; counts {2, 0,
  // 3} give {0, 2, 2, 5}.
  offsets->assign(counts.size() + 1, 0);
  for (std::size_t i = 0; i < counts.size(); ++i) (*offsets)[i + 1] = (*offsets)[i] + counts[i];
}

}  // namespace

void tetr2faces(int ntetr, const int *tetr, int *nfaces, std::vector<int> *faces, std::vector<int> *face_tetr,
                std::vector<int> *tetr_faces) {
  // Row k lists the three local points other than k, so local face k is the face opposite point k,
  // and slot 4t + k stores that face.
  static const int local[4][3] = {{1, 2, 3}, {0, 3, 2}, {0, 1, 3}, {0, 2, 1}};
  std::vector<Side<3>> sides;
  sides.reserve(4 * static_cast<std::size_t>(std::max(ntetr, 0)));
  for (int t = 0; t < ntetr; ++t)
    for (int k = 0; k < 4; ++k) {
      Side<3> s;
      for (int j = 0; j < 3; ++j) s.p[j] = tetr[4 * t + local[k][j]];
      // An odd sorting permutation means the ascending triple has the opposite orientation to the
      // row, so the sign goes negative.
      s.sign = sort3_odd(s.p) ? -(t + 1) : t + 1;
      s.slot = 4 * t + k;
      sides.push_back(s);
    }
  sort_sides(&sides);
  std::vector<int> list, cells;
  if (tetr_faces) tetr_faces->assign(4 * static_cast<std::size_t>(std::max(ntetr, 0)), -1);
  int count = 0;
  for (std::size_t start = 0; start < sides.size();) {
    Run r = run_at(sides, start);
    int f[3] = {sides[start].p[0], sides[start].p[1], sides[start].p[2]};
    // Swapping two points of the triple reverses its orientation. As for edges, this is done only
    // when face_tetr is requested, and faces of any degree are accepted without a report.
    if (face_tetr && r.flagged) std::swap(f[0], f[1]);
    list.insert(list.end(), f, f + 3);
    cells.push_back(r.first);
    cells.push_back(r.second);
    if (tetr_faces)
      for (std::size_t k = start; k < r.end; ++k) (*tetr_faces)[sides[k].slot] = count;
    ++count;
    start = r.end;
  }
  if (nfaces) *nfaces = count;
  if (faces) *faces = std::move(list);
  if (face_tetr) *face_tetr = std::move(cells);
}

void boundary_tri(int ntetr, const int *tetr, int *ntri, std::vector<int> *tri) {
  int nfaces = 0;
  std::vector<int> faces, face_tetr;
  tetr2faces(ntetr, tetr, &nfaces, &faces, &face_tetr, nullptr);
  std::vector<int> boundary;
  // A second tetrahedron of -1 marks a face with a single record; face_tetr was requested, so
  // these faces keep the orientation tetr2faces gave them.
  for (int f = 0; f < nfaces; ++f)
    if (face_tetr[2 * f + 1] == -1) boundary.insert(boundary.end(), &faces[3 * f], &faces[3 * f] + 3);
  *ntri = static_cast<int>(boundary.size() / 3);
  *tri = std::move(boundary);
}

int find_boundary_triangulation(int ntetr, const int *tetr, const std::vector<int> &point_values, int *npoints,
                                int *ntri, std::vector<int> *tri, std::vector<int> *old_index,
                                std::vector<int> *new_values) {
  int count = 0;
  std::vector<int> triangles;
  boundary_tri(ntetr, tetr, &count, &triangles);
  for (int p : triangles)
    if (p < 0 || static_cast<std::size_t>(p) >= point_values.size()) return 1;
  // Points are renumbered by rank among the distinct boundary points: triangles {5, 2, 9, 2, 9, 7}
  // give used {2, 5, 7, 9}, so 2, 5, 7, 9 become 0, 1, 2, 3 and the triangles become {1, 0, 3, 0,
  // 3, 2}. renumber stays -1 for unused points, which are never looked up.
  std::vector<int> used = triangles;
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  std::vector<int> renumber(point_values.size(), -1);
  std::vector<int> values(used.size());
  for (std::size_t k = 0; k < used.size(); ++k) {
    renumber[used[k]] = static_cast<int>(k);
    values[k] = point_values[used[k]];
  }
  for (int &p : triangles) p = renumber[p];
  *npoints = static_cast<int>(used.size());
  *ntri = count;
  *tri = std::move(triangles);
  *old_index = std::move(used);
  *new_values = std::move(values);
  return 0;
}

void faces2edges(int ntri, const int *tri, int *nedges, std::vector<int> *edges, std::vector<int> *edge_tri,
                 std::vector<int> *tri_edges) {
  faces2edges_reported(ntri, tri, nedges, edges, edge_tri, tri_edges, report_degree_stderr);
}

void faces2edges_reported(int ntri, const int *tri, int *nedges, std::vector<int> *edges, std::vector<int> *edge_tri,
                          std::vector<int> *tri_edges, EdgeDegreeReport report) {
  std::vector<Side<2>> sides;
  std::size_t nslots = 3 * static_cast<std::size_t>(std::max(ntri, 0));
  sides.reserve(nslots);
  for (int k = 0; k < ntri; ++k) {
    const int *t = tri + 3 * k;
    // Each edge goes to the slot of the corner it does not touch: (t0, t1) to 3k + 2, (t1, t2) to
    // 3k and (t2, t0) to 3k + 1.
    sides.push_back(edge_side(t[0], t[1], k, 3 * k + 2));
    sides.push_back(edge_side(t[1], t[2], k, 3 * k + 0));
    sides.push_back(edge_side(t[2], t[0], k, 3 * k + 1));
  }
  edges_from_sides(sides, nslots, nedges, edges, edge_tri, tri_edges, report);
}

void cell2edges(int ncells, const int *conn, const int *offsets, int *nedges, std::vector<int> *edges,
                std::vector<int> *edge_cells, std::vector<int> *cell_edges) {
  std::vector<Side<2>> sides;
  std::size_t nslots = ncells > 0 ? static_cast<std::size_t>(std::max(offsets[ncells], 0)) : 0;
  sides.reserve(nslots);
  for (int q = 0; q < ncells; ++q) {
    const int start = offsets[q], n = offsets[q + 1] - start;
    if (n <= 0 || start < 0) continue;
    nslots = std::max(nslots, static_cast<std::size_t>(offsets[q + 1]));
    const int *c = conn + start;
    if (n == 1) {
      sides.push_back(edge_side(c[0], c[0], q, start));
      continue;
    }
    // Edge k runs from c[k] to c[k + 1] into slot (k + 2) mod n, so slot j holds the edge leaving
    // c[(j - 2) mod n]. For a triangle that is the edge opposite corner j, as in faces2edges. The
    // closing edge below lands at start + 1 because (n + 1) mod n is 1 for n >= 2.
    for (int k = 0; k + 1 < n; ++k) sides.push_back(edge_side(c[k], c[k + 1], q, start + (k + 2) % n));
    sides.push_back(edge_side(c[n - 1], c[0], q, start + 1));
  }
  edges_from_sides(sides, nslots, nedges, edges, edge_cells, cell_edges, report_degree_stderr);
}

int create_vertex_neighboring_cells(int n, const int *tri, int ntri, const int *mask, std::vector<int> *offsets,
                                    std::vector<int> *list, int *max_count) {
  auto admitted = [&](int p) { return p >= 0 && p < n && (!mask || mask[p] != 0); };
  std::vector<int> counts(std::max(n, 0), 0);
  for (int t = 0; t < 3 * ntri; ++t)
    if (admitted(tri[t])) ++counts[tri[t]];
  *max_count = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
  // Counting sort: offsets come from the counts, fill holds each row's next free position, and a
  // second pass places triangle t / 3. Rows hold ascending triangle numbers, and a triangle naming
  // a point twice appears twice; point 4 in triangles 1 and 3 gives row {1, 3}.
  prefix_sums(counts, offsets);
  list->assign(offsets->back(), 0);
  std::vector<int> fill(offsets->begin(), offsets->end() - 1);
  for (int t = 0; t < 3 * ntri; ++t)
    if (admitted(tri[t])) (*list)[fill[tri[t]]++] = t / 3;
  return 0;
}

int create_vertex_neighboring_vertex(int n, const int *tri, int ntri, const int *mask, std::vector<int> *offsets,
                                     std::vector<int> *list, int *max_count) {
  auto point = [&](int p) { return p >= 0 && p < n; };
  auto admitted = [&](int p) { return point(p) && (!mask || mask[p] != 0); };
  std::vector<int> counts(std::max(n, 0), 0);
  for (int t = 0; t < ntri; ++t)
    for (int k = 0; k < 3; ++k) {
      int p = tri[3 * t + k];
      if (!admitted(p)) continue;
      // Both other corners are counted whenever they are in range, with the mask ignored, so the
      // row can hold duplicates; the second pass writes exactly these entries.
      counts[p] += point(tri[3 * t + (k + 1) % 3]) + point(tri[3 * t + (k + 2) % 3]);
    }
  prefix_sums(counts, offsets);
  std::vector<int> all(offsets->back());
  std::vector<int> fill(offsets->begin(), offsets->end() - 1);
  for (int t = 0; t < ntri; ++t) {
    const int *c = tri + 3 * t;
    // (b, c) to a, (a, c) to b, (a, b) to c.
    const int others[3][2] = {{c[1], c[2]}, {c[0], c[2]}, {c[0], c[1]}};
    for (int k = 0; k < 3; ++k) {
      if (!admitted(c[k])) continue;
      for (int o : others[k])
        if (point(o)) all[fill[c[k]]++] = o;
    }
  }
  // Each row is sorted, deduplicated and moved left behind the earlier rows, since packed never
  // exceeds offsets[i]. Point 0 in triangles (0, 1, 2) and (0, 2, 3) gathers {1, 2, 2, 3} and
  // keeps {1, 2, 3}.
  int largest = 0, packed = 0;
  for (int i = 0; i < n; ++i) {
    auto first = all.begin() + (*offsets)[i], last = all.begin() + (*offsets)[i + 1];
    std::sort(first, last);
    last = std::unique(first, last);
    int unique = static_cast<int>(last - first);
    std::copy(first, last, all.begin() + packed);
    counts[i] = unique;
    packed += unique;
    largest = std::max(largest, unique);
  }
  all.resize(packed);
  all.shrink_to_fit();
  prefix_sums(counts, offsets);
  *list = std::move(all);
  if (max_count) *max_count = largest;
  return 0;
}

int create_vertex_neighbouring_vertex_k_level(int n, const int *tri, int ntri, const int *mask,
                                              std::vector<int> *offsets, std::vector<int> *list, int *max_count) {
  return create_vertex_neighboring_vertex(n, tri, ntri, mask, offsets, list, max_count);
}

int transpose_connectivity_row_matrix(int nrows, const int *row_lengths, const std::vector<int> rows[], int *ncols,
                                      std::vector<int> *col_lengths, std::vector<std::vector<int>> *cols) {
  auto length = [&](int r) {
    // Clamps the length into 0 .. rows[r].size(), so a negative or too large row_lengths entry
    // never reads outside the stored row.
    return static_cast<int>(std::min<std::size_t>(std::max(row_lengths[r], 0), rows[r].size()));
  };
  int largest = 0;
  for (int r = 0; r < nrows; ++r)
    for (int k = 0; k < length(r); ++k) largest = std::max(largest, rows[r][k]);
  col_lengths->clear();
  cols->clear();
  *ncols = 0;
  if (largest == 0) return 0;
  *ncols = largest + 1;
  col_lengths->assign(largest + 1, 0);
  for (int r = 0; r < nrows; ++r)
    for (int k = 0; k < length(r); ++k)
      if (rows[r][k] >= 0) ++(*col_lengths)[rows[r][k]];
  cols->resize(largest + 1);
  for (int j = 0; j <= largest; ++j) (*cols)[j].reserve((*col_lengths)[j]);
  // Rows are visited in increasing order, so each column comes out ascending, with a row listed
  // once per occurrence of j.
  for (int r = 0; r < nrows; ++r)
    for (int k = 0; k < length(r); ++k) {
      int j = rows[r][k];
      if (j < 0) {
        std::printf("Error transpose_connectivity_row_matrix in row %d elem %d \n", r, j);
        continue;
      }
      (*cols)[j].push_back(r);
    }
  return 0;
}
