#pragma once
// Points bound to an implicit surface F(x) = 0: their local frames, the
// rotation of cell derivatives into those frames, the mapping of search
// directions back, and the projection of points onto the surface.

// Writes F of each of the count points (x, y, z per point) into values_out.
// fdata is handed through unchanged; the seven trailing ints are always 0.
using ImplicitSurfaceFn = void (*)(const double *points, double *values_out, int count, void *fdata,
                                   int r1, int r2, int r3, int r4, int r5, int r6, int r7);

// Frames of the four points of a cell (4 x 9 doubles, row-major 3 x 3 each):
// 0 for mask 0, columns t1, t2, (0, 0, 1) for mask 2, identity otherwise.
int get_ml(const double *points, const int *cell, const int *masks4, ImplicitSurfaceFn fn,
           void *fdata, double *frames);
// Rotates the point gradients of a cell (four entries per axis) into the frames.
int change_gr(double *gx, double *gy, double *gz, const double *frames, const int *masks4);
// Rotates the three 4 x 4 element matrices into the frames.
void change_stif(double Kx[4][4], double Ky[4][4], double Kz[4][4], const double *frames,
                 int reserved);
// Maps the direction of every mask-2 point from its frame back to x, y, z.
int change_p(const double *points, double *direction, int npoints, const int *node_mask,
             ImplicitSurfaceFn fn, void *fdata);
// Central-difference gradient of F at count points (3 doubles per point).
void Grad_Implicit(const double *points, double *grad_out, int count, ImplicitSurfaceFn fn,
                   void *fdata);
// Moves the mask-2 points onto the surface: 0 done (or no fn), 1 still off it.
int projector(double *points, int npoints, const int *node_mask, ImplicitSurfaceFn fn,
              void *fdata);
