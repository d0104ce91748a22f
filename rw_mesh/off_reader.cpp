#include <algorithm>
#include <climits>
#include <cstring>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/off_format.h"
#include "rw_mesh/word_cursor.h"

namespace {

struct OffData {
  std::FILE *file = nullptr;
  char line[1024];
  int at = 0;  // position of "OFF" in the header: the line recorded with every failure
  bool texture = false, color = false, normals = false, fourth = false, ndimLine = false;
  int ndim = 3;
  int npoints = 0, nfaces = 0;
  long long values = 0;  // S: values of a point line without colour or material

  std::vector<double> points, fourthValues, normalValues, pointColors, textureValues;
  std::vector<int> pointMaterials;
  int hasPointMaterials = 0, hasPointColors = 0;

  std::vector<int> nodes, offsets, faceMaterials;
  std::vector<double> faceColors;
  int hasFaceMaterials = 0, hasFaceColors = 0;
};

// Records a failure at the header position and returns its code.
template <typename... Args>
int fail(const OffData &d, int code, const char *format, Args... args) {
  rw_mesh_set_errorf(d.at, format, args...);
  return code;
}

const char *shown(const char *word) { return word ? word : ""; }

int readHeader(OffData *d) {
  read_line_trim(d->file, d->line);
  const char *h = d->line;
  int pos = 0;
  if (h[pos] == 'S') {
    if (h[pos + 1] != 'T') return fail(*d, 2, "It isn't OFF header");
    d->texture = true;
    pos += 2;
  }
  if (h[pos] == 'C') d->color = true, ++pos;
  if (h[pos] == 'N') d->normals = true, ++pos;
  if (h[pos] == '4') d->fourth = true, ++pos;
  if (h[pos] == 'n') d->ndimLine = true, ++pos;
  d->at = pos;
  if (std::strncmp(h + pos, "OFF", 3) != 0) return fail(*d, 2, "It isn't OFF header");
  return 0;
}

// The dimension line (when there is one) and the counts line.
int readCounts(OffData *d) {
  read_line_trim(d->file, d->line);
  if (string_is_integer(d->line)) {
    if (!word_to_int(d->line, &d->ndim)) return fail(*d, 3, "Can't read Ndim");
    if (d->ndim < 1) return fail(*d, 3, "Ndim must be more than 0");
    read_line_trim(d->file, d->line);
  } else if (d->ndimLine) {
    return fail(*d, 3, "Didn't set Ndim");
  }
  int c[3];
  if (scan_ints(d->line, c, 3) != 3) return fail(*d, 3, "Can't read count of points, faces and edges.");
  d->npoints = c[0];
  d->nfaces = c[1];
  d->values = d->ndim + (d->fourth ? 1 : 0) + (d->normals ? d->ndim : 0) + (d->texture ? 2 : 0);
  return 0;
}

// Reads `count` numbers of point i into `out`; a failure gives `code` with
// the message for component k.
int pointValues(OffData *d, char *&rest, int i, int count, std::vector<double> *out, int code, const char *format) {
  for (int k = 0; k < count; ++k) {
    double v = 0;
    const char *word = next_word(rest);
    if (!word_to_double(word, &v)) return fail(*d, code, format, i, k, shown(word));
    out->push_back(v);
  }
  return 0;
}

int readPointColor(OffData *d, char *&rest, int i, long long extra) {
  if (extra == 1) {
    int material = 0;
    const char *word = next_word(rest);
    if (!word_to_int(word, &material)) return fail(*d, 8, "Can't read point's #%d material: `%s`", i, shown(word));
    d->pointMaterials[i] = material;
    d->hasPointMaterials = 1;
    return 0;
  }
  double *color = &d->pointColors[4 * static_cast<std::size_t>(i)];
  int code = extra == 3 ? 9 : 10;
  for (int k = 0; k < extra; ++k) {
    const char *word = next_word(rest);
    if (!word_to_double(word, &color[k]))
      return fail(*d, code, "Can't read point's #%d color's component %d: `%s`", i, k, shown(word));
  }
  if (extra == 3) color[3] = 1.0;
  d->hasPointColors = 1;
  return 0;
}

int readPoint(OffData *d, int i) {
  read_line_trim(d->file, d->line);
  char *rest = d->line;
  long long found = words_left(rest), s = d->values;
  if (!d->color && found != s)
    return fail(*d, 4, "Cant read data of points. It's must be %lld values, but finded %lld.", s, found);
  long long extra = found - s;
  if (d->color && extra != 1 && extra != 3 && extra != 4)
    return fail(*d, 4, "Cant read data of points. It's must be %lld,%lld or %lld values, but found %lld.", s + 1,
                s + 3, s + 4, found);
  int code = pointValues(d, rest, i, d->ndim, &d->points, 5, "Can't read point's #%d coords %d: `%s`");
  if (code == 0 && d->fourth) {
    double v = 0;
    const char *word = next_word(rest);
    if (!word_to_double(word, &v)) return fail(*d, 6, "Can't read point's #%d function: `%s`", i, shown(word));
    d->fourthValues.push_back(v);
  }
  if (code == 0 && d->normals)
    code = pointValues(d, rest, i, d->ndim, &d->normalValues, 7, "Can't read point's #%d normal's coords %d: `%s`");
  if (code == 0 && d->color) {
    d->pointMaterials.push_back(0);
    d->pointColors.insert(d->pointColors.end(), 4, 0.0);
    code = readPointColor(d, rest, i, extra);
  }
  if (code == 0 && d->texture)
    code = pointValues(d, rest, i, 2, &d->textureValues, 11, "Can't read point's #%d texture coords %d: `%s`");
  return code;
}

// Material or colour after the nodes of face f: 1, 3 or 4 values; any other
// number of trailing values is ignored.
int readFaceColor(OffData *d, char *&rest, int f) {
  int extra = words_left(rest);
  if (extra == 1) {
    const char *word = next_word(rest);
    if (!word_to_int(word, &d->faceMaterials[f]))
      return fail(*d, 15, "Can't read face's #%d material: `%s`", f, shown(word));
    d->hasFaceMaterials = 1;
  } else if (extra == 3 || extra == 4) {
    double *color = &d->faceColors[4 * static_cast<std::size_t>(f)];
    for (int k = 0; k < extra; ++k) {
      const char *word = next_word(rest);
      if (!word_to_double(word, &color[k]))
        return fail(*d, extra == 3 ? 16 : 17, "Can't read face's #%d color component %d: `%s`", f, k, shown(word));
    }
    if (extra == 3) color[3] = 1.0;
    d->hasFaceColors = 1;
  }
  return 0;
}

int readFace(OffData *d, int f) {
  read_line_trim(d->file, d->line);
  char *rest = d->line;
  int size = 0;
  const char *word = next_word(rest);
  if (!word_to_int(word, &size)) return fail(*d, 12, "Can't read face's #%d size: `%s`", f, shown(word));
  if (size < 1) return 13;
  if (d->nodes.size() + static_cast<std::size_t>(size) > static_cast<std::size_t>(INT_MAX))
    return fail(*d, 14, "Can't read face's #%d component %d: `%s`", f, 0, "");
  for (int k = 0; k < size; ++k) {
    int node = 0;
    word = next_word(rest);
    if (!word_to_int(word, &node)) return fail(*d, 14, "Can't read face's #%d component %d: `%s`", f, k, shown(word));
    if (node < 0 || node >= d->npoints)
      return fail(*d, 14, "Face's #%d component %d is out of range: `%s`", f, k, word);
    d->nodes.push_back(node);
  }
  d->offsets.push_back(static_cast<int>(d->nodes.size()));
  return readFaceColor(d, rest, f);
}

// Room for `count` items of at least `minBytes` bytes each, as far as the
// rest of the file can hold them.
std::size_t room(std::FILE *file, int count, long long minBytes) {
  long long left = format_bytes_left(file);
  long long fits = left < 0 ? 1024 : left / minBytes;
  return static_cast<std::size_t>(std::max(0LL, std::min<long long>(count, fits)));
}

int readOff(OffData *d) {
  int code = readHeader(d);
  if (code == 0) code = readCounts(d);
  if (code != 0) return code;
  if (d->npoints > 0) {
    std::size_t n = room(d->file, d->npoints, 2 * d->values);
    d->points.reserve(n * d->ndim);
    if (d->normals) d->normalValues.reserve(n * d->ndim);
  }
  for (int i = 0; i < d->npoints && code == 0; ++i) code = readPoint(d, i);
  if (code != 0 || d->nfaces <= 0) return code;
  std::size_t n = room(d->file, d->nfaces, 4);
  d->offsets.reserve(n + 1);
  d->nodes.reserve(3 * n);
  d->offsets.push_back(0);
  for (int f = 0; f < d->nfaces && code == 0; ++f) {
    d->faceMaterials.push_back(0);
    d->faceColors.insert(d->faceColors.end(), 4, 0.0);
    code = readFace(d, f);
  }
  return code;
}

template <typename T>
void put(T *out, T &&value) {
  if (out) *out = std::move(value);
}

}  // namespace

int read_format_off(int *npoints, std::vector<double> *points, int *ndim, int *hasFourth, std::vector<double> *fourth,
                    int *hasNormals, std::vector<double> *normals, int *hasPointMaterials,
                    std::vector<int> *pointMaterials, int *hasPointColors, std::vector<double> *pointColors,
                    int *hasTexture, std::vector<double> *texture, int *nfaces, std::vector<int> *faceNodes,
                    std::vector<int> *faceOffsets, int *hasFaceMaterials, std::vector<int> *faceMaterials,
                    int *hasFaceColors, std::vector<double> *faceColors, const char *path) {
  FilePtr file = format_open(path, "r");
  if (!file) return 1;
  OffData d;
  d.file = file.get();
  int code = readOff(&d);
  if (code != 0) return code;
  if (d.npoints > 0) {
    put(npoints, int{d.npoints});
    put(points, std::move(d.points));
    put(ndim, int{d.ndim});
    put(hasFourth, int{d.fourth});
    put(fourth, std::move(d.fourthValues));
    put(hasNormals, int{d.normals});
    put(normals, std::move(d.normalValues));
    put(hasPointMaterials, int{d.hasPointMaterials});
    put(pointMaterials, std::move(d.pointMaterials));
    put(hasPointColors, int{d.hasPointColors});
    put(pointColors, std::move(d.pointColors));
    put(hasTexture, int{d.texture});
    put(texture, std::move(d.textureValues));
  }
  if (d.nfaces > 0) {
    put(nfaces, int{d.nfaces});
    put(faceNodes, std::move(d.nodes));
    put(faceOffsets, std::move(d.offsets));
    put(hasFaceMaterials, int{d.hasFaceMaterials});
    put(faceMaterials, std::move(d.faceMaterials));
    put(hasFaceColors, int{d.hasFaceColors});
    put(faceColors, std::move(d.faceColors));
  }
  return 0;
}
