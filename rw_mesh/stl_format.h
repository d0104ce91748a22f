#pragma once
// STL triangle soups: ASCII files with one or more solids and binary files.
// Every facet carries its own three points (9 doubles) and its normal (3
// doubles); in what the ASCII reader hands back, solid numbers are the
// ordinal (from 1) of the facet's solid in the file.

#include <cstdio>
#include <vector>

// Reads an ASCII or binary file (ASCII when its first five bytes are
// "solid"). Every out-pointer may be null. solidIds is only filled for ASCII
// files (left empty for binary ones). 0, or 1 with the failure in the error
// state.
int read_format_stl(int *nfacets, std::vector<double> *points, std::vector<double> *normals, std::vector<int> *solidIds,
                    const char *path);
// The two variants, reading from the current position of an open file.
int read_format_stl_ascii(std::FILE *file, int *nfacets, std::vector<double> *points, std::vector<double> *normals,
                          std::vector<int> *solidIds);
int read_format_stl_binary(std::FILE *file, int *nfacets, std::vector<double> *points, std::vector<double> *normals);
// Reads through read_format_stl and adds the triangle list (3i, 3i+1, 3i+2);
// ncoords receives 9 times the facet count. `unused` is not looked at.
int read_format_stl_simplified(int *ncoords, std::vector<double> *points, int *ntri, std::vector<int> *triangles,
                               std::vector<double> *normals, void *unused, const char *path);

// binary non-zero: the single-solid binary writer; else the multi-solid
// ASCII writer.
int write_format_stl(int nfacets, const double *points, const double *normals, const int *solidIds, const char *path,
                     int binary);
// One solid named "noname", ASCII (binary == 0) or binary.
int write_format_stl_legacy(int nfacets, const double *points, const double *normals, const char *path, int binary);
// One ASCII solid "face_<n>" per distinct solid number, in increasing order;
// solidIds null writes the single ASCII solid.
int write_format_stl_multisolid(int nfacets, const double *points, const double *normals, const int *solidIds,
                                const char *path);
// Builds the facets from a point list (3 doubles per point) and triangles of
// point indices (from 0), then writes like write_format_stl.
int write_format_stl_simpifiled(int npoints, const double *points, int ntri, const int *triangles, const int *solidIds,
                                const double *normals, const char *path, int binary);
