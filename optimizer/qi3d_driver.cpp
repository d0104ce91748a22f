// The qi3d optimisation driver: gradient, search direction and halving line
// search, iterated with a shrinking barrier regularisation.

#include "optimizer/qi3d_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "optimizer/qi3d_direction.h"
#include "optimizer/qi3d_functional.h"
#include "optimizer/qi3d_gradient.h"
#include "optimizer/sma_matrix.h"

namespace {

// Everything one call of the driver works with.
struct Qi3dRun {
  // Copies of the driver's arguments, plus work vectors of 3 entries per point (hess of 9, and
  // only without the sparse store).
  Qi3dParams params;
  double *points;
  const int *tets;
  const double *ref_points;
  const int *ref_tets;
  const int *cell_modes;
  int ncells;
  const int *node_mask;
  int npoints;
  int msglev;
  void *fdata;
  ImplicitSurfaceFn fn;
  std::vector<double> trial, direction, grad, hess;
  std::vector<int> active;
  // Overwritten by every evaluate call, so they describe the last point set evaluated.
  double Jmin = 0.0, qmin = 0.0, qmax = 0.0;
};

// Besides the functional value, this updates run->Jmin, qmin and qmax, which callers read
// afterwards.
double evaluate(Qi3dRun *run, const double *at, double t) {
  int imax = 0;
  return qi3dfun(&run->params, at, run->tets, run->ref_points, run->ref_tets, run->cell_modes,
                 run->active.data(), run->ncells, 0, &run->Jmin, &run->qmin, &run->qmax, &imax, t,
                 run->msglev);
}

// A positive eps of about 0.2·|Jmin|; for example, Jmin = -0.5 gives about 0.1.
double regularisation(double Jmin) { return std::sqrt(0.04 * Jmin * Jmin + 1e-18); }

// Marks the active cells (a vertex of mask 1); returns the number of points
// used by no cell through *dangling.
int markActiveCells(Qi3dRun *run, int *dangling) {
  std::vector<char> used(static_cast<size_t>(run->npoints), 0);
  int nactive = 0;
  for (int c = 0; c < run->ncells; ++c) {
    const int *cell = run->tets + 4 * static_cast<size_t>(c);
    int act = 0;
    for (int i = 0; i < 4; ++i) {
      // Every vertex index must lie in [0, npoints).
      used[cell[i]] = 1;
      if (run->node_mask[cell[i]] == 1) act = 1;
    }
    run->active[c] = act;
    nactive += act;
  }
  *dangling = static_cast<int>(std::count(used.begin(), used.end(), 0));
  return nactive;
}

// Halving line search along -direction; returns the accepted step.
double lineSearch(Qi3dRun *run, double t, double F0) {
  const size_t m = run->trial.size();
  double best = 1e32;
  double accepted = -1.0;
  double tau = 1.0;
  // Tries tau = 1, 1/2, …, 2^-14, keeping the best value. It stops at the first rise after the
  // first trial, once the best is below 1.5·F0.
  for (int j = 0; j <= 14; ++j, tau /= 2.0) {
    for (size_t e = 0; e < m; ++e) run->trial[e] = run->points[e] - tau * run->direction[e];
    projector(run->trial.data(), run->npoints, run->node_mask, run->fn, run->fdata);
    const double f = evaluate(run, run->trial.data(), t);
    if (run->msglev > 3)
      std::printf(" i, tau, fun1, det, t, tmin  %d %e %e %e %e %e\n", j, tau, f, run->Jmin, t, run->qmin);
    if (f < best) {
      best = f;
      accepted = tau;
    } else if (j >= 1 && f > best && best < 1.5 * F0) {
      break;
    }
  }
  // If no trial beat 1e32, the smallest step 2^-14 is used. run's Jmin and qmin reflect the last
  // trial, not the accepted one.
  return accepted < 0.0 ? std::ldexp(1.0, -14) : accepted;
}

}  // namespace

int qi3d(double *points, const int *tets, const double *ref_points, const int *ref_tets,
         const int *cell_modes, int ncells, const int *node_mask, int npoints, int no_quality_stop,
         int use_sparse, int itmin, int itmax, int allow_t_phase, double theta, int untangle_stop,
         double target_t, int msglev, int reserved1, int reserved2, void *fdata,
         ImplicitSurfaceFn fn, int /*reserved3*/) {
  Qi3dRun run{};
  run.params.reserved0 = 0;
  run.params.diagmin = 1e-9;
  run.params.reserved1 = 0.0;
  run.params.reserved2 = 1.0;
  run.params.vol = 1.0;
  run.params.theta = theta;
  run.points = points;
  run.tets = tets;
  run.ref_points = ref_points;
  run.ref_tets = ref_tets;
  run.cell_modes = cell_modes;
  run.ncells = std::max(ncells, 0);
  run.node_mask = node_mask;
  run.npoints = npoints;
  run.msglev = msglev;
  run.fdata = fdata;
  run.fn = fn;

  // With no points nothing is done and 0 is returned.
  if (npoints < 1) {
    std::printf("niter min %d, niter max %d \n", itmin, itmax);
    std::printf("isum %d, nv %d \n", 0, npoints);
    return 0;
  }
  int isum = 0;
  for (int p = 0; p < npoints; ++p) isum += node_mask[p];
  std::printf("niter min %d, niter max %d \n", itmin, itmax);
  std::printf("isum %d, nv %d \n", isum, npoints);
  // All nodes fixed: nothing to move.
  if (isum == 0) return 0;

  const size_t n = static_cast<size_t>(npoints);
  run.trial.assign(3 * n, 0.0);
  run.direction.assign(3 * n, 0.0);
  run.grad.assign(3 * n, 0.0);
  run.active.assign(static_cast<size_t>(run.ncells), 0);
  if (!use_sparse) run.hess.assign(9 * n, 0.0);
  int dangling = 0;
  const int nactive = markActiveCells(&run, &dangling);
  std::printf("dangling nodes in input %d \n", dangling);
  std::printf("number of fixed nodes in input %d, number of active cells %d \n", npoints - isum, nactive);

  run.params.eps = 0.01;
  double fun = evaluate(&run, points, 0.0);
  if (msglev > 0) std::printf("initial min jacobian %g, t = %g \n", run.Jmin, run.qmin);
  // A positive Jacobian gets a tiny eps; a tangled mesh gets the regularisation.
  run.params.eps = run.Jmin > 0.0 ? 1e-9 : regularisation(run.Jmin);

  const int K = std::max(itmin, itmax);
  // In 64 bits: K * 20 exceeds an int for iteration counts above about 107 million.
  const long long mark14 = static_cast<long long>(K) * 14 / 30;
  // For example, K = 300 gives mark14 = 140 and mark20 = 200.
  const long long mark20 = static_cast<long long>(K) * 20 / 30;
  double t = 0.0;
  double prev_residual = 1.0;
  int phase = 0;
  int i = 0;
  for (; i < K; ++i) {
    if (msglev > 1) std::printf("iter, Jmin, %d %e \n", i, run.Jmin);
    if (msglev > 2) std::printf("fun, eps %g %g \n", fun, run.params.eps);

    // A value of 1e32 from the functional ends the run with -1.
    if (evaluate(&run, points, t) == 1e32) return -1;
    const double q = run.qmin;
    const double qmax = run.qmax;
    // eps is refreshed on every fourth iteration, or whenever Jmin < -1e-4.
    if (run.Jmin > 0.0)
      run.params.eps = 1e-9;
    else if (i % 4 == 0 || run.Jmin < -0.0001)
      run.params.eps = regularisation(run.Jmin);

    std::unique_ptr<SmaMatrix> sma;
    if (use_sparse) {
      // The store is built anew each iteration and released after the direction or on stopping.
      sma = sma_init(1, 3, npoints, node_mask);
      if (!sma) {
        std::puts("Error in sma_init ");
        std::exit(-1);
      }
      // Once phase 1 is entered it is never left.
      if (allow_t_phase && run.Jmin > 0.0 && ((i > 50 && i > mark14) || (i >= 1 && prev_residual <= 20.0)))
        phase = 1;
    }

    const double L = std::log10(prev_residual);
    // Residual 1 gives L = 0 and dt = 10^(-8/3) ≈ 0.0021; residual 100 gives 0.01; residuals of
    // 1e5 or more give 0.1.
    const double dt = L >= 5.0 ? 0.1 : std::pow(10.0, -std::min(3.0, (8.0 - L) / 3.0));
    if (phase == 1 && (q > 1e-5 || (q > 0.0 && q <= 1e-5 && i > mark20))) {
      const double tc = (1.0 - dt) * q;
      // t rises to (1-dt)·q when that is not below t, holds while q stays above t, and otherwise
      // drops to (1-dt)·q.
      t = tc >= t ? tc : (q > t ? t : tc);
    } else {
      t = 0.0;
    }

    double fsum = 0.0;
    qi3dgradh(&run.params, points, tets, ref_points, ref_tets, cell_modes, run.active.data(), run.ncells,
              node_mask, npoints, run.grad.data(), sma ? nullptr : run.hess.data(), &run.Jmin, &fsum,
              &run.qmin, t, sma.get(), reserved1, reserved2, fn, fdata);
    std::printf("iter %d, det %e, tmin %e, tmax %e, dt %e \n", i, run.Jmin, run.qmin, qmax, dt);
    double sq = 0.0;
    for (double g : run.grad) sq += g * g;
    const double residual = std::sqrt(sq);
    std::printf("residual norm %g \n", residual);
    prev_residual = residual;

    bool stop = true;
    // The tests run in order, and the first that holds is reported. Without one, the loop stops on
    // the quality test unless no_quality_stop is set.
    if (t >= 0.0 && residual < 1e-6)
      std::printf("convergence achieved res %g\n", residual);
    else if (run.Jmin > 0.0 && untangle_stop == 1 && i >= itmin)
      std::printf("grid untangled det %g \n", run.Jmin);
    else if (t >= target_t)
      std::printf("target t attained, t %g,  target %g \n", t, target_t);
    else if (!(no_quality_stop == 0 && run.Jmin > 0.0 && run.qmin >= 0.25 && i >= itmin - 1))
      stop = false;
    if (stop) {
      if (sma) Prjsma_free(std::move(sma), run.grad.data(), static_cast<int>(3 * n));
      break;
    }

    qi3d_invhessian(&run.params, sma ? nullptr : run.hess.data(), run.direction.data(), run.grad.data(),
                    npoints, sma.get());
    if (sma) sma_free(std::move(sma));
    change_p(points, run.direction.data(), npoints, node_mask, fn, fdata);

    // F0 is the functional at the points after change_p, the reference for the line search.
    const double F0 = evaluate(&run, points, t);
    if (msglev > 3) std::printf(" fun %e \n", F0);
    fun = F0;

    const double tau = lineSearch(&run, t, F0);
    for (size_t e = 0; e < 3 * n; ++e) points[e] = points[e] - tau * run.direction[e];
    // Trial points were projected, but the accepted update is recomputed here, so it is projected
    // again.
    projector(points, npoints, node_mask, fn, fdata);

    if (msglev > 1) std::printf(" taumin %g \n", tau);
    if (run.Jmin < -0.01) run.params.eps = regularisation(run.Jmin);
    if (msglev > 1) std::printf(" taumin %g, back eps %g \n", tau, run.params.eps);
  }

  if (msglev > 0) std::printf("it, Jmin, %d %e, tmin %e \n", i, run.Jmin, run.qmin);
  // Returns -1 while the last Jmin is still negative, else 0.
  return run.Jmin < 0.0 ? -1 : 0;
}
