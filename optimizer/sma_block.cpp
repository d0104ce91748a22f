// Block sparse assembly stores (3 x 3 and 2 x 2 blocks) and their conversion
// into scaled scalar systems.

#include "optimizer/sma_block.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "optimizer/dense3x3.h"
#include "optimizer/sma_matrix.h"

namespace {

template <class T>
void release(std::vector<T> &v) {
  // Swapping with an empty vector frees the storage, whereas clear() would keep the capacity.
  std::vector<T>().swap(v);
}

// Per block size: the factor of a diagonal block, already inverted, and the
// diagonal of a block scaled by two inverse factors.
void invertedFactor(const Sma33Entry &e, double *L) {
  // The diagonal block's factor is built in packed form, NL values as below, and then inverted in
  // place.
  create_llt_33_6_col(e.value, L);
  create_llt_6_col_inverse(L);
}
void invertedFactor(const Sma22Entry &e, double *L) {
  create_llt_22_3_col(e.value, L);
  create_llt_3_col_inverse(L);
}
void scaledDiagonal(const Sma33Entry &e, const double *Li, const double *Lj, double *d) {
  double A[9];
  // A is a copy because the scaling overwrites it. Only its diagonal is kept: row-major slots 0,
  // 4, 8 here, and 0, 3 for 2 x 2.
  for (int k = 0; k < 9; ++k) A[k] = e.value[k];
  diag_li_a_ljT(A, Li, Lj);
  d[0] = A[0];
  d[1] = A[4];
  d[2] = A[8];
}
void scaledDiagonal(const Sma22Entry &e, const double *Li, const double *Lj, double *d) {
  double A[4];
  for (int k = 0; k < 4; ++k) A[k] = e.value[k];
  diag_li_a_ljT_22(A, Li, Lj);
  d[0] = A[0];
  d[1] = A[3];
}

template <class M, int B>
std::unique_ptr<M> blockInit(int upper, int nnode, const int *node_mask) {
  // The entry array starts at 2 * nnode blocks and its size is an int, hence this limit.
  if (nnode < 0 || 2LL * nnode > 0x7fffffff) return nullptr;
  try {
    auto m = std::make_unique<M>();
    m->upper = upper;
    m->nnode = nnode;
    m->ncomp = 1;
    m->n = nnode;
    m->capacity = 2 * nnode;
    m->used = nnode;
    m->head.resize(static_cast<size_t>(nnode));
    m->entries.resize(static_cast<size_t>(m->capacity));
    m->iwork.resize(static_cast<size_t>(nnode));
    m->dwork.resize(static_cast<size_t>(nnode));
    for (int p = 0; p < nnode; ++p) {
      // Entries 0..nnode-1 are the diagonal blocks and head each row's list. Mask-0 nodes get an
      // identity block, all other nodes a zero block.
      const double diag = node_mask != nullptr && node_mask[p] == 0 ? 1.0 : 0.0;
      m->head[p] = p;
      m->entries[p].col = p;
      m->entries[p].next = -1;
      for (int a = 0; a < B; ++a)
        for (int b = 0; b < B; ++b) m->entries[p].value[B * a + b] = a == b ? diag : 0.0;
    }
    return m;
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

template <class M, int B>
int blockAdd(M *m, int r, int c, const double *block, bool transposed) {
  // An empty head means the store was already converted, so adds fail with -1.
  if (r < 0 || r >= m->n || c < 0 || c >= m->n || m->head.empty()) return -1;
  // No mirrored block is inserted in full storage; a block lands only where it is given.
  if (m->upper && c < r) return 0;
  bool created = false;
  auto grow = [m](int cap) {
    try {
      m->entries.resize(static_cast<size_t>(cap));
    } catch (const std::bad_alloc &) {
      return false;
    }
    return true;
  };
  const int idx = _sma_find_or_insert(m->head, m->entries, m->used, m->capacity, m->n, r, c, grow, &created);
  if (idx < 0) return -1;
  double *v = m->entries[idx].value;
  for (int a = 0; a < B; ++a)
    for (int b = 0; b < B; ++b) v[B * a + b] += transposed ? block[B * b + a] : block[B * a + b];
  return 0;
}

// Value arrays of the components.
void valueArrays(Sma33Matrix *m, std::vector<double> **out) {
  out[0] = &m->a0;
  out[1] = &m->a1;
  out[2] = &m->a2;
}
void valueArrays(Sma22Matrix *m, std::vector<double> **out) {
  out[0] = &m->a0;
  out[1] = &m->a1;
}

template <class M, int B>
M *blockIaja(M *m) {
  if (!m->ia.empty()) return nullptr;  // already converted
  constexpr int NL = B == 3 ? 6 : 3;   // packed factor size
  const int n = m->n;
  std::vector<double> linv, vals[B];
  std::vector<int> ia, ja;
  try {
    linv.resize(static_cast<size_t>(NL) * n);
    ia.resize(static_cast<size_t>(n) + 1);
    ja.resize(static_cast<size_t>(m->used));
    for (auto &v : vals) v.resize(static_cast<size_t>(m->used));
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  for (int p = 0; p < n; ++p) {
    int k = m->head[p];
    while (k >= 0 && m->entries[k].col != p) k = m->entries[k].next;
    if (k >= 0) invertedFactor(m->entries[k], &linv[static_cast<size_t>(NL) * p]);
  }
  int count = 0;
  ia[0] = 0;
  for (int r = 0; r < n; ++r) {
    bool nonzero = false;
    const double *Li = &linv[static_cast<size_t>(NL) * r];
    for (int k = m->head[r]; k >= 0; k = m->entries[k].next) {
      const int c = m->entries[k].col;
      double d[B];
      // Block (r, c) is scaled by the inverse factors of rows r and c and reduced to its diagonal,
      // giving one value per component.
      scaledDiagonal(m->entries[k], Li, &linv[static_cast<size_t>(NL) * c], d);
      if constexpr (B == 3) {
        if (c == r) {
          // The scaled diagonal block should have a unit diagonal.
          if (std::fabs(d[0] - 1.0) > 0.001 || std::fabs(d[1] - 1.0) > 0.001 || std::fabs(d[2] - 1.0) > 0.001)
            std::printf("llt unstable kk %d, i %d, a0 %le a1 %le a2 %le \n", count, r, d[0], d[1], d[2]);
          // Only for 3 x 3 are the diagonal-block values replaced by their absolute value, raised
          // to at least 1.
          for (double &x : d) {
            x = std::fabs(x);
            if (x < 1.0) x = 1.0;
          }
        }
      }
      bool all = true;
      for (int a = 0; a < B; ++a) {
        vals[a][count] = d[a];
        // A row counts as non-empty only if one of its blocks has all B values nonzero.
        if (d[a] == 0.0) all = false;
      }
      if (all) nonzero = true;
      ja[count] = c + 1;
      ++count;
    }
    if (!nonzero) {
      std::printf("Empty row is discovered: i = %d\n", r);
      // Nothing has been moved into m yet, so the list store stays intact after this failure.
      return nullptr;
    }
    ia[r + 1] = count;
  }
  // The lists are freed only after every row has succeeded. ja holds 1-based block columns.
  release(m->head);
  release(m->entries);
  release(m->iwork);
  release(m->dwork);
  m->ia = std::move(ia);
  m->ja = std::move(ja);
  m->linv = std::move(linv);
  std::vector<double> *out[B];
  valueArrays(m, out);
  for (int a = 0; a < B; ++a) *out[a] = std::move(vals[a]);
  return m;
}

}  // namespace

std::unique_ptr<Sma33Matrix> sma33_init(int upper, int nnode, const int *node_mask) {
  return blockInit<Sma33Matrix, 3>(upper, nnode, node_mask);
}
std::unique_ptr<Sma22Matrix> sma22_init(int upper, int nnode, const int *node_mask) {
  return blockInit<Sma22Matrix, 2>(upper, nnode, node_mask);
}
int sma33_add1(Sma33Matrix *m, int node_r, int node_c, const double block[3][3]) {
  return blockAdd<Sma33Matrix, 3>(m, node_r, node_c, &block[0][0], false);
}
int sma33_add1_transposed(Sma33Matrix *m, int node_r, int node_c, const double block[3][3]) {
  return blockAdd<Sma33Matrix, 3>(m, node_r, node_c, &block[0][0], true);
}
int sma22_add1(Sma22Matrix *m, int node_r, int node_c, const double block[2][2]) {
  return blockAdd<Sma22Matrix, 2>(m, node_r, node_c, &block[0][0], false);
}
int sma22_add1_transposed(Sma22Matrix *m, int node_r, int node_c, const double block[2][2]) {
  return blockAdd<Sma22Matrix, 2>(m, node_r, node_c, &block[0][0], true);
}
Sma33Matrix *sma33_iaja(Sma33Matrix *m) { return blockIaja<Sma33Matrix, 3>(m); }
Sma22Matrix *sma22_iaja(Sma22Matrix *m) { return blockIaja<Sma22Matrix, 2>(m); }
void sma33_free(std::unique_ptr<Sma33Matrix> m) { m.reset(); }
void sma22_free(std::unique_ptr<Sma22Matrix> m) { m.reset(); }
