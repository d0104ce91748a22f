#include "rw_mesh/smesh_format.h"

#include <algorithm>
#include <climits>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/node_numbers.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/text_output.h"
#include "rw_mesh/word_cursor.h"

namespace {

enum class SmeshPart { NodeCount, Nodes, FacetCount, Facets, Done };

struct SmeshData {
  std::FILE *file = nullptr;
  SmeshPart part = SmeshPart::NodeCount;
  int npoints = 0, nfacets = 0;
  std::vector<double> points;
  std::vector<int> numbers;  // node number of each node line
  std::vector<int> nodes;
  std::vector<int> offsets;
  int facetsRead = 0;
};

// Room for `count` items of at least `minBytes` bytes each, as far as the
// rest of the file can hold them.
std::size_t boundedCount(std::FILE *file, int count, int minBytes) {
  long long left = format_bytes_left(file);
  long long fits = left < 0 ? 1024 : left / minBytes;
  return static_cast<std::size_t>(std::min<long long>(count, fits));
}

bool readNodeCount(const char *line, int number, SmeshData *d) {
  int c[4];
  if (scan_ints(line, c, 4) != 4) {
    rw_mesh_set_error(number, "Error reading nodes counts");
    return false;
  }
  if (c[1] != 3) {
    rw_mesh_set_error(number, "Error reading nodes counts. Dimention must be 3");
    return false;
  }
  d->npoints = c[0];
  if (d->npoints > 0) {
    std::size_t room = boundedCount(d->file, d->npoints, 8);
    d->points.reserve(3 * room);
    d->numbers.reserve(room);
    d->part = SmeshPart::Nodes;
  } else {
    d->part = SmeshPart::FacetCount;
  }
  return true;
}

bool readNode(const char *line, int number, SmeshData *d) {
  int id = 0;
  double xyz[3];
  if (!scan_int(line, &id) || scan_doubles(line, xyz, 3) != 3) {
    rw_mesh_set_error(number, "Error reading node");
    return false;
  }
  d->numbers.push_back(id);
  d->points.insert(d->points.end(), xyz, xyz + 3);
  if (static_cast<int>(d->numbers.size()) == d->npoints) d->part = SmeshPart::FacetCount;
  return true;
}

bool readFacetCount(const char *line, int number, SmeshData *d) {
  int c[2];
  if (scan_ints(line, c, 2) != 2) {
    rw_mesh_set_error(number, "Error reading facet counts");
    return false;
  }
  d->nfacets = c[0];
  if (d->nfacets > 0) {
    std::size_t room = boundedCount(d->file, d->nfacets, 2);
    d->offsets.reserve(room + 1);
    d->nodes.reserve(3 * room);
    d->offsets.push_back(0);
    d->part = SmeshPart::Facets;
  } else {
    d->part = SmeshPart::Done;
  }
  return true;
}

bool readFacet(char *line, int number, NodeNumberIndex *index, SmeshData *d) {
  int corners = 0;
  const char *word = next_word(line);
  if (word == nullptr || !word_to_int(word, &corners) || corners < 0 || corners > words_left(line) ||
      d->nodes.size() + corners > static_cast<std::size_t>(INT_MAX)) {
    rw_mesh_set_error(number, "Error reading face");
    return false;
  }
  for (int k = 0; k < corners; ++k) {
    int id = 0;
    if (!word_to_int(next_word(line), &id)) {
      rw_mesh_set_error(number, "Error reading face");
      return false;
    }
    int node = index->resolve(id);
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
  char line[1024];
  int number = 0;
  NodeNumberIndex index(d->numbers);
  while (read_line_trim(d->file, line) >= 0) {
    ++number;
    if (line[0] == '\0' || line[0] == '#') continue;
    bool ok = true;
    switch (d->part) {
      case SmeshPart::NodeCount: ok = readNodeCount(line, number, d); break;
      case SmeshPart::Nodes: ok = readNode(line, number, d); break;
      case SmeshPart::FacetCount: ok = readFacetCount(line, number, d); break;
      case SmeshPart::Facets: ok = readFacet(line, number, &index, d); break;
      case SmeshPart::Done: break;
    }
    if (!ok) return false;
  }
  // Announced nodes or facets that the file does not hold.
  if (d->part == SmeshPart::Nodes || d->part == SmeshPart::Facets) {
    rw_mesh_set_error(number + 1, "Unexpected end of file");
    return false;
  }
  return true;
}

}  // namespace

int read_format_smesh(int *npoints, std::vector<double> *points, int *nfacets, std::vector<int> *facetNodes,
                      std::vector<int> *facetOffsets, const char *path) {
  FilePtr file = format_open(path, "r");
  if (!file) return 1;
  SmeshData d;
  d.file = file.get();
  if (!readLines(&d)) return 1;
  if (npoints) *npoints = d.npoints;
  if (points) *points = std::move(d.points);
  if (nfacets) *nfacets = d.nfacets;
  if (facetNodes) *facetNodes = std::move(d.nodes);
  if (facetOffsets) *facetOffsets = std::move(d.offsets);
  return 0;
}

int write_format_smesh(int npoints, const double *points, int ncells, const int *connectivity, const int *offsets,
                       const char *path) {
  FilePtr file = format_open(path, "w");
  if (!file) return 1;
  TextOutput out(file.get());
  out.d(npoints);
  out.str(" 3 0 0\n");
  for (int i = 0; i < npoints; ++i) {
    out.d(i);
    for (int c = 0; c < 3; ++c) {
      out.ch(' ');
      out.lf(points[3 * static_cast<std::size_t>(i) + c]);
    }
    out.ch('\n');
  }
  out.d(ncells);
  out.str(" 0\n");
  for (int c = 0; c < ncells; ++c) {
    out.d(offsets[c + 1] - offsets[c]);
    for (int k = offsets[c]; k < offsets[c + 1]; ++k) {
      out.ch(' ');
      out.d(connectivity[k]);
    }
    out.ch('\n');
  }
  return format_finish_write(std::move(file), &out);
}
