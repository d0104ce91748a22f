/*
 * Writes facets (9 point and 3 normal coordinates each) as ASCII or binary STL through a
 * TextWriter. The ASCII form prints every number in exponent form, 16 digits after the point in a
 * field of 23; the binary form writes an 84-byte header and 50-byte little-endian float records.
 * write_format_stl picks between the single-solid writer and the multi-solid one, which groups
 * facets by solid number. write_format_stl_simpifiled first expands indexed triangles into
 * per-facet copies of their points.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/stl_format.h"
#include "rw_mesh/text_writer.h"

namespace {

// "<keyword> %23.16le %23.16le %23.16le\n".
void putTriple(TextWriter *out, const char *keyword, const double *v) {
  out->put(keyword);
  char text[TEXT_NUMBER_ROOM];
  for (int c = 0; c < 3; ++c) {
    out->put_char(' ');
    out->put_field(std::string_view(text, format_exp(text, v[c], 16)), 23);
  }
  out->put_char('\n');
}

// The seven lines of facet f.
void putAsciiFacet(TextWriter *out, const double *points, const double *normals, std::size_t f) {
  putTriple(out, "facet normal", normals + 3 * f);
  out->put("outer loop\n");
  for (int k = 0; k < 3; ++k) putTriple(out, "vertex", points + 9 * f + 3 * k);
  out->put("endloop\nendfacet\n");
}

// Narrowed to float, then written low byte first, so the output is little-endian on any host.
void putFloat(unsigned char *at, double v) {
  float f = static_cast<float>(v);
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  for (int b = 0; b < 4; ++b) at[b] = static_cast<unsigned char>(bits >> (8 * b));
}

void putBinary(TextWriter *out, int nfacets, const double *points, const double *normals) {
  // Zeroed, so the header bytes after "noname" are 0; bytes 80 to 83 take the count.
  unsigned char head[84] = {};
  std::memcpy(head, "noname", 6);
  std::uint32_t count = static_cast<std::uint32_t>(nfacets);
  for (int b = 0; b < 4; ++b) head[80 + b] = static_cast<unsigned char>(count >> (8 * b));
  out->put(std::string_view(reinterpret_cast<const char *>(head), sizeof head));
  unsigned char facet[50];
  for (std::size_t f = 0; f < static_cast<std::size_t>(nfacets); ++f) {
    for (int c = 0; c < 3; ++c) putFloat(facet + 4 * c, normals[3 * f + c]);
    for (int c = 0; c < 9; ++c) putFloat(facet + 12 + 4 * c, points[9 * f + c]);
    // The attribute bytes are always written as 0.
    facet[48] = facet[49] = 0;
    out->put(std::string_view(reinterpret_cast<const char *>(facet), sizeof facet));
  }
}

}  // namespace

int write_format_stl_legacy(int nfacets, const double *points, const double *normals, const char *path, int binary) {
  FilePtr file = format_open(path, binary ? "wb" : "w");
  if (!file) return 1;
  // A negative count is written as 0 facets: an empty solid, or a binary header with count 0.
  nfacets = std::max(nfacets, 0);
  TextWriter out(file.get());
  if (binary) {
    putBinary(&out, nfacets, points, normals);
  } else {
    out.put("solid noname\n");
    for (std::size_t f = 0; f < static_cast<std::size_t>(nfacets); ++f) putAsciiFacet(&out, points, normals, f);
    out.put("endsolid noname\n");
  }
  return format_finish_write(std::move(file), &out);
}

int write_format_stl_multisolid(int nfacets, const double *points, const double *normals, const int *solidIds,
                                const char *path) {
  // Without solid numbers everything goes into the one solid "noname".
  if (solidIds == nullptr) return write_format_stl_legacy(nfacets, points, normals, path, 0);
  FilePtr file = format_open(path, "w");
  if (!file) return 1;
  nfacets = std::max(nfacets, 0);
  // Facets grouped by solid number, numbers increasing, facet order kept
  // within a number: only the numbers in use are visited.
  std::vector<int> order(static_cast<std::size_t>(nfacets));
  std::iota(order.begin(), order.end(), 0);
  // Ids {2, 1, 2} give order {1, 0, 2}: solid face_1 holds facet 1, then face_2 holds facets 0 and
  // 2.
  std::stable_sort(order.begin(), order.end(), [solidIds](int a, int b) { return solidIds[a] < solidIds[b]; });
  TextWriter out(file.get());
  char name[32];
  for (std::size_t k = 0; k < order.size();) {
    int id = solidIds[order[k]];
    // The name carries its newline, so one buffer ends both the "solid" and the "endsolid" line.
    std::snprintf(name, sizeof name, "face_%d\n", id);
    out.put("solid ");
    out.put(name);
    // This inner loop advances k past the run of one id; the outer loop has no step of its own.
    for (; k < order.size() && solidIds[order[k]] == id; ++k) putAsciiFacet(&out, points, normals, order[k]);
    out.put("endsolid ");
    out.put(name);
  }
  return format_finish_write(std::move(file), &out);
}

int write_format_stl(int nfacets, const double *points, const double *normals, const int *solidIds, const char *path,
                     int binary) {
  if (binary) return write_format_stl_legacy(nfacets, points, normals, path, 1);
  return write_format_stl_multisolid(nfacets, points, normals, solidIds, path);
}

int write_format_stl_simpifiled(int npoints, const double *points, int ntri, const int *triangles, const int *solidIds,
                                const double *normals, const char *path, int binary) {
  ntri = std::max(ntri, 0);
  std::vector<double> facets(9 * static_cast<std::size_t>(ntri));
  for (std::size_t t = 0; t < static_cast<std::size_t>(ntri); ++t) {
    for (int k = 0; k < 3; ++k) {
      int p = triangles[3 * t + k];
      if (p < 0 || p >= npoints) {
        rw_mesh_enter_file(path);
        rw_mesh_set_errorf(0, "Triangle %d refers to point %d of %d", static_cast<int>(t), p, npoints);
        return 1;
      }
      // Triangle t = 1 with points (4, 0, 2) copies point 4 into facets[9..11], point 0 into
      // [12..14] and point 2 into [15..17].
      std::copy(points + 3 * p, points + 3 * p + 3, facets.begin() + 9 * t + 3 * k);
    }
  }
  // Normals and solid numbers are passed unchanged, one triple and one number per triangle.
  return write_format_stl(ntri, facets.data(), normals, solidIds, path, binary);
}
