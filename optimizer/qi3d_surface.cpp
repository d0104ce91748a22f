// Local frames of surface-bound points and the projection onto the surface.

#include "optimizer/qi3d_surface.h"

#include <cmath>
#include <vector>

namespace {

const double kFrameStep = 0.001;  // forward difference of the frame normal
const double kGradStep = 0.001;   // central difference of Grad_Implicit

double evalOne(const double *p, ImplicitSurfaceFn fn, void *fdata) {
  double value = 0.0;
  // Count 1 evaluates a single point.
  fn(p, &value, 1, fdata, 0, 0, 0, 0, 0, 0, 0);
  return value;
}

// Tangents t1, t2 and unit normal n of the surface at point p.
void surfaceFrame(const double *p, ImplicitSurfaceFn fn, void *fdata, double *t1, double *t2,
                  double *n) {
  const double f0 = evalOne(p, fn, fdata);
  double g[3];
  for (int a = 0; a < 3; ++a) {
    double q[3] = {p[0], p[1], p[2]};
    q[a] = q[a] + kFrameStep;
    // Forward difference: one call per axis plus the base value, so four calls per frame.
    g[a] = (evalOne(q, fn, fdata) - f0) / kFrameStep;
  }
  const double gnorm = std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
  for (int a = 0; a < 3; ++a) n[a] = g[a] / gnorm;

  // Takes the axis where n is smallest in magnitude, so e_axis - n_axis n, the part of e_axis
  // orthogonal to n, is far from zero. For n = (0, 0, 1) the tie picks axis 0, giving t1 = (1, 0,
  // 0) and t2 = (0, 1, 0).
  int axis = 0;
  for (int a = 1; a < 3; ++a)
    if (std::fabs(n[a]) < std::fabs(n[axis])) axis = a;
  double v[3];
  for (int b = 0; b < 3; ++b) v[b] = (b == axis ? 1.0 : 0.0) - n[axis] * n[b];
  const double vnorm = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (int b = 0; b < 3; ++b) t1[b] = v[b] / vnorm;
  // t2 = n x t1 completes a right-handed orthonormal triple t1, t2, n.
  t2[0] = n[1] * t1[2] - n[2] * t1[1];
  t2[1] = n[2] * t1[0] - n[0] * t1[2];
  t2[2] = n[0] * t1[1] - n[1] * t1[0];
}

// Evaluates F at all points and its gradient; returns whether a mask-2 point
// lies off the surface.
bool evaluateSurface(const double *points, int npoints, const int *node_mask, ImplicitSurfaceFn fn,
                     void *fdata, std::vector<double> &F, std::vector<double> &G) {
  fn(points, F.data(), npoints, fdata, 0, 0, 0, 0, 0, 0, 0);
  Grad_Implicit(points, G.data(), npoints, fn, fdata);
  for (int p = 0; p < npoints; ++p) {
    if (node_mask[p] != 2) continue;
    const double *g = &G[3 * static_cast<size_t>(p)];
    // |F| / |grad F| approximates the distance to the surface; the first mask-2 point beyond 1e-6
    // ends the scan.
    if (std::fabs(F[p]) > 1e-6 * std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2])) return true;
  }
  return false;
}

}  // namespace

int get_ml(const double *points, const int *cell, const int *masks4, ImplicitSurfaceFn fn,
           void *fdata, double *frames) {
  for (int i = 0; i < 4; ++i) {
    double *M = frames + 9 * i;
    if (masks4[i] == 0 || (masks4[i] == 2 && fn == nullptr)) {
      // A surface point without a surface function cannot move: held like a fixed one.
      for (int e = 0; e < 9; ++e) M[e] = 0.0;
    } else if (masks4[i] == 2) {
      double t1[3], t2[3], n[3];
      surfaceFrame(points + 3 * static_cast<long>(cell[i]), fn, fdata, t1, t2, n);
      // The columns are t1, t2 and (0, 0, 1); change_gr reads only the first two.
      for (int a = 0; a < 3; ++a) {
        M[3 * a + 0] = t1[a];
        M[3 * a + 1] = t2[a];
        M[3 * a + 2] = a == 2 ? 1.0 : 0.0;
      }
    } else {
      // e % 4 == 0 selects entries 0, 4 and 8, giving the identity, so free points pass unchanged.
      for (int e = 0; e < 9; ++e) M[e] = e % 4 == 0 ? 1.0 : 0.0;
    }
  }
  return 0;
}

int change_gr(double *gx, double *gy, double *gz, const double *frames, const int *masks4) {
  for (int i = 0; i < 4; ++i) {
    if (masks4[i] == 0) {
      gx[i] = gy[i] = gz[i] = 0.0;
    } else if (masks4[i] == 2) {
      const double *M = frames + 9 * i;
      const double g[3] = {gx[i], gy[i], gz[i]};
      gx[i] = g[0] * M[0] + g[1] * M[3] + g[2] * M[6];
      gy[i] = g[0] * M[1] + g[1] * M[4] + g[2] * M[7];
      gz[i] = 0.0;
    }
  }
  return 0;
}

void change_stif(double Kx[4][4], double Ky[4][4], double Kz[4][4], const double *frames,
                 int /*reserved*/) {
  double (*K[3])[4] = {Kx, Ky, Kz};
  double out[3][4][4];
  for (int d = 0; d < 3; ++d)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        const double *Mi = frames + 9 * i;
        const double *Mj = frames + 9 * j;
        double s = 0.0;
        // Block d takes, from each axis matrix a, the product of both points' column-d frame
        // entries. Identity frames give out[d] = K[d]; a zero frame gives zero rows and columns.
        for (int a = 0; a < 3; ++a) s += K[a][i][j] * Mi[3 * a + d] * Mj[3 * a + d];
        out[d][i][j] = s;
      }
  // The results are copied back only after all three are formed, since each output reads all three
  // inputs.
  for (int d = 0; d < 3; ++d)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) K[d][i][j] = out[d][i][j];
}

int change_p(const double *points, double *direction, int npoints, const int *node_mask,
             ImplicitSurfaceFn fn, void *fdata) {
  // Without a surface function, directions stay as given.
  if (fn == nullptr) return 0;
  for (int p = 0; p < npoints; ++p) {
    if (node_mask[p] != 2) continue;
    double t1[3], t2[3], n[3];
    surfaceFrame(points + 3 * static_cast<size_t>(p), fn, fdata, t1, t2, n);
    double *d = direction + 3 * static_cast<size_t>(p);
    const double d0 = d[0], d1 = d[1], d2 = d[2];
    // Components are read in frame order t1, t2, n and combined into x, y, z, using a frame
    // recomputed at the current point.
    for (int b = 0; b < 3; ++b) d[b] = d0 * t1[b] + d1 * t2[b] + d2 * n[b];
  }
  return 0;
}

void Grad_Implicit(const double *points, double *grad_out, int count, ImplicitSurfaceFn fn,
                   void *fdata) {
  if (count < 1 || fn == nullptr) return;
  const size_t n = static_cast<size_t>(count);
  std::vector<double> shifted(points, points + 3 * n);
  std::vector<double> minus(n), plus(n);
  // One axis of all points is shifted at once, so each axis costs two calls of fn, and that column
  // is restored before the next axis.
  for (int i = 0; i < 3; ++i) {
    for (size_t j = 0; j < n; ++j) shifted[3 * j + i] = points[3 * j + i] - kGradStep;
    fn(shifted.data(), minus.data(), count, fdata, 0, 0, 0, 0, 0, 0, 0);
    for (size_t j = 0; j < n; ++j) shifted[3 * j + i] = points[3 * j + i] + kGradStep;
    fn(shifted.data(), plus.data(), count, fdata, 0, 0, 0, 0, 0, 0, 0);
    for (size_t j = 0; j < n; ++j) {
      shifted[3 * j + i] = points[3 * j + i];
      // Central difference (F(x + h) - F(x - h)) / 2h.
      grad_out[3 * j + i] = (plus[j] - minus[j]) / (2.0 * kGradStep);
    }
  }
}

int projector(double *points, int npoints, const int *node_mask, ImplicitSurfaceFn fn,
              void *fdata) {
  if (fn == nullptr || npoints < 1) return 0;
  std::vector<double> F(static_cast<size_t>(npoints)), G(3 * static_cast<size_t>(npoints));
  // Nothing moves when every mask-2 point already passes the distance test.
  if (!evaluateSurface(points, npoints, node_mask, fn, fdata, F, G)) return 0;
  for (int sweep = 0; sweep < 11; ++sweep) {
    for (int p = 0; p < npoints; ++p) {
      if (node_mask[p] != 2) continue;
      const double *g = &G[3 * static_cast<size_t>(p)];
      // Takes half of the first-order step F g / |g|^2 toward F = 0. For example, F = 0.02 with
      // |g| = 1 moves the point 0.01 along -g.
      const double coef = 0.5 * F[p] / (g[0] * g[0] + g[1] * g[1] + g[2] * g[2]);
      double *x = points + 3 * static_cast<size_t>(p);
      for (int a = 0; a < 3; ++a) x[a] = x[a] - coef * g[a];
    }
    // F and its gradient are refreshed after each sweep; if the points still fail after 11 sweeps,
    // 1 is returned.
    if (!evaluateSurface(points, npoints, node_mask, fn, fdata, F, G)) return 0;
  }
  return 1;
}
