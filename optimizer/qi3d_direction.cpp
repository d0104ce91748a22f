// Search direction of the qi3d optimisation.

#include "optimizer/qi3d_direction.h"

#include <cstdio>
#include <vector>

#include "optimizer/sma_solvers.h"

int qi3d_invhessian(const Qi3dParams *params, const double *hess, double *direction, double *grad,
                    int npoints, SmaMatrix *sma) {
  std::puts("qi3d_invhessian starts ");
  const size_t n = npoints > 0 ? static_cast<size_t>(npoints) : 0;
  // The store solve uses a zero guess, eps 0.01, 200 iterations and msglev 10. The solution comes
  // in coordinate blocks (all x, then all y, then all z) and is interleaved into direction per
  // point.
  if (sma != nullptr) {
    sma->tau1 = 0.001;
    sma->tau2 = 0.0001;
    std::vector<double> x(3 * n, 0.0);
    sma_pcg_pj(sma, x.data(), grad, nullptr, nullptr, 0.01, 200, 10);
    for (size_t p = 0; p < n; ++p)
      for (size_t k = 0; k < 3; ++k) direction[3 * p + k] = x[p + k * n];
    return 0;
  }
  int zeros = 0;
  for (size_t p = 0; p < n; ++p)
    for (size_t k = 0; k < 3; ++k) {
      // The Hessian holds a 3×3 block per point; offsets 0, 4 and 8 select its diagonal.
      const double h = hess[9 * p + 4 * k];
      direction[3 * p + k] = h > params->diagmin ? grad[p + k * n] / h : 0.0;
      // Exact zeros are counted whether or not diagmin already excluded them.
      if (h == 0.0) ++zeros;
    }
  std::printf("number of zero's on diagonal %d , nv %d \n", zeros, npoints);
  return 0;
}

int Prjsma_free(std::unique_ptr<SmaMatrix> sma, double *rhs, int n) {
  std::vector<double> x(n > 0 ? static_cast<size_t>(n) : 0, 0.0);
  sma_pcg_pj(sma.get(), x.data(), rhs, nullptr, nullptr, 0.1, 0, 0);
  sma_free(std::move(sma));
  return 0;
}
