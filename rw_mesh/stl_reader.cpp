#include "rw_mesh/stl_format.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/word_cursor.h"

namespace {

constexpr int kHeaderBytes = 80;
constexpr int kFacetBytes = 50;  // 12 floats and a 2-byte attribute
// Facet limit: 9 coordinates per facet must stay countable in an int.
constexpr int kMaxFacets = INT_MAX / 9;

// The facets read so far by one of the variants.
struct StlFacets {
  std::vector<double> points;   // 9 per facet
  std::vector<double> normals;  // 3 per facet
  std::vector<int> solids;      // 1 per facet (ASCII files)
  int count = 0;
};

// The line-by-line state of the ASCII reader.
struct StlLines {
  std::FILE *file;
  char line[1024];
  int number = 0;  // lines consumed

  // Reads the next line; on end of file records "Unsuspected end of file".
  bool next() {
    if (read_line_trim(file, line) < 0) {
      rw_mesh_set_error(number + 1, "Unsuspected end of file");
      return false;
    }
    ++number;
    return true;
  }
  bool fail(const char *message) {
    rw_mesh_set_error(number, message);
    return false;
  }
};

// "<keyword> a b c": the keyword as the first word, then three numbers.
bool keywordAndThree(char *text, const char *keyword, double *values) {
  char *p = text;
  char *word = next_word(p);
  return word != nullptr && std::strcmp(word, keyword) == 0 && scan_doubles(p, values, 3) == 3;
}

// The lines of one facet after its "facet" word (rest of the line at `rest`).
bool readAsciiFacet(StlLines *in, char *rest, int solid, StlFacets *out) {
  double normal[3];
  if (!keywordAndThree(rest, "normal", normal)) return in->fail("it's must be 'facet normal ni nj nk'");
  if (!in->next()) return false;
  if (std::strcmp(in->line, "outer loop") != 0) return in->fail("it's must be 'outer loop'");
  double vertices[9];
  for (int k = 0; k < 3; ++k) {
    if (!in->next()) return false;
    if (!keywordAndThree(in->line, "vertex", vertices + 3 * k)) return in->fail("it's must be 'vertex vx vy vz'");
  }
  if (!in->next()) return false;
  if (std::strcmp(in->line, "endloop") != 0) return in->fail("it's must be 'endloop'");
  if (!in->next()) return false;
  if (std::strcmp(in->line, "endfacet") != 0) return in->fail("it's must be 'endfacet'");
  if (out->count >= kMaxFacets) return in->fail("Too many facets");
  out->normals.insert(out->normals.end(), normal, normal + 3);
  out->points.insert(out->points.end(), vertices, vertices + 9);
  out->solids.push_back(solid);
  ++out->count;
  return true;
}

// One solid, from its "solid" line (already in the buffer) to "endsolid".
bool readAsciiSolid(StlLines *in, int solid, StlFacets *out) {
  char *p = in->line;
  char *word = next_word(p);
  if (word == nullptr || std::strcmp(word, "solid") != 0) return in->fail("unsuspected keyword");
  for (;;) {
    if (!in->next()) return false;
    p = in->line;
    word = next_word(p);
    if (word != nullptr && std::strcmp(word, "endsolid") == 0) return true;
    if (word == nullptr || std::strcmp(word, "facet") != 0) return in->fail("unsuspected keyword");
    if (!readAsciiFacet(in, p, solid, out)) return false;
  }
}

bool readAscii(std::FILE *file, StlFacets *out) {
  StlLines in{file, {}, 0};
  if (read_line_trim(file, in.line) < 0) return true;
  in.number = 1;
  for (int solid = 1;; ++solid) {
    if (!readAsciiSolid(&in, solid, out)) return false;
    if (read_line_trim(file, in.line) < 0) return true;
    ++in.number;
  }
}

float littleEndianFloat(const unsigned char *b) {
  std::uint32_t bits = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                       std::uint32_t(b[3]) << 24;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool readBinary(std::FILE *file, StlFacets *out) {
  unsigned char header[kHeaderBytes];
  if (std::fread(header, 1, kHeaderBytes, file) != kHeaderBytes) {
    rw_mesh_set_error(1, "Can't read header");
    return false;
  }
  unsigned char countBytes[4];
  if (std::fread(countBytes, 1, 4, file) != 4) {
    rw_mesh_set_error(1, "Can't read count of faces");
    return false;
  }
  std::int32_t count = static_cast<std::int32_t>(std::uint32_t(countBytes[0]) | std::uint32_t(countBytes[1]) << 8 |
                                                 std::uint32_t(countBytes[2]) << 16 |
                                                 std::uint32_t(countBytes[3]) << 24);
  // The count must be one that the rest of the file can hold.
  long long left = format_bytes_left(file);
  if (count < 0 || count > kMaxFacets || (left >= 0 && static_cast<long long>(count) * kFacetBytes > left)) {
    rw_mesh_set_error(1, "Can't read data");
    return false;
  }
  if (left >= 0) {
    out->points.reserve(9 * static_cast<std::size_t>(count));
    out->normals.reserve(3 * static_cast<std::size_t>(count));
  }
  constexpr int kChunk = 4096;
  std::vector<unsigned char> block(static_cast<std::size_t>(kChunk) * kFacetBytes);
  for (int done = 0; done < count;) {
    int n = std::min(kChunk, count - done);
    if (std::fread(block.data(), kFacetBytes, n, file) != static_cast<std::size_t>(n)) {
      rw_mesh_set_error(1, "Can't read data");
      return false;
    }
    for (int k = 0; k < n; ++k) {
      const unsigned char *facet = block.data() + static_cast<std::size_t>(k) * kFacetBytes;
      for (int c = 0; c < 3; ++c) out->normals.push_back(littleEndianFloat(facet + 4 * c));
      for (int c = 0; c < 9; ++c) out->points.push_back(littleEndianFloat(facet + 12 + 4 * c));
    }
    done += n;
  }
  out->count = count;
  return true;
}

void handBack(StlFacets *facets, int *nfacets, std::vector<double> *points, std::vector<double> *normals,
              std::vector<int> *solidIds) {
  if (nfacets) *nfacets = facets->count;
  if (points) *points = std::move(facets->points);
  if (normals) *normals = std::move(facets->normals);
  if (solidIds) *solidIds = std::move(facets->solids);
}

}  // namespace

int read_format_stl_ascii(std::FILE *file, int *nfacets, std::vector<double> *points, std::vector<double> *normals,
                          std::vector<int> *solidIds) {
  StlFacets facets;
  if (!readAscii(file, &facets)) return 1;
  handBack(&facets, nfacets, points, normals, solidIds);
  return 0;
}

int read_format_stl_binary(std::FILE *file, int *nfacets, std::vector<double> *points,
                           std::vector<double> *normals) {
  StlFacets facets;
  if (!readBinary(file, &facets)) return 1;
  handBack(&facets, nfacets, points, normals, nullptr);
  return 0;
}

int read_format_stl(int *nfacets, std::vector<double> *points, std::vector<double> *normals,
                    std::vector<int> *solidIds, const char *path) {
  FilePtr file = format_open(path, "rb");
  if (!file) return 1;
  char head[6];
  if (std::fread(head, 1, 6, file.get()) != 6) {
    rw_mesh_set_error(1, "Can't read header");
    return 1;
  }
  std::rewind(file.get());
  StlFacets facets;
  bool ascii = std::memcmp(head, "solid", 5) == 0;
  if (!(ascii ? readAscii(file.get(), &facets) : readBinary(file.get(), &facets))) return 1;
  if (!ascii) facets.solids.clear();
  handBack(&facets, nfacets, points, normals, solidIds);
  return 0;
}

int read_format_stl_simplified(int *ncoords, std::vector<double> *points, int *ntri, std::vector<int> *triangles,
                               std::vector<double> *normals, void * /*unused*/, const char *path) {
  int n = 0;
  std::vector<double> pts, nrm;
  if (read_format_stl(&n, &pts, &nrm, nullptr, path) != 0) return 1;
  if (ncoords) *ncoords = 9 * n;
  if (ntri) *ntri = n;
  if (triangles) {
    triangles->resize(3 * static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < triangles->size(); ++i) (*triangles)[i] = static_cast<int>(i);
  }
  if (points) *points = std::move(pts);
  if (normals) *normals = std::move(nrm);
  return 0;
}
