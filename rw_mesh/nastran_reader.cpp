#include <algorithm>
#include <climits>
#include <cstring>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/nastran_format.h"
#include "rw_mesh/node_numbers.h"
#include "rw_mesh/number_scan.h"

namespace {

constexpr int kMaxFields = 10;
constexpr int kLineSize = 1024;

bool isNameChar(char c) { return (c >= 'A' && c <= 'Z' && c != 'Q') || (c >= '0' && c <= '9'); }

// One card: its line (two for large fields) and where its fields stand.
struct NasCard {
  char line[kLineSize];
  char second[kLineSize];
  int nameLength = 0;
  char form = ' ';  // '*' large, ',' free, anything else small
  const char *start[kMaxFields];
  int width[kMaxFields];

  // Field k copied into `out` (kLineSize characters); empty when the card has
  // no such field or the line ends before it.
  void field(int k, char *out) const { strcpy_part(out, start[k], width[k]); }
};

// Field k of `text` at `column` (from 0) and `width` columns: what of it
// the line holds.
void fixedField(NasCard *card, int k, const char *text, int length, int column, int width) {
  card->start[k] = column < length ? text + column : text + length;
  card->width[k] = column < length ? std::min(width, length - column) : 0;
}

void splitFields(NasCard *card, int length, int secondLength) {
  for (int k = 0; k < kMaxFields; ++k) fixedField(card, k, card->line, 0, 0, 0);
  if (card->form == '*') {
    for (int k = 1; k <= 4; ++k) fixedField(card, k, card->line, length, 8 + 16 * (k - 1), 16);
    for (int k = 5; k <= 8; ++k) fixedField(card, k, card->second, secondLength, 8 + 16 * (k - 5), 16);
  } else if (card->form == ',') {
    const char *p = card->line;
    for (int k = 0; k < kMaxFields; ++k) {
      const char *comma = std::strchr(p, ',');
      card->start[k] = p;
      card->width[k] = static_cast<int>(comma ? comma - p : std::strlen(p));
      if (!comma) break;
      p = comma + 1;
    }
  } else {
    for (int k = 0; k < kMaxFields; ++k) fixedField(card, k, card->line, length, 8 * k, 8);
  }
}

struct NasData {
  std::vector<double> points;
  std::vector<int> numbers;  // GRID number of each point
  std::vector<int> connectivity, offsets, types, properties;
  std::vector<int> cardLines;  // line of each cell's card
  int ncells = 0, cellCapacity = 0, nodeCapacity = 0;
};

bool readGrid(const NasCard &card, int line, NasData *d) {
  char text[kLineSize];
  int id = 0;
  card.field(1, text);
  if (!word_to_int(text, &id)) {
    rw_mesh_set_error(line, "Error reading vertex ID");
    return false;
  }
  double xyz[3];
  for (int c = 0; c < 3; ++c) {
    card.field(3 + c, text);
    if (!word_to_double(text, &xyz[c])) {
      rw_mesh_set_error(line, "Error reading vertex coord");
      return false;
    }
  }
  if (d->numbers.size() == static_cast<std::size_t>(INT_MAX)) {
    rw_mesh_set_error(line, "Error reading vertex ID");
    return false;
  }
  d->numbers.push_back(id);
  d->points.insert(d->points.end(), xyz, xyz + 3);
  return true;
}

bool readCell(const NasCard &card, int line, int nodes, int type, NasData *d) {
  long long end = (d->ncells == 0 ? 0LL : d->offsets[d->ncells]) + nodes;
  if (d->ncells == INT_MAX - 1 || end > INT_MAX) {
    rw_mesh_set_error(line, "Error reading cell");
    return false;
  }
  int cell = d->ncells;
  allocate_cell(cell, &d->cellCapacity, &d->nodeCapacity, &d->offsets, &d->types, &d->properties, &d->connectivity,
                nodes);
  int first = d->offsets[cell];
  char text[kLineSize];
  for (int k = 0; k < nodes; ++k) {
    card.field(3 + k, text);
    if (!word_to_int(text, &d->connectivity[first + k])) {
      rw_mesh_set_error(line, "Error reading cell");
      return false;
    }
  }
  card.field(2, text);
  int property = 0;
  if (!word_to_int(text, &property)) property = 0;
  d->offsets[cell + 1] = first + nodes;
  d->types[cell] = type;
  d->properties[cell] = property;
  d->cardLines.push_back(line);
  d->ncells = cell + 1;
  return true;
}

// Reads the cards up to ENDDATA or the end of the file.
bool readCards(std::FILE *file, NasData *d) {
  NasCard card;
  int number = 0;
  for (;;) {
    int length = rw_mesh_read_line(file, card.line);
    if (length < 0) return true;
    ++number;
    if (length == 0 || card.line[0] == '$') continue;
    if (std::strcmp(card.line, "ENDDATA") == 0) return true;
    int name = 0;
    while (isNameChar(card.line[name])) ++name;
    if (name > 7 || card.line[name] == '\0') {
      rw_mesh_set_error(number, "Error reading line");
      return false;
    }
    card.form = card.line[name];
    int secondLength = 0;
    if (card.form == '*') {
      if (!read_line_skip_comment(file, card.second, &number)) {
        rw_mesh_set_error(number, "Error reading second line for large format");
        return false;
      }
      secondLength = static_cast<int>(std::strlen(card.second));
    }
    splitFields(&card, length, secondLength);
    card.line[name] = '\0';
    bool ok = true;
    if (std::strcmp(card.line, "GRID") == 0) {
      ok = readGrid(card, number, d);
    } else if (std::strcmp(card.line, "CTRIA3") == 0) {
      ok = readCell(card, number, 3, 5, d);
    } else if (std::strcmp(card.line, "CTETRA") == 0) {
      ok = readCell(card, number, 4, 10, d);
    }
    if (!ok) return false;
  }
}

// GRID numbers of the cells turned into point indices.
bool resolvePoints(NasData *d) {
  NodeNumberIndex index(d->numbers);
  const int npoints = static_cast<int>(d->numbers.size());
  for (int c = 0; c < d->ncells; ++c) {
    for (int k = d->offsets[c]; k < d->offsets[c + 1]; ++k) {
      int id = d->connectivity[k];
      int point = index.resolve(id);
      if (point < 0 || point >= npoints) {
        rw_mesh_set_errorf(d->cardLines[c], "Error reading cell. Unknown vertex ID %d", id);
        return false;
      }
      d->connectivity[k] = point;
    }
  }
  return true;
}

}  // namespace

void strcpy_part(char *dst, const char *src, int n) {
  int k = 0;
  for (; k < n && src[k] != '\0'; ++k) dst[k] = src[k];
  dst[k] = '\0';
}

int read_line_skip_comment(std::FILE *file, char *buffer, int *lineCounter) {
  for (;;) {
    int length = rw_mesh_read_line(file, buffer);
    if (length < 0) return 0;
    if (lineCounter) ++*lineCounter;
    if (length > 0 && buffer[0] != '$') return 1;
  }
}

int allocate_cell(int cell, int *cellCapacity, int *nodeCapacity, std::vector<int> *offsets, std::vector<int> *types,
                  std::vector<int> *properties, std::vector<int> *connectivity, int nodes) {
  if (*cellCapacity == 0) {
    *cellCapacity = 1;
    offsets->assign(2, 0);
    types->assign(1, 0);
    properties->assign(1, 0);
  }
  while (cell >= *cellCapacity) *cellCapacity = *cellCapacity > INT_MAX / 2 ? INT_MAX : 2 * *cellCapacity;
  offsets->resize(static_cast<std::size_t>(*cellCapacity) + 1);
  types->resize(*cellCapacity);
  properties->resize(*cellCapacity);
  if (*nodeCapacity == 0) *nodeCapacity = 3;
  long long need = static_cast<long long>((*offsets)[cell]) + nodes;
  while (*nodeCapacity < need) *nodeCapacity = *nodeCapacity > INT_MAX / 2 ? INT_MAX : 2 * *nodeCapacity;
  connectivity->resize(*nodeCapacity);
  return 0;
}

int read_format_nas(int *npoints, std::vector<double> *points, int *ncells, std::vector<int> *connectivity,
                    std::vector<int> *offsets, std::vector<int> *types, std::vector<int> *properties,
                    const char *path) {
  FilePtr file = format_open(path, "r");
  if (!file) return 1;
  NasData d;
  if (!readCards(file.get(), &d) || !resolvePoints(&d)) return 1;
  if (d.ncells > 0) {
    d.offsets.resize(static_cast<std::size_t>(d.ncells) + 1);
    d.types.resize(d.ncells);
    d.properties.resize(d.ncells);
    d.connectivity.resize(d.offsets[d.ncells]);
  }
  if (npoints) *npoints = static_cast<int>(d.numbers.size());
  if (points) *points = std::move(d.points);
  if (ncells) *ncells = d.ncells;
  if (connectivity) *connectivity = std::move(d.connectivity);
  if (offsets) *offsets = std::move(d.offsets);
  if (types) *types = std::move(d.types);
  if (properties) *properties = std::move(d.properties);
  return 0;
}
