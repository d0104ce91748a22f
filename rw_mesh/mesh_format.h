#pragma once
// The MESH keyword format (files named *.mesh).
//
// Points are three doubles each with one int reference per point; elements
// are flat node lists (3 per triangle, 4 per quadrilateral and tetrahedron,
// 8 per hexahedron) with node numbers counted from 0, and one int reference
// per element. In the file every line begins with a blank and node numbers
// count from 1. This module selects no numeric locale and records nothing in
// the error state: it prints its own messages.

#include <string_view>
#include <vector>

class LineReader;

// Reads a MESH file; 0 or -1. Every out-pointer may be NULL: a NULL count is
// not stored, an array read for a NULL array pointer is dropped. The outputs
// of a block kind the file does not hold are left untouched; a kind that
// occurs twice keeps its last block. On failure no output is touched.
// The file is checked before its data is handed out: counts must fit in the
// file, every data line must hold its values, every node number must name a
// point.
int read_format_mesh(int *npoints, std::vector<double> *points, std::vector<int> *pointRefs,
                     int *ntri, std::vector<int> *tri, std::vector<int> *triRefs,
                     int *nquad, std::vector<int> *quads, std::vector<int> *quadRefs,
                     int *ntet, std::vector<int> *tets, std::vector<int> *tetRefs,
                     int *nhex, std::vector<int> *hexes, std::vector<int> *hexRefs,
                     const char *path);

// Writes a MESH file; 0 or -1 (the file cannot be created or written). An
// empty path writes nothing and gives 0. dimension 3: three doubles per
// point; 2: two doubles per point, z written as 0; any other value writes no
// point lines. A NULL reference array is written as zeros; blocks with a
// count of 0 are left out. Arrays hold count x (values per item) entries.
int write_format_mesh(int npoints, const double *points, const int *pointRefs, int dimension,
                      int ntri, const int *tri, const int *triRefs,
                      int nquad, const int *quads, const int *quadRefs,
                      int ntet, const int *tets, const int *tetRefs,
                      int nhex, const int *hexes, const int *hexRefs,
                      const char *path);

// The elements of one MESH block, handed to the writer one by one in the
// order of the file: for callers whose elements do not lie in flat arrays of
// their own (a mesh with cells of several kinds writes each kind straight
// from its cell list, without copying it out first).
class MeshElementSource {
 public:
  virtual ~MeshElementSource() = default;
  // The number of elements of the block (0: the block is left out).
  virtual int count() const = 0;
  // Nodes (numbered from 0, as many as the block's kind has) and reference
  // of the next element. Called count() times.
  virtual void next(int *nodes, int *ref) = 0;
};

// write_format_mesh with the element blocks given as sources, in the order
// triangles, quadrilaterals, tetrahedra, hexahedra; a NULL source is an
// empty block. Points as in write_format_mesh.
int write_format_mesh_sources(int npoints, const double *points, const int *pointRefs, int dimension,
                              MeshElementSource *const blocks[4], const char *path);

// Reads one line, its line end kept; its length, or -1 at end of file.
int mesh_read_line(LineReader *file, std::string_view *line);
