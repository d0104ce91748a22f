#pragma once
// The qi3d cell functional: a regularised barrier form of a quasi-isometric
// shape measure of one tetrahedron relative to its reference shape, and its
// sum over the active cells of a mesh.

// Parameters of the cell functional, owned by the optimisation driver.
struct Qi3dParams {
  int reserved0 = 0;
  double diagmin = 0.0;    // smallest usable Hessian diagonal of the diagonal step
  double eps = 0.0;        // regularisation of the barrier
  double reserved1 = 0.0;
  double reserved2 = 1.0;
  double vol = 1.0;        // reference volume of the volume term
  double theta = 0.0;      // weight of the volume term
};

// Geometry of one cell: rows of the Jacobian J (J0..J2), rows of its cofactor
// matrix (C0..C2), det J, rows of the reference map (R0..R2) and the reference
// weight. ref_points/ref_cell may be null (identity reference).
int qi3dbasis(const double *points, const int *cell, const double *ref_points, const int *ref_cell,
              int mode, double *J0, double *J1, double *J2, double *C0, double *C1, double *C2,
              double *det_out, double *R0, double *R1, double *R2, double *wref_out);

// The barrier chi(d) with regularisation eps.
double qi3dxi(double d, double eps);

// The term of one cell; writes its determinant and quality.
double qi3dlowfun(const Qi3dParams *params, const double *points, const int *cell,
                  const double *ref_points, const int *ref_cell, int mode, int reserved,
                  double *det_out, double *quality_out, double t, int flag, double w);

// Sum of the terms of the active cells (1e32 when saturated) with the smallest
// determinant, the smallest and largest quality and the cell of the largest.
double qi3dfun(const Qi3dParams *params, const double *points, const int *tets,
               const double *ref_points, const int *ref_tets, const int *cell_modes,
               const int *active, int ncells, int reserved, double *Jmin_out, double *qmin_out,
               double *qmax_out, int *imax_out, double t, int msglev);

// Internal pieces shared with the derivative routines.
// Shape-volume part G = (1 - theta) F^3 + theta (v + D^2 / v) / 2.
double _qi3d_shape_G(double theta, double v, double F, double D);
// F = sqrt(|J|^2 / 3) from the rows of J.
double _qi3d_frobenius(const double *J0, const double *J1, const double *J2);
