/*
 * Reads an OFF file into one OffData. readOff runs readHeader (the letters before "OFF"), then
 * readCounts (an optional dimension line, then the counts), then one readPoint per point line and
 * one readFace per face line, and it stops at the first non-zero code. Failures go through fail
 * with their own codes (2 header, 3 counts, 4 to 11 points, 12 to 17 faces). Arrays the caller
 * passed as null are still parsed and checked but not filled. read_format_off moves results out
 * only on success, and only for the parts the file has.
 */
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/input_bounds.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/number_scan.h"
#include "rw_mesh/off_format.h"
#include "rw_mesh/string_ops.h"

namespace {

struct OffData {
  LineReader *in = nullptr;
  std::string_view line;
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

  // Attribute arrays that the caller asked for; the others are read and
  // checked but not kept.
  bool keepFourth = true, keepNormals = true, keepPointMaterials = true, keepPointColors = true, keepTexture = true,
       keepFaceMaterials = true, keepFaceColors = true;
};

// Records a failure at the header position and returns its code.
template <typename... Args>
int fail(const OffData &d, int code, const char *format, Args... args) {
  // Every failure that goes through here is recorded at d.at, the header position, not at the line
  // being read.
  rw_mesh_set_errorf(d.at, format, args...);
  return code;
}

// A word of the file as a message argument.
std::string shown(std::string_view word) { return std::string(word); }

bool wordInt(std::string_view word, int *value) { return parse_int_prefix(word, value) > 0; }
bool wordDouble(std::string_view word, double *value) { return parse_double_prefix(word, value) > 0; }

int readHeader(OffData *d) {
  read_line_trim(d->in, &d->line);
  std::string header(d->line);  // NUL-terminated: the walk may look one past the end
  const char *h = header.c_str();
  int pos = 0;
  // A leading S must be followed by T; "SOFF" fails with code 2.
  if (h[pos] == 'S') {
    if (h[pos + 1] != 'T') return fail(*d, 2, "It isn't OFF header");
    d->texture = true;
    pos += 2;
  }
  // Each optional letter, in this order, at most once.
  const std::pair<char, bool *> letters[] = {
      {'C', &d->color}, {'N', &d->normals}, {'4', &d->fourth}, {'n', &d->ndimLine}};
  // Letters are checked only in this order: "NCOFF" fails, because once N is taken C is no longer
  // looked for and "COFF" is not "OFF".
  for (const auto &[letter, flag] : letters) {
    if (h[pos] == letter) {
      *flag = true;
      ++pos;
    }
  }
  // d->at is the number of letters before "OFF": "STCNOFF" gives 4.
  d->at = pos;
  if (std::strncmp(h + pos, "OFF", 3) != 0) return fail(*d, 2, "It isn't OFF header");
  return 0;
}

// The dimension line (when there is one) and the counts line.
int readCounts(OffData *d) {
  read_line_trim(d->in, &d->line);
  // A line that is one integer is taken as the dimension whether or not the header has 'n'; with
  // 'n' the line is required.
  if (string_is_integer(d->line)) {
    if (!wordInt(d->line, &d->ndim)) return fail(*d, 3, "Can't read Ndim");
    if (d->ndim < 1) return fail(*d, 3, "Ndim must be more than 0");
    read_line_trim(d->in, &d->line);
  } else if (d->ndimLine) {
    return fail(*d, 3, "Didn't set Ndim");
  }
  int c[3];
  TextScanner scan(d->line);
  // The third count (edges) must be present but is not kept.
  if (!scan.scan_int(&c[0]) || !scan.scan_int(&c[1]) || !scan.scan_int(&c[2]))
    return fail(*d, 3, "Can't read count of points, faces and edges.");
  d->npoints = c[0];
  d->nfaces = c[1];
  const long long ndim = d->ndim;
  // S is computed in long long because the two ndim terms could pass INT_MAX. With header
  // "STCN4OFF" and ndim 3, S = 3 + 1 + 3 + 2 = 9.
  d->values = ndim + (d->fourth ? 1 : 0) + (d->normals ? ndim : 0) + (d->texture ? 2 : 0);
  return 0;
}

// Reads `count` numbers of point i into `out` (when kept); a failure gives
// `code` with the message for component k.
int pointValues(OffData *d, WordCursor *words, int i, int count, std::vector<double> *out, int code,
                const char *format) {
  for (int k = 0; k < count; ++k) {
    double v = 0;
    std::string_view word;
    words->next(&word);
    if (!wordDouble(word, &v)) return fail(*d, code, format, i, k, shown(word).c_str());
    // With out null the value is checked but dropped.
    if (out) out->push_back(v);
  }
  return 0;
}

int readPointColor(OffData *d, WordCursor *words, int i, long long extra) {
  std::string_view word;
  // One extra word is a material, read as an int.
  if (extra == 1) {
    int material = 0;
    words->next(&word);
    if (!wordInt(word, &material)) return fail(*d, 8, "Can't read point's #%d material: `%s`", i, shown(word).c_str());
    // readPoint has already pushed a 0 for point i, so the material overwrites that entry by
    // index.
    if (d->keepPointMaterials) d->pointMaterials[i] = material;
    d->hasPointMaterials = 1;
    return 0;
  }
  // Three values leave alpha at 1.0 and four replace it. A bad component gives code 9 for three
  // values and 10 for four.
  double color[4] = {0, 0, 0, 1.0};
  int code = extra == 3 ? 9 : 10;
  for (int k = 0; k < extra; ++k) {
    words->next(&word);
    if (!wordDouble(word, &color[k]))
      return fail(*d, code, "Can't read point's #%d color's component %d: `%s`", i, k, shown(word).c_str());
  }
  // This overwrites the four zeros that readPoint pushed for point i.
  if (d->keepPointColors) std::copy(color, color + 4, &d->pointColors[4 * static_cast<std::size_t>(i)]);
  d->hasPointColors = 1;
  return 0;
}

int readPoint(OffData *d, int i) {
  read_line_trim(d->in, &d->line);
  WordCursor words(d->line);
  long long found = string_count_of_words(d->line), s = d->values;
  // Without C the word count must equal S exactly. With C, the words left over make up the colour
  // part: with S = 6, a 7-word line has a material, a 9-word line an RGB colour and a 10-word line
  // an RGBA colour.
  if (!d->color && found != s)
    return fail(*d, 4, "Cant read data of points. It's must be %lld values, but finded %lld.", s, found);
  long long extra = found - s;
  if (d->color && extra != 1 && extra != 3 && extra != 4)
    return fail(*d, 4, "Cant read data of points. It's must be %lld,%lld or %lld values, but found %lld.", s + 1, s + 3,
                s + 4, found);
  // Values are taken in file order: coordinates, fourth value, normals, colour or material, then
  // texture.
  int code = pointValues(d, &words, i, d->ndim, &d->points, 5, "Can't read point's #%d coords %d: `%s`");
  if (code == 0 && d->fourth) {
    double v = 0;
    std::string_view word;
    words.next(&word);
    if (!wordDouble(word, &v)) return fail(*d, 6, "Can't read point's #%d function: `%s`", i, shown(word).c_str());
    if (d->keepFourth) d->fourthValues.push_back(v);
  }
  if (code == 0 && d->normals)
    code = pointValues(d, &words, i, d->ndim, d->keepNormals ? &d->normalValues : nullptr, 7,
                       "Can't read point's #%d normal's coords %d: `%s`");
  if (code == 0 && d->color) {
    // Both arrays get an entry for every point though only one is filled, so their indexes stay
    // equal to point numbers. A point with a material has colour 0,0,0,0, and a point with a
    // colour has material 0.
    if (d->keepPointMaterials) d->pointMaterials.push_back(0);
    if (d->keepPointColors) d->pointColors.insert(d->pointColors.end(), 4, 0.0);
    code = readPointColor(d, &words, i, extra);
  }
  if (code == 0 && d->texture)
    code = pointValues(d, &words, i, 2, d->keepTexture ? &d->textureValues : nullptr, 11,
                       "Can't read point's #%d texture coords %d: `%s`");
  return code;
}

// Material or colour after the nodes of face f: 1, 3 or 4 values; any other
// number of trailing values is ignored.
int readFaceColor(OffData *d, WordCursor *words, int f) {
  // The words left after the nodes decide what follows: 1 is a material, 3 or 4 a colour, and 0, 2
  // or more than 4 are not read.
  int extra = string_count_of_words(words->rest);
  std::string_view word;
  if (extra == 1) {
    int material = 0;
    words->next(&word);
    if (!wordInt(word, &material)) return fail(*d, 15, "Can't read face's #%d material: `%s`", f, shown(word).c_str());
    // readOff pushed placeholders for face f before calling readFace, so this writes by index.
    if (d->keepFaceMaterials) d->faceMaterials[f] = material;
    d->hasFaceMaterials = 1;
  } else if (extra == 3 || extra == 4) {
    double color[4] = {0, 0, 0, 1.0};
    for (int k = 0; k < extra; ++k) {
      words->next(&word);
      if (!wordDouble(word, &color[k]))
        return fail(*d, extra == 3 ? 16 : 17, "Can't read face's #%d color component %d: `%s`", f, k,
                    shown(word).c_str());
    }
    if (d->keepFaceColors) std::copy(color, color + 4, &d->faceColors[4 * static_cast<std::size_t>(f)]);
    d->hasFaceColors = 1;
  }
  return 0;
}

int readFace(OffData *d, int f) {
  read_line_trim(d->in, &d->line);
  WordCursor words(d->line);
  int size = 0;
  std::string_view word;
  words.next(&word);
  if (!wordInt(word, &size)) return fail(*d, 12, "Can't read face's #%d size: `%s`", f, shown(word).c_str());
  if (size < 1) {
    // Only this failure is recorded at the reader's current line number instead of the header
    // position.
    rw_mesh_set_errorf(d->in->line_number(), "Face's #%d size must be at least 1: `%s`", f, shown(word).c_str());
    return 13;
  }
  // The count is refused before any node is read, so offsets stay within int.
  if (d->nodes.size() + static_cast<std::size_t>(size) > static_cast<std::size_t>(INT_MAX))
    return fail(*d, 14, "Can't read face's #%d component %d: `%s`", f, 0, "");
  for (int k = 0; k < size; ++k) {
    int node = 0;
    // A line with fewer nodes than size leaves word empty, which fails the conversion and gives
    // code 14.
    words.next(&word);
    if (!wordInt(word, &node))
      return fail(*d, 14, "Can't read face's #%d component %d: `%s`", f, k, shown(word).c_str());
    // Nodes are 0-based and must be below npoints: with npoints 4, node 4 fails, and with no
    // points every face of size 1 or more fails.
    if (node < 0 || node >= d->npoints)
      return fail(*d, 14, "Face's #%d component %d is out of range: `%s`", f, k, shown(word).c_str());
    d->nodes.push_back(node);
  }
  d->offsets.push_back(static_cast<int>(d->nodes.size()));
  // The face's trailing attribute words are read last, and their code becomes the face's code.
  return readFaceColor(d, &words, f);
}

int readOff(OffData *d) {
  int code = readHeader(d);
  if (code == 0) code = readCounts(d);
  if (code != 0) return code;
  if (d->npoints > 0) {
    // Each point line holds S words and their separators.
    const int lineBytes = static_cast<int>(std::min<long long>(2 * d->values, INT_MAX));
    auto n = static_cast<std::size_t>(reserve_bound(d->in, d->npoints, lineBytes));
    // Coordinates are reserved by their own count: the dimension comes from
    // the file too, and each value takes at least two bytes of it.
    auto coords = static_cast<std::size_t>(reserve_bound(d->in, static_cast<long long>(d->npoints) * d->ndim, 2));
    d->points.reserve(coords);
    if (d->normals && d->keepNormals) d->normalValues.reserve(coords);
    if (d->color && d->keepPointColors) d->pointColors.reserve(4 * n);
  }
  // Points are read one line each, and the first non-zero code ends the loop.
  for (int i = 0; i < d->npoints && code == 0; ++i) code = readPoint(d, i);
  // Faces are read only after all points, because readFace checks each node against npoints.
  if (code != 0 || d->nfaces <= 0) return code;
  auto n = static_cast<std::size_t>(reserve_bound(d->in, d->nfaces, 4));
  d->offsets.reserve(n + 1);
  d->nodes.reserve(3 * n);
  if (d->keepFaceMaterials) d->faceMaterials.reserve(n);
  if (d->keepFaceColors) d->faceColors.reserve(4 * n);
  // The leading 0 means face f spans nodes[offsets[f]] up to nodes[offsets[f + 1]].
  d->offsets.push_back(0);
  for (int f = 0; f < d->nfaces && code == 0; ++f) {
    // Placeholders are pushed before each face so that readFaceColor can write by index f. Faces
    // without attributes keep material 0 and colour 0,0,0,0.
    if (d->keepFaceMaterials) d->faceMaterials.push_back(0);
    if (d->keepFaceColors) d->faceColors.insert(d->faceColors.end(), 4, 0.0);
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
  LineReader in;
  if (format_open_reader(&in, path) != 0) return 1;
  OffData d;
  d.in = &in;
  // A null array turns keeping off, so its values are parsed and checked but not collected.
  d.keepFourth = fourth != nullptr;
  d.keepNormals = normals != nullptr;
  d.keepPointMaterials = pointMaterials != nullptr;
  d.keepPointColors = pointColors != nullptr;
  d.keepTexture = texture != nullptr;
  d.keepFaceMaterials = faceMaterials != nullptr;
  d.keepFaceColors = faceColors != nullptr;
  int code = format_read_guarded(1, [&] { return readOff(&d); });
  // A non-zero code leaves every out-pointer as the caller set it.
  if (code != 0) return code;
  // hasPointMaterials and hasPointColors report what the point lines held, while hasFourth,
  // hasNormals and hasTexture come from the header letters.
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
