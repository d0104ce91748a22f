#pragma once
// Real roots of quadratic and cubic equations. Coefficients and discriminants
// below 1e-10 in magnitude count as zero.

// Roots of a x^2 + b x + c = 0: returns 2, 1 or 0 real roots, or -1 when every
// x solves it; unused roots are 0.
int equation_quadratic(double *roots, double a, double b, double c);
// Roots of a x^3 + b x^2 + c x + d = 0: returns 3, 2 (roots[1] the double
// root), 1 (roots[0] the real root), or the quadratic's code when a is 0;
// unused roots are 0.
int equation_cubic(double *roots, double a, double b, double c, double d);
