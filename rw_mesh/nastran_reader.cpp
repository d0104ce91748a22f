/*
 * Reads NASTRAN bulk data in two passes. readCards walks the lines and splits each card into
 * fields by the character after its name: ',' for free fields, '*' for large fields spread over
 * two lines, anything else for small fields. It appends GRID points and CTRIA3/CTETRA cells to one
 * NasData, and the cells keep their raw GRID numbers and card lines. resolvePoints then replaces
 * those numbers with point indices. read_format_nas trims arrays grown by doubling in
 * allocate_cell, and it writes the out-pointers only after both passes succeed.
 */
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "rw_mesh/error_state.h"
#include "rw_mesh/format_file.h"
#include "rw_mesh/line_reader.h"
#include "rw_mesh/nastran_format.h"
#include "rw_mesh/node_numbers.h"
#include "rw_mesh/number_scan.h"

namespace {

// Field 0 is the card name field, so a small card holds the name plus nine data fields.
constexpr int kMaxFields = 10;

// The card name is the leading run of these characters. The first other character gives the field
// form, so in "GRID*" the name is "GRID".
bool isNameChar(char c) { return (c >= 'A' && c <= 'Z' && c != 'Q') || (c >= '0' && c <= '9'); }

// The fields of one card, as views into its line (and second line for large
// fields). A field that the line does not reach is empty.
struct NasCard {
  std::string_view field[kMaxFields];
};

// Columns [column, column + width) of a line, as far as the line goes.
std::string_view columns(std::string_view line, std::size_t column, std::size_t width) {
  // substr clips the width at the line end: a 20-character line gives columns 16 to 19 for a field
  // at 16. A start past the end gives an empty field.
  return column < line.size() ? line.substr(column, width) : std::string_view();
}

void splitFields(NasCard *card, char form, std::string_view line, std::string_view second) {
  for (std::string_view &f : card->field) f = std::string_view();
  if (form == '*') {
    // Field k of the first line starts at 8 + 16(k - 1), e.g. field 3 at column 40. Fields 5 to 8
    // take the same columns of the second line.
    for (int k = 1; k <= 4; ++k) card->field[k] = columns(line, 8 + 16 * (k - 1), 16);
    for (int k = 5; k <= 8; ++k) card->field[k] = columns(second, 8 + 16 * (k - 5), 16);
  } else if (form == ',') {
    for (int k = 0; k < kMaxFields; ++k) {
      std::size_t comma = line.find(',');
      // Each field runs to the next comma, and the last one takes the rest of the line.
      // "GRID,1,,0.,1.,2." gives field 1 "1", an empty field 2 and coordinates in fields 3 to 5.
      card->field[k] = line.substr(0, comma);
      if (comma == std::string_view::npos) break;
      line.remove_prefix(comma + 1);
    }
  } else {
    for (int k = 0; k < kMaxFields; ++k) card->field[k] = columns(line, 8 * k, 8);
  }
}

// "%d" / "%lf" of a field.
bool fieldInt(std::string_view field, int *value) { return TextScanner(field).scan_int(value); }
bool fieldDouble(std::string_view field, double *value) { return TextScanner(field).scan_double(value); }

struct NasData {
  std::vector<double> points;
  std::vector<int> numbers;  // GRID number of each point
  std::vector<int> connectivity, offsets, types, properties;
  std::vector<int> cardLines;  // line of each cell's card
  int ncells = 0, cellCapacity = 0, nodeCapacity = 0;
};

bool readGrid(const NasCard &card, int line, NasData *d) {
  int id = 0;
  // The point count is capped at INT_MAX so that npoints still fits in an int.
  if (!fieldInt(card.field[1], &id) || d->numbers.size() == static_cast<std::size_t>(INT_MAX)) {
    rw_mesh_set_error(line, "Error reading vertex ID");
    return false;
  }
  double xyz[3];
  for (int c = 0; c < 3; ++c) {
    // Coordinates come from fields 3 to 5; field 2 is not read.
    if (!fieldDouble(card.field[3 + c], &xyz[c])) {
      rw_mesh_set_error(line, "Error reading vertex coord");
      return false;
    }
  }
  d->numbers.push_back(id);
  d->points.insert(d->points.end(), xyz, xyz + 3);
  return true;
}

bool readCell(const NasCard &card, int line, int nodes, int type, NasData *d) {
  // The node end is computed in long long and the cell count is kept below INT_MAX. This lets
  // offsets[ncells + 1] and every node index fit in int.
  long long end = (d->ncells == 0 ? 0LL : d->offsets[d->ncells]) + nodes;
  if (d->ncells == INT_MAX - 1 || end > INT_MAX) {
    rw_mesh_set_error(line, "Error reading cell");
    return false;
  }
  const int cell = d->ncells;
  allocate_cell(cell, &d->cellCapacity, &d->nodeCapacity, &d->offsets, &d->types, &d->properties, &d->connectivity,
                nodes);
  const int first = d->offsets[cell];
  for (int k = 0; k < nodes; ++k) {
    // Raw GRID numbers go straight into connectivity. On failure ncells is not advanced, so the
    // partly written cell is dropped.
    if (!fieldInt(card.field[3 + k], &d->connectivity[first + k])) {
      rw_mesh_set_error(line, "Error reading cell");
      return false;
    }
  }
  int property = 0;
  // A property field that is empty or not a number gives 0.
  if (!fieldInt(card.field[2], &property)) property = 0;
  d->offsets[cell + 1] = first + nodes;
  d->types[cell] = type;
  d->properties[cell] = property;
  d->cardLines.push_back(line);
  d->ncells = cell + 1;
  return true;
}

// Reads the cards up to ENDDATA or the end of the file.
bool readCards(LineReader *in, NasData *d) {
  std::string_view line, second;
  std::string first;  // a large-field card's first line, kept while its second is read
  NasCard card;
  for (;;) {
    // Reaching the end of the file without ENDDATA still counts as success.
    if (rw_mesh_read_line(in, &line) < 0) return true;
    int number = in->line_number();
    if (line.empty() || line[0] == '$') continue;
    if (line == "ENDDATA") return true;
    std::size_t name = 0;
    while (name < line.size() && isNameChar(line[name])) ++name;
    // A name longer than seven characters, or a line made only of name characters such as "GRID",
    // leaves no form character and is rejected.
    if (name > 7 || name == line.size()) {
      rw_mesh_set_error(number, "Error reading line");
      return false;
    }
    const char form = line[name];
    if (form == '*') {
      first.assign(line);
      line = first;
      // number counts every line read, skipped comments included, so errors point at the second
      // line.
      if (!read_line_skip_comment(in, &second, &number)) {
        rw_mesh_set_error(number, "Error reading second line for large format");
        return false;
      }
    }
    splitFields(&card, form, line, second);
    const std::string_view cardName = line.substr(0, name);
    bool ok = true;
    // Cards with other names, continuation lines included, pass through without effect.
    if (cardName == "GRID") {
      ok = readGrid(card, number, d);
    } else if (cardName == "CTRIA3") {
      ok = readCell(card, number, 3, 5, d);
    } else if (cardName == "CTETRA") {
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
      const int id = d->connectivity[k];
      const int point = index.resolve(id);
      // A negative or out-of-range index means the GRID number was never defined. The error names
      // the cell's card line.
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

int read_line_skip_comment(LineReader *file, std::string_view *line, int *lineCounter) {
  for (;;) {
    if (rw_mesh_read_line(file, line) < 0) return 0;
    // Skipped empty and comment lines are counted too.
    if (lineCounter) ++*lineCounter;
    if (!line->empty() && (*line)[0] != '$') return 1;
  }
}

int allocate_cell(int cell, int *cellCapacity, int *nodeCapacity, std::vector<int> *offsets, std::vector<int> *types,
                  std::vector<int> *properties, std::vector<int> *connectivity, int nodes) {
  // The first call sets offsets to {0, 0}, so offsets[0] is 0 before any cell exists.
  if (*cellCapacity <= 0) {
    *cellCapacity = 1;
    offsets->assign(2, 0);
  }
  while (cell >= *cellCapacity) *cellCapacity = *cellCapacity > INT_MAX / 2 ? INT_MAX : 2 * *cellCapacity;
  offsets->resize(static_cast<std::size_t>(*cellCapacity) + 1);
  types->resize(*cellCapacity);
  properties->resize(*cellCapacity);
  if (*nodeCapacity <= 0) *nodeCapacity = 3;
  const long long need = static_cast<long long>((*offsets)[cell]) + nodes;
  while (*nodeCapacity < need) *nodeCapacity = *nodeCapacity > INT_MAX / 2 ? INT_MAX : 2 * *nodeCapacity;
  connectivity->resize(*nodeCapacity);
  return 0;
}

int read_format_nas(int *npoints, std::vector<double> *points, int *ncells, std::vector<int> *connectivity,
                    std::vector<int> *offsets, std::vector<int> *types, std::vector<int> *properties,
                    const char *path) {
  LineReader in;
  if (format_open_reader(&in, path) != 0) return 1;
  NasData d;
  // If either pass fails, 1 is returned and no output is touched.
  if (format_read_guarded(1, [&] { return readCards(&in, &d) ? 0 : 1; }) != 0 || !resolvePoints(&d)) return 1;
  if (d.ncells > 0) {
    d.offsets.resize(static_cast<std::size_t>(d.ncells) + 1);
    d.types.resize(d.ncells);
    d.properties.resize(d.ncells);
    // Connectivity is cut to offsets[ncells], the end of the last cell.
    d.connectivity.resize(d.offsets[d.ncells]);
  } else {
    // With no cells, every cell array is returned empty, offsets included.
    d.offsets.clear();
    d.types.clear();
    d.properties.clear();
    d.connectivity.clear();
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
