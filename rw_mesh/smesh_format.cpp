/*
 * Reads and writes the node and facet lists of a .smesh file. Reading is a small state machine:
 * readLines pulls trimmed lines, skips blank and '#' lines, and hands each line to the reader for
 * the current SmeshPart. Each reader stores into the one SmeshData and moves the part on once its
 * count is reached. Facet corners are turned from the file's node numbers into node positions
 * through a NodeNumberIndex over the numbers vector, which readNode fills. Writing produces the
 * same layout, with nodes numbered from 0 and every attribute and marker count set to 0.
 */
#include "rw_mesh/smesh_format.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/input_bounds.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/node_numbers.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/string_ops.h"
#include "rw_mesh/text_writer.h"

namespace {

// Parts follow this order: NodeCount, Nodes (skipped when the count is 0), FacetCount, Facets
// (skipped when 0), Done; lines met in Done are ignored.
enum class SmeshPart { NodeCount, Nodes, FacetCount, Facets, Done };

struct SmeshData {
  LineReader *in = nullptr;
  SmeshPart part = SmeshPart::NodeCount;
  int npoints = 0, nfacets = 0;
  std::vector<double> points;
  std::vector<int> numbers;  // node number of each node line
  std::vector<int> nodes;
  // Empty until the facet count is read, then starts at 0, and each facet appends the running size
  // of nodes, so facet f uses nodes[offsets[f], offsets[f + 1]); facets of 3 and 4 corners give 0,
  // 3, 7.
  std::vector<int> offsets;
  int facetsRead = 0;
};

// "%d %d ..." of a line: how many of `count` integers it starts with.
int scanInts(std::string_view line, int *values, int count) {
  TextScanner scan(line);
  int n = 0;
  while (n < count && scan.scan_int(&values[n])) ++n;
  return n;
}

// Only the first four integers are read: node count, dimension (must be 3), then two values that
// are not checked.
bool readNodeCount(std::string_view line, int number, SmeshData *d) {
  int c[4];
  if (scanInts(line, c, 4) != 4) {
    rw_mesh_set_error(number, "Error reading nodes counts");
    return false;
  }
  if (c[1] != 3) {
    rw_mesh_set_error(number, "Error reading nodes counts. Dimention must be 3");
    return false;
  }
  if (c[0] < 0) {
    rw_mesh_set_error(number, "Error reading nodes counts");
    return false;
  }
  d->npoints = c[0];
  if (d->npoints > 0) {
    // The room from reserve_bound is only a capacity hint; readNode's push_back still grows the
    // vectors past it when more nodes arrive.
    std::size_t room = static_cast<std::size_t>(reserve_bound(d->in, d->npoints, 8));
    d->points.reserve(3 * room);
    d->numbers.reserve(room);
    d->part = SmeshPart::Nodes;
  } else {
    d->part = SmeshPart::FacetCount;
  }
  return true;
}

// A node line is a number and three coordinates; any further columns are not read, and duplicate
// numbers are not checked here.
bool readNode(std::string_view line, int number, SmeshData *d) {
  int id = 0;
  double xyz[3];
  TextScanner scan(line);
  if (!scan.scan_int(&id) || !scan.scan_double(&xyz[0]) || !scan.scan_double(&xyz[1]) || !scan.scan_double(&xyz[2])) {
    rw_mesh_set_error(number, "Error reading node");
    return false;
  }
  d->numbers.push_back(id);
  d->points.insert(d->points.end(), xyz, xyz + 3);
  // The switch happens on the npoints-th node line, so any further node line is read as the facet
  // count line.
  if (static_cast<int>(d->numbers.size()) == d->npoints) d->part = SmeshPart::FacetCount;
  return true;
}

bool readFacetCount(std::string_view line, int number, SmeshData *d) {
  int c[2];
  if (scanInts(line, c, 2) != 2 || c[0] < 0) {
    rw_mesh_set_error(number, "Error reading facet counts");
    return false;
  }
  d->nfacets = c[0];
  if (d->nfacets > 0) {
    std::size_t room = static_cast<std::size_t>(reserve_bound(d->in, d->nfacets, 2));
    d->offsets.reserve(room + 1);
    d->nodes.reserve(3 * room);
    d->offsets.push_back(0);
    d->part = SmeshPart::Facets;
  } else {
    d->part = SmeshPart::Done;
  }
  return true;
}

// The corner count is checked against the words left on the line before anything is stored, so "3
// 1 2" fails at once; the INT_MAX check keeps the int offsets from overflowing.
bool readFacet(std::string_view line, int number, NodeNumberIndex *index, SmeshData *d) {
  int corners = 0;
  WordCursor words(line);
  if (!words.next_int(&corners) || corners < 0 || corners > string_count_of_words(words.rest) ||
      d->nodes.size() + corners > static_cast<std::size_t>(INT_MAX)) {
    rw_mesh_set_error(number, "Error reading face");
    return false;
  }
  for (int k = 0; k < corners; ++k) {
    int id = 0;
    if (!words.next_int(&id)) {
      rw_mesh_set_error(number, "Error reading face");
      return false;
    }
    int node = index->resolve(id);
    // A position outside [0, npoints) is reported with the file's own number, not the position.
    if (node < 0 || node >= d->npoints) {
      rw_mesh_set_errorf(number, "Error reading face. Unknown node number %d", id);
      return false;
    }
    d->nodes.push_back(node);
  }
  d->offsets.push_back(static_cast<int>(d->nodes.size()));
  if (++d->facetsRead == d->nfacets) d->part = SmeshPart::Done;
  return true;
}

bool readLines(SmeshData *d) {
  std::string_view line;
  // Built once, before any node line has been read.
  NodeNumberIndex index(d->numbers);
  while (read_line_trim(d->in, &line) >= 0) {
    const int number = d->in->line_number();
    // Blank and comment lines are skipped in every part, so counts and records may be separated by
    // them.
    if (line.empty() || line[0] == '#') continue;
    bool ok = true;
    switch (d->part) {
      case SmeshPart::NodeCount:
        ok = readNodeCount(line, number, d);
        break;
      case SmeshPart::Nodes:
        ok = readNode(line, number, d);
        break;
      case SmeshPart::FacetCount:
        ok = readFacetCount(line, number, d);
        break;
      case SmeshPart::Facets:
        ok = readFacet(line, number, &index, d);
        break;
      case SmeshPart::Done:
        break;
    }
    if (!ok) return false;
  }
  // Announced nodes or facets that the file does not hold.
  if (d->part == SmeshPart::Nodes || d->part == SmeshPart::Facets) {
    // Reported on the line after the last one read.
    rw_mesh_set_error(d->in->line_number() + 1, "Unexpected end of file");
    return false;
  }
  return true;
}

}  // namespace

int read_format_smesh(int *npoints, std::vector<double> *points, int *nfacets, std::vector<int> *facetNodes,
                      std::vector<int> *facetOffsets, const char *path) {
  LineReader in;
  if (format_open_reader(&in, path) != 0) return 1;
  SmeshData d;
  d.in = &in;
  // The outputs are assigned only after a successful read, so on failure every out-pointer is left
  // as it was.
  if (format_read_guarded(1, [&] { return readLines(&d) ? 0 : 1; }) != 0) return 1;
  if (npoints) *npoints = d.npoints;
  if (points) *points = std::move(d.points);
  if (nfacets) *nfacets = d.nfacets;
  if (facetNodes) *facetNodes = std::move(d.nodes);
  if (facetOffsets) *facetOffsets = std::move(d.offsets);
  return 0;
}

// Node i is written with number i and six decimals per coordinate; each facet line is its corner
// count then its nodes, so offsets {0, 3, 7} give "3 a b c" and "4 d e f g".
int write_format_smesh(int npoints, const double *points, int ncells, const int *connectivity, const int *offsets,
                       const char *path) {
  FilePtr file = format_open(path, "w");
  if (!file) return 1;
  TextWriter out(file.get());
  out.put_int(npoints);
  out.put(" 3 0 0\n");
  for (int i = 0; i < npoints; ++i) {
    out.put_int(i);
    for (int c = 0; c < 3; ++c) {
      out.put_char(' ');
      out.put_fixed(points[3 * static_cast<std::size_t>(i) + c], 6);
    }
    out.put_char('\n');
  }
  out.put_int(ncells);
  out.put(" 0\n");
  for (int c = 0; c < ncells; ++c) {
    out.put_int(offsets[c + 1] - offsets[c]);
    for (int k = offsets[c]; k < offsets[c + 1]; ++k) {
      out.put_char(' ');
      out.put_int(connectivity[k]);
    }
    out.put_char('\n');
  }
  return format_finish_write(std::move(file), &out);
}
