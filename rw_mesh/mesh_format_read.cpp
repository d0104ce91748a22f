// Reading MESH files.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>

#include "rw_mesh/line_reader.h"
#include "rw_mesh/mesh_format.h"
#include "rw_mesh/number_scan.h"
#include "utils/log.h"

namespace {

// Capacity reserved up front for a block before its lines are seen.
constexpr std::size_t kReserveLimit = 1 << 16;

// One element kind: its keyword, nodes per element and what was read.
struct ElementBlock {
  ElementBlock(const char *k, int n) : keyword(k), nodes(n) {}
  const char *keyword;
  int nodes;
  int count = 0;      // count of the last block (kept when a count line has no number)
  bool found = false;
  std::vector<int> conn;
  std::vector<int> refs;
};

struct MeshFileReader {
  LineReader in;
  const char *path;
  std::string_view line;

  bool next() { return mesh_read_line(&in, &line) >= 0; }

  // First run of non-white-space characters of the current line.
  std::string_view first_word() const {
    std::string_view word;
    TextScanner(line).scan_word(&word);
    return word;
  }

  int fail_end() {
    log_write("unexpected end of input .mesh file %s on line %d \n", path, in.line_number() + 1);
    return -1;
  }
  int fail_values() {
    log_write("missing values on line %d of input .mesh file %s \n", in.line_number(), path);
    return -1;
  }

  // Reads the count line of a block into *count (unchanged when the line
  // holds no number) and checks that the rest of the file can hold that many
  // lines of `values` numbers: each number takes a character and all but the
  // first one a separator or sign before it, so a line takes 2 x values
  // bytes with its line end. Sets *reserve to what may be allocated at once.
  int read_count(int *count, int values, std::size_t *reserve) {
    if (!next()) return fail_end();
    int value;
    if (TextScanner(line).scan_int(&value)) *count = value;
    std::int64_t left = in.remaining_bytes();
    std::int64_t most = left >= 0 ? (left + 1) / (2 * values) : INT64_MAX;
    if (*count < 0 || *count > most) {
      log_write("wrong count %d on line %d of input .mesh file %s \n", *count, in.line_number(), path);
      return -1;
    }
    *reserve = left >= 0 ? static_cast<std::size_t>(*count) : std::min<std::size_t>(*count, kReserveLimit);
    return 0;
  }

  int read_points(int count, std::size_t reserve, std::vector<double> *xyz, std::vector<int> *refs) {
    xyz->clear();
    refs->clear();
    xyz->reserve(3 * reserve);
    refs->reserve(reserve);
    for (int k = 0; k < count; k++) {
      if (!next()) return fail_end();
      TextScanner s(line);
      double x, y, z;
      int ref;
      if (!s.scan_double(&x) || !s.scan_double(&y) || !s.scan_double(&z) || !s.scan_int(&ref))
        return fail_values();
      xyz->insert(xyz->end(), {x, y, z});
      refs->push_back(ref);
    }
    return 0;
  }

  int read_elements(ElementBlock *b, std::size_t reserve, int npoints) {
    b->conn.clear();
    b->refs.clear();
    b->conn.reserve(b->nodes * reserve);
    b->refs.reserve(reserve);
    for (int k = 0; k < b->count; k++) {
      if (!next()) return fail_end();
      TextScanner s(line);
      for (int n = 0; n < b->nodes; n++) {
        int node;
        if (!s.scan_int(&node)) return fail_values();
        if (node < 1 || node > npoints) {
          log_write("wrong vertex number %d on line %d of input .mesh file %s \n", node,
                    in.line_number(), path);
          return -1;
        }
        b->conn.push_back(node - 1);
      }
      int ref;
      if (!s.scan_int(&ref)) return fail_values();
      b->refs.push_back(ref);
    }
    b->found = true;
    return 0;
  }
};

template <typename T>
void hand_out(std::vector<T> *out, std::vector<T> &data) {
  if (out != nullptr) *out = std::move(data);
}

}  // namespace

int mesh_read_line(LineReader *file, std::string_view *line) {
  if (!file->next_raw(line)) return -1;
  return line->size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(line->size());
}

namespace {

int readMeshFile(int *npoints, std::vector<double> *points, std::vector<int> *pointRefs,
                 int *ntri, std::vector<int> *tri, std::vector<int> *triRefs,
                 int *nquad, std::vector<int> *quads, std::vector<int> *quadRefs,
                 int *ntet, std::vector<int> *tets, std::vector<int> *tetRefs,
                 int *nhex, std::vector<int> *hexes, std::vector<int> *hexRefs,
                 const char *path) {
  MeshFileReader r;
  r.path = path;
  if (r.in.open(path) != 0) {
    log_write("error opening/reading input .mesh file %s \n", path);
    return -1;
  }
  if (!r.next()) {
    log_write("input .mesh file %s is empty \n", path);
    return -1;
  }

  // Header: everything before the Vertices keyword is passed over.
  for (;;) {
    std::string_view word = r.first_word();
    if (word.find("Vertices") != std::string_view::npos) break;
    if (word.find("End") != std::string_view::npos || !r.next()) {
      log_write("no vertices in input .mesh file %s \n", path);
      return -1;
    }
  }
  int np = 0;
  std::size_t reserve = 0;
  if (r.read_count(&np, 4, &reserve) != 0) return -1;
  std::vector<double> xyz;
  std::vector<int> prefs;
  if (r.read_points(np, reserve, &xyz, &prefs) != 0) return -1;

  // Element blocks; lines of other sections are passed over one by one.
  ElementBlock blocks[4] = {{"Triangles", 3}, {"Quadrilaterals", 4}, {"Tetrahedra", 4}, {"Hexahedra", 8}};
  while (r.next()) {
    std::string_view word = r.first_word();
    if (word.find("End") != std::string_view::npos) break;
    for (ElementBlock &b : blocks) {
      if (word.find(b.keyword) == std::string_view::npos) continue;
      if (r.read_count(&b.count, b.nodes + 1, &reserve) != 0 || r.read_elements(&b, reserve, np) != 0)
        return -1;
      break;
    }
  }

  if (npoints) *npoints = np;
  hand_out(points, xyz);
  hand_out(pointRefs, prefs);
  int *counts[4] = {ntri, nquad, ntet, nhex};
  std::vector<int> *conns[4] = {tri, quads, tets, hexes};
  std::vector<int> *refs[4] = {triRefs, quadRefs, tetRefs, hexRefs};
  for (int k = 0; k < 4; k++) {
    if (!blocks[k].found) continue;
    if (counts[k]) *counts[k] = blocks[k].count;
    hand_out(conns[k], blocks[k].conn);
    hand_out(refs[k], blocks[k].refs);
  }
  return 0;
}

}  // namespace

int read_format_mesh(int *npoints, std::vector<double> *points, std::vector<int> *pointRefs,
                     int *ntri, std::vector<int> *tri, std::vector<int> *triRefs,
                     int *nquad, std::vector<int> *quads, std::vector<int> *quadRefs,
                     int *ntet, std::vector<int> *tets, std::vector<int> *tetRefs,
                     int *nhex, std::vector<int> *hexes, std::vector<int> *hexRefs,
                     const char *path) {
  try {
    return readMeshFile(npoints, points, pointRefs, ntri, tri, triRefs, nquad, quads, quadRefs, ntet, tets, tetRefs,
                        nhex, hexes, hexRefs, path);
  } catch (const LineTooLong &e) {
    log_write("line %d of input .mesh file %s is too long \n", e.line(), path);
    return -1;
  }
}
