/*
 * Reads STL facets into StlFacets, from ASCII text or from the binary layout, then moves them into
 * the caller's vectors through handBack. The ASCII path walks the solid, facet and loop keywords
 * line by line through StlLines, which records an error on the current line for a wrong keyword,
 * or on the line after the last for an early end of file. The binary path reads an 80-byte header,
 * a little-endian facet count and 50-byte records in chunks, widening each float to a double.
 * read_format_stl peeks at the first bytes to pick the path, then rewinds so that the chosen
 * reader starts at byte 0.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/stl_format.h"
#include "rw_mesh/string_ops.h"

namespace {

constexpr int kHeaderBytes = 80;
// 48 bytes of floats (normal, then three vertices) plus 2 attribute bytes.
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
  LineReader *in;
  std::string_view line;

  int number() const { return in->line_number(); }
  // Reads the next line; at end of file records "Unsuspected end of file" on
  // the line after the last.
  bool next() {
    if (read_line_trim(in, &line) < 0) {
      rw_mesh_set_error(number() + 1, "Unsuspected end of file");
      return false;
    }
    return true;
  }
  // Returns false, so callers can write "return in->fail(...)".
  bool fail(const char *message) {
    rw_mesh_set_error(number(), message);
    return false;
  }
};

// "<keyword> a b c": the keyword as the first word, then three numbers.
bool keywordAndThree(std::string_view text, std::string_view keyword, double *values) {
  // The keyword must be the whole first word, so "normals 1 2 3" fails; anything after the third
  // number is not looked at.
  WordCursor words(text);
  std::string_view word;
  if (!words.next(&word) || word != keyword) return false;
  TextScanner numbers(words.rest);
  return numbers.scan_double(&values[0]) && numbers.scan_double(&values[1]) && numbers.scan_double(&values[2]);
}

// The lines of one facet after its "facet" word (rest of the line in `rest`).
bool readAsciiFacet(StlLines *in, std::string_view rest, int solid, StlFacets *out) {
  double normal[3];
  // `rest` holds the text after "facet", so the normal is read from the same line.
  if (!keywordAndThree(rest, "normal", normal)) return in->fail("it's must be 'facet normal ni nj nk'");
  if (!in->next()) return false;
  // The whole trimmed line must equal these words.
  if (in->line != "outer loop") return in->fail("it's must be 'outer loop'");
  double vertices[9];
  for (int k = 0; k < 3; ++k) {
    if (!in->next()) return false;
    if (!keywordAndThree(in->line, "vertex", vertices + 3 * k)) return in->fail("it's must be 'vertex vx vy vz'");
  }
  if (!in->next()) return false;
  if (in->line != "endloop") return in->fail("it's must be 'endloop'");
  if (!in->next()) return false;
  if (in->line != "endfacet") return in->fail("it's must be 'endfacet'");
  // Checked before appending, so count never passes kMaxFacets and 9 * count stays within an int.
  if (out->count >= kMaxFacets) return in->fail("Too many facets");
  // Nothing is stored until all seven lines have parsed, so a failing facet leaves the vectors as
  // they were.
  out->normals.insert(out->normals.end(), normal, normal + 3);
  out->points.insert(out->points.end(), vertices, vertices + 9);
  out->solids.push_back(solid);
  ++out->count;
  return true;
}

std::string_view firstWord(WordCursor *words) {
  std::string_view word;
  words->next(&word);
  return word;
}

// One solid, from its "solid" line (the current line) to "endsolid".
bool readAsciiSolid(StlLines *in, int solid, StlFacets *out) {
  // Only the first word is checked; the solid's name is not read.
  WordCursor words(in->line);
  if (firstWord(&words) != "solid") return in->fail("unsuspected keyword");
  for (;;) {
    if (!in->next()) return false;
    words = WordCursor(in->line);
    std::string_view word = firstWord(&words);
    // The name after "endsolid" is not compared with the solid's own name.
    if (word == "endsolid") return true;
    if (word != "facet") return in->fail("unsuspected keyword");
    if (!readAsciiFacet(in, words.rest, solid, out)) return false;
  }
}

// An empty file succeeds with no facets; after each endsolid, any further line must open another
// solid, whose facets get the next solid number (2, 3, ...).
bool readAscii(LineReader *reader, StlFacets *out) {
  StlLines in{reader, {}};
  if (read_line_trim(reader, &in.line) < 0) return true;
  for (int solid = 1;; ++solid) {
    if (!readAsciiSolid(&in, solid, out)) return false;
    if (read_line_trim(reader, &in.line) < 0) return true;
  }
}

// The bytes are assembled low byte first whatever the host's byte order, then copied bit for bit
// into a float.
float littleEndianFloat(const unsigned char *b) {
  std::uint32_t bits =
      std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

bool readBinary(LineReader *file, StlFacets *out) {
  unsigned char header[kHeaderBytes];
  if (file->read(header, kHeaderBytes) != kHeaderBytes) {
    rw_mesh_set_error(1, "Can't read header");
    return false;
  }
  unsigned char countBytes[4];
  if (file->read(countBytes, 4) != 4) {
    rw_mesh_set_error(1, "Can't read count of faces");
    return false;
  }
  // Read as unsigned and cast to int32, so counts of 2^31 and more become negative and are
  // rejected below.
  std::int32_t count =
      static_cast<std::int32_t>(std::uint32_t(countBytes[0]) | std::uint32_t(countBytes[1]) << 8 |
                                std::uint32_t(countBytes[2]) << 16 | std::uint32_t(countBytes[3]) << 24);
  // The count must be one that the rest of the file can hold.
  std::int64_t left = file->remaining_bytes();
  // With 684 bytes in the file, 600 remain after the 84-byte header, room for 12 records; a count
  // of 13 needs 650 bytes and fails. When remaining_bytes is negative this size check is skipped
  // and a short file fails in the chunk read instead.
  if (count < 0 || count > kMaxFacets || (left >= 0 && static_cast<std::int64_t>(count) * kFacetBytes > left)) {
    rw_mesh_set_error(1, "Can't read data");
    return false;
  }
  // Reserves only when the count was checked against the file size.
  if (left >= 0) {
    out->points.reserve(9 * static_cast<std::size_t>(count));
    out->normals.reserve(3 * static_cast<std::size_t>(count));
  }
  constexpr int kChunk = 4096;
  // One buffer of 4096 records (204800 bytes), reused for every chunk.
  std::vector<unsigned char> block(static_cast<std::size_t>(kChunk) * kFacetBytes);
  for (int done = 0; done < count;) {
    int n = std::min(kChunk, count - done);
    if (file->read(block.data(), static_cast<std::size_t>(n) * kFacetBytes) !=
        static_cast<std::size_t>(n) * kFacetBytes) {
      rw_mesh_set_error(1, "Can't read data");
      return false;
    }
    for (int k = 0; k < n; ++k) {
      const unsigned char *facet = block.data() + static_cast<std::size_t>(k) * kFacetBytes;
      // The normal takes bytes 0 to 11 and the vertices bytes 12 to 47; the two attribute bytes
      // are skipped.
      for (int c = 0; c < 3; ++c) out->normals.push_back(littleEndianFloat(facet + 4 * c));
      for (int c = 0; c < 9; ++c) out->points.push_back(littleEndianFloat(facet + 12 + 4 * c));
    }
    done += n;
  }
  out->count = count;
  return true;
}

// Vectors are moved out, so each is handed back once; a null pointer leaves that part in facets.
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
  LineReader in(file);
  if (format_read_guarded(1, [&] { return readAscii(&in, &facets) ? 0 : 1; }) != 0) return 1;
  handBack(&facets, nfacets, points, normals, solidIds);
  return 0;
}

int read_format_stl_binary(std::FILE *file, int *nfacets, std::vector<double> *points, std::vector<double> *normals) {
  StlFacets facets;
  LineReader in(file);
  // The binary reader runs without format_read_guarded.
  if (!readBinary(&in, &facets)) return 1;
  handBack(&facets, nfacets, points, normals, nullptr);
  return 0;
}

int read_format_stl(int *nfacets, std::vector<double> *points, std::vector<double> *normals, std::vector<int> *solidIds,
                    const char *path) {
  FilePtr file = format_open(path, "rb");
  if (!file) return 1;
  char head[6];
  // A file under six bytes is rejected before either reader runs.
  if (std::fread(head, 1, 6, file.get()) != 6) {
    rw_mesh_set_error(1, "Can't read header");
    return 1;
  }
  // Both readers need byte 0: ASCII its first "solid" line, binary its 80-byte header.
  std::rewind(file.get());
  StlFacets facets;
  LineReader in(file.get());
  bool ascii = std::memcmp(head, "solid", 5) == 0;
  if (format_read_guarded(1, [&] { return (ascii ? readAscii(&in, &facets) : readBinary(&in, &facets)) ? 0 : 1; }) != 0)
    return 1;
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
  // Triangle i is (3i, 3i+1, 3i+2), since every facet has its own three points; two facets give
  // ncoords 18 and indices 0 to 5.
  if (triangles) {
    triangles->resize(3 * static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < triangles->size(); ++i) (*triangles)[i] = static_cast<int>(i);
  }
  if (points) *points = std::move(pts);
  if (normals) *normals = std::move(nrm);
  return 0;
}
