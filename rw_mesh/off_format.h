#pragma once
// OFF polygon files with the optional attributes that the header letters
// announce: texture coordinates ("ST"), colours or materials ("C"), normals
// ("N"), a fourth value per point ("4") and a point dimension other than 3
// ("n").

#include <vector>

// Reads an OFF file. Every out-pointer may be null. Point outputs (npoints to
// texture) are stored only when the file has points, face outputs (nfaces to
// faceColors) only when it has faces; the caller initialises them. Point
// colours and face colours hold 4 values (alpha 1.0 when the file gives 3);
// face nodes are counted from 0, with offsets (nfaces + 1 entries, the first
// 0). Result 0, or a failure code 1 to 17.
int read_format_off(int *npoints, std::vector<double> *points, int *ndim, int *hasFourth, std::vector<double> *fourth,
                    int *hasNormals, std::vector<double> *normals, int *hasPointMaterials,
                    std::vector<int> *pointMaterials, int *hasPointColors, std::vector<double> *pointColors,
                    int *hasTexture, std::vector<double> *texture, int *nfaces, std::vector<int> *faceNodes,
                    std::vector<int> *faceOffsets, int *hasFaceMaterials, std::vector<int> *faceMaterials,
                    int *hasFaceColors, std::vector<double> *faceColors, const char *path);

// Writes an OFF file; each attribute array may be null (not written). 0, or 1
// when the file cannot be created or written.
int write_format_off(int npoints, const double *points, int ndim, const double *fourth, const double *normals,
                     const int *pointMaterials, const double *pointColors, const double *texture, int nfaces,
                     const int *faceNodes, const int *faceOffsets, const int *faceMaterials, const double *faceColors,
                     const char *path);
