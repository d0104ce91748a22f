#pragma once
// Small compressed-row matrices for the solver tests: 0-based offsets,
// 1-based columns.

#include <cmath>
#include <vector>

struct Csr {
  int n = 0;
  std::vector<int> ia, ja;
  std::vector<double> a;
};

using Dense = std::vector<std::vector<double>>;

// The nonzero pattern of a dense matrix; with `upper` only the upper
// triangle, the diagonal first in each row (kept even when zero).
inline Csr csr_from_dense(const Dense &m, bool upper) {
  Csr c;
  c.n = static_cast<int>(m.size());
  c.ia.push_back(0);
  for (int i = 0; i < c.n; ++i) {
    for (int j = upper ? i : 0; j < c.n; ++j) {
      if (m[i][j] == 0.0 && j != i) continue;
      c.ja.push_back(j + 1);
      c.a.push_back(m[i][j]);
    }
    c.ia.push_back(static_cast<int>(c.ja.size()));
  }
  return c;
}

// The full symmetric matrix of an upper-triangle store.
inline Dense dense_from_upper(const Csr &c) {
  Dense m(c.n, std::vector<double>(c.n, 0.0));
  for (int i = 0; i < c.n; ++i)
    for (int k = c.ia[i]; k < c.ia[i + 1]; ++k) {
      m[i][c.ja[k] - 1] = c.a[k];
      m[c.ja[k] - 1][i] = c.a[k];
    }
  return m;
}

inline Dense dense_from_full(const Csr &c) {
  Dense m(c.n, std::vector<double>(c.n, 0.0));
  for (int i = 0; i < c.n; ++i)
    for (int k = c.ia[i]; k < c.ia[i + 1]; ++k) m[i][c.ja[k] - 1] = c.a[k];
  return m;
}

inline std::vector<double> dense_mult(const Dense &m, const std::vector<double> &x) {
  std::vector<double> y(m.size(), 0.0);
  for (size_t i = 0; i < m.size(); ++i)
    for (size_t j = 0; j < m.size(); ++j) y[i] += m[i][j] * x[j];
  return y;
}

// The 2-D Laplacian of a k x k grid (5-point stencil, diagonal 4 + shift).
inline Dense grid_laplacian(int k, double shift) {
  const int n = k * k;
  Dense m(n, std::vector<double>(n, 0.0));
  for (int r = 0; r < k; ++r)
    for (int c = 0; c < k; ++c) {
      const int i = r * k + c;
      m[i][i] = 4.0 + shift;
      if (c + 1 < k) m[i][i + 1] = m[i + 1][i] = -1.0;
      if (r + 1 < k) m[i][i + k] = m[i + k][i] = -1.0;
    }
  return m;
}
