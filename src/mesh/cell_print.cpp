/*
 * Prints cell type names and a cell's node list to standard output by looking the type code up in
 * a small name table; an unknown code prints as "undef" or "undefined".
 */
#include "src/mesh/cell_print.h"

#include <cstdio>

namespace {

struct TypeName {
  int type;
  const char *name;
  const char *shortname;
};

constexpr TypeName kNames[] = {
    {0, "none", "none"},         {5, "triangle", "tri"}, {7, "polygon", "poly"},
    {9, "quad", "quad"},         {10, "tetrahedron", "tetra"}, {11, "voxel", "voxel"},
    {12, "hexahedron", "hex"},   {13, "wedge", "wed"},   {14, "pyramid", "pyr"},
};

const TypeName *findType(int type) {
  for (const TypeName &t : kNames)
    if (t.type == type) return &t;
  return nullptr;
}

}  // namespace

int _printf_cell_type_shortname(int type) {
  const TypeName *t = findType(type);
  return std::printf("%s", t ? t->shortname : "undef");
}

int _printf_cell_type_name(int type) {
  const TypeName *t = findType(type);
  return std::printf("%s", t ? t->name : "undefined");
}

// A cell prints as its short name and nodes, e.g. "tri [ 4, 7, 9]"; with no nodes it prints "tri[
// ]", without the space.
void _printf_cell(const int nodes[], int n, int type) {
  _printf_cell_type_shortname(type);
  if (n <= 0) {
    std::printf("[ ]");
    return;
  }
  std::printf(" [");
  for (int k = 0; k < n - 1; ++k) std::printf(" %d,", nodes[k]);
  std::printf(" %d]", nodes[n - 1]);
}
