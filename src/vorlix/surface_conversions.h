#pragma once
// Moving a surface between an unstructured mesh and the surface records:
// triangle arrays, the oriented triangle surface (Polyhedron) and the polygon
// surface (PolyhedralComplex). The source is never changed; every output is a
// fresh copy. A conversion to a surface form returns 1 without writing
// anything when a cell is not of the surface kind (or its nodes lie outside
// the connectivity), else 0. Points are 3 doubles each, triangles 3 point
// numbers each.

#include <vector>

#include "src/mesh/mesh_records.h"

struct Polyhedron;
struct PolyhedralComplex;

// Triangles only. pointMarks and materials may be null (not asked); each is
// emptied when the mesh has no such mask.
int unstructedMeshConvertToTriangleSurface(const UnstructedMesh *mesh, int *npoints, std::vector<double> *points,
                                           std::vector<int> *pointMarks, int *ntriangles,
                                           std::vector<int> *triangles, std::vector<int> *materials);
// Replaces the mesh by the triangles; pointMarks and materials may be null.
int unstructedMeshConvertFromTriangleSurface(UnstructedMesh *mesh, int npoints, const double *points,
                                             const int *pointMarks, int ntriangles, const int *triangles,
                                             const int *materials);

// Fills the polyhedron's points, triangles and materials; its other fields
// are left for polyhedron_reconstruct.
int unstructedMeshConvertToPolyhedron(const UnstructedMesh *mesh, Polyhedron *polyhedron);
// Replaces the mesh by the polyhedron's triangles (cell mask = its materials).
int unstructedMeshConvertFromPolyhedron(UnstructedMesh *mesh, const Polyhedron *polyhedron);

// Triangles, quads and polygons: stores the point count into the complex and
// hands out copies of the points, point marks (when asked), the face count,
// the face sizes, the faces and the materials (when asked).
int unstructedMeshConvertToPolyhedralSurface(const UnstructedMesh *mesh, PolyhedralComplex *complex,
                                             std::vector<double> *points, std::vector<int> *pointMarks, int *nfaces,
                                             std::vector<int> *faceSizes, std::vector<std::vector<int>> *faces,
                                             std::vector<int> *materials);
// The same into the complex's own inputs; the adjacency is built afterwards.
int unstructedMeshConvertToPolyhedralComplex(const UnstructedMesh *mesh, PolyhedralComplex *complex);
