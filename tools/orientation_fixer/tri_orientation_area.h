#pragma once
// Area tests of the triangles of a triangle surface. Points are three doubles
// each; a triangle is three point indices.

// |(P1 - P0) x (P2 - P0)|: twice the triangle's area.
double TriCorrectOrientationSquareTri(const double *points, const int *triangle);
// 1 when value > eps, else 0.
int TriCorrectOrientationCheckSquareEps(double value, double eps);
// 1 when value > 1e-12, else 0.
int TriCorrectOrientationCheckSquare(double value);
// 1 when twice the triangle's area exceeds 1e-12, else 0.
int TriCorrectOrientationCheckTri(const double *points, const int *triangle);
// 1 when twice the triangle's area exceeds eps, else 0.
int TriCorrectOrientationCheckTriEps(const double *points, const int *triangle, double eps);
// 0 when count <= 0 or no triangle passes the 1e-12 test, 2 when all pass,
// 1 when some do.
int TriCorrectOrientationCheckTris(const double *points, const int *triangles, int count);
