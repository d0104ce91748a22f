/*
 * Finds roots with the discriminant for quadratics and, for cubics, through Q and R of the monic
 * form, dropping to a lower degree when the leading coefficient is below ROOT_EPS.
 */
#include "utils/polynomial_roots.h"

#include <cmath>

namespace {
constexpr double ROOT_EPS = 1e-10;
}

int equation_quadratic(double *roots, double a, double b, double c) {
  if (std::fabs(a) < ROOT_EPS) {
    if (std::fabs(b) < ROOT_EPS) {
      roots[0] = 0.0;
      roots[1] = 0.0;
      return std::fabs(c) < ROOT_EPS ? -1 : 0;
    }
    roots[0] = -c / b;
    roots[1] = 0.0;
    return 1;
  }
  const double D = b * b - 4 * a * c;
  if (D > ROOT_EPS) {
    roots[0] = (-b + std::sqrt(D)) / (2 * a);
    roots[1] = (-b - std::sqrt(D)) / (2 * a);
    return 2;
  }
  if (D < -ROOT_EPS) {
    roots[0] = 0.0;
    roots[1] = 0.0;
    return 0;
  }
  roots[0] = -b / (2 * a);
  roots[1] = 0.0;
  return 1;
}

int equation_cubic(double *roots, double a, double b, double c, double d) {
  roots[0] = 0.0;
  roots[1] = 0.0;
  roots[2] = 0.0;
  if (std::fabs(a) < ROOT_EPS) return equation_quadratic(roots, b, c, d);
  const double A = b / a, B = c / a, C = d / a;
  const double Q = (A * A - 3 * B) / 9;
  const double R = (A * (2 * A * A - 9 * B) + 27 * C) / 54;
  const double Q3 = Q * Q * Q;
  const double R2 = R * R;
  // Q^3 > R^2 means three distinct real roots, given by the cosine form.
  if (Q3 > R2) {
    const double theta = std::acos(R / std::sqrt(Q3));
    const double s = -2 * std::sqrt(Q);
    roots[0] = s * std::cos(theta / 3) - A / 3;
    roots[1] = s * std::cos((theta + 6.283185307179586) / 3) - A / 3;
    roots[2] = s * std::cos((theta - 6.283185307179586) / 3) - A / 3;
    return 3;
  }
  // Otherwise there is one real root by cube roots. For x^3 - 3x + 2, Q = R = 1, U = -1 and V =
  // -1, so roots[0] = -2, and im = 0 makes 1 the double root, returning 2.
  const double w = std::pow(std::fabs(R) + std::sqrt(R2 - Q3), 0.3333333333333333);
  const double U = R < 0 ? w : -w;
  const double V = w == 0 ? 0.0 : Q / U;
  roots[0] = U + V - A / 3;
  const double im = 0.8660254037844386 * std::fabs(U - V);
  if (im == 0) {
    roots[1] = -(U + V) / 2 - A / 3;
    return 2;
  }
  return 1;
}
