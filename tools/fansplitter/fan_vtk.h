#pragma once
// The triangle surface of fansplitter as a legacy VTK file.

struct Polyhedron;

namespace fansplitter {

// Writes the triangles of `surface` as an ASCII legacy VTK file whatever the
// suffix, with the point vectors "PointNormals" when the surface has point
// normals and the integer cell mask "CellsMask" when `mask` (one entry per
// triangle) is given. An absent path writes nothing. 0, or 1 when the file
// could not be written.
int saveVtkWithData(const Polyhedron *surface, const int *mask, const char *path);

}  // namespace fansplitter
