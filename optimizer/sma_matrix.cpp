// Sparse assembly store: list insertion, look-up and conversion to compressed rows.

#include "optimizer/sma_matrix.h"

#include <cstdio>
#include <new>

namespace {

bool growEntries(SmaMatrix *m, int new_capacity) {
  try {
    // Returns false instead of throwing when the entry array cannot grow.
    m->entries.resize(static_cast<size_t>(new_capacity));
  } catch (const std::bad_alloc &) {
    return false;
  }
  return true;
}

bool rowInRange(const SmaMatrix *m, int r) { return r >= 0 && r < m->n; }

// Adds value at row r, column c (0-based); mirrors new entries in full storage.
int addEntry(SmaMatrix *m, int r, int c, double value) {
  // An empty head means sma_iaja has already converted the store.
  if (!rowInRange(m, r) || !rowInRange(m, c) || m->head.empty()) return -1;
  if (m->upper && c < r) return 0;
  bool created = false;
  const int idx = _sma_find_or_insert(
      m->head, m->entries, m->used, m->capacity, m->n, r, c,
      [m](int cap) { return growEntries(m, cap); }, &created);
  if (idx < 0) return -1;
  // In full storage a new (r, c) also inserts (c, r) with value 0, keeping the pattern symmetric.
  // The recursion ends at depth two because the mirror then exists. idx stays valid if that insert
  // resizes entries, since it is an index, not a pointer.
  if (created && !m->upper) {
    if (addEntry(m, c, r, 0.0) != 0) return -1;
  }
  m->entries[idx].value += value;
  return 0;
}

template <class T>
void release(std::vector<T> &v) {
  std::vector<T>().swap(v);
}

}  // namespace

std::unique_ptr<SmaMatrix> sma_init(int upper, int ncomp, int nnode, const int *node_mask) {
  // n is formed in 64 bits, and 2n must fit an int because it becomes the starting capacity.
  const long long n = static_cast<long long>(ncomp) * nnode;
  if (ncomp < 0 || nnode < 0 || 2 * n > 0x7fffffff) return nullptr;
  try {
    auto m = std::make_unique<SmaMatrix>();
    m->upper = upper;
    m->nnode = nnode;
    m->ncomp = ncomp;
    m->n = static_cast<int>(n);
    m->capacity = static_cast<int>(2 * n);
    m->used = m->n;
    m->head.resize(static_cast<size_t>(n));
    m->entries.resize(static_cast<size_t>(m->capacity));
    m->iwork.resize(static_cast<size_t>(n));
    m->dwork.resize(static_cast<size_t>(n));
    for (int i = 0; i < m->n; ++i) {
      // The mask is indexed per node, so a fixed node gets a unit diagonal in every component.
      // With nnode = 4, row 5 is node 1 of component 1.
      const bool fixed = node_mask != nullptr && node_mask[i % nnode] == 0;
      m->head[i] = i;
      m->entries[i] = SmaEntry{i, -1, fixed ? 1.0 : 0.0};
    }
    return m;
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

int sma_add1(SmaMatrix *m, int comp_r, int comp_c, int node_r, int node_c, double value) {
  // For example, component 1, node 2 with nnode = 10 is global row 12.
  return addEntry(m, node_r + comp_r * m->nnode, node_c + comp_c * m->nnode, value);
}

int sma_addloc(SmaMatrix *m, int k, int comp_r, int comp_c, const int *nodes, const double *elem) {
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j)
      if (sma_add1(m, comp_r, comp_c, nodes[i], nodes[j], elem[i * k + j]) != 0) return -1;
  return 0;
}

int sma_add3(SmaMatrix *m, int comp_r, int comp_c, const int nodes[3], const double elem[3][3]) {
  return sma_addloc(m, 3, comp_r, comp_c, nodes, &elem[0][0]);
}

int sma_add4(SmaMatrix *m, int comp_r, int comp_c, const int nodes[4], const double elem[4][4]) {
  // A repeated last node marks a degenerate element, so only the top-left 3 x 3 of elem is added.
  const int k = nodes[3] == nodes[2] ? 3 : 4;
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < k; ++j)
      if (sma_add1(m, comp_r, comp_c, nodes[i], nodes[j], elem[i][j]) != 0) return -1;
  return 0;
}

double sma_db_elem(const SmaMatrix *m, int comp_r, int comp_c, int node_r, int node_c) {
  const int r = node_r + comp_r * m->nnode;
  const int c = node_c + comp_c * m->nnode;
  if (!rowInRange(m, r) || !rowInRange(m, c) || m->head.empty()) return 0.0;
  if (m->upper && c < r) return 0.0;
  // The loop stops once a column exceeds c, which relies on each row list being in ascending
  // column order.
  for (int k = m->head[r]; k >= 0 && m->entries[k].col <= c; k = m->entries[k].next)
    if (m->entries[k].col == c) return m->entries[k].value;
  return 0.0;
}

int sma_db_row(SmaMatrix *m, int comp, int node, const int **cols_out, const double **vals_out) {
  const int r = node + comp * m->nnode;
  int count = 0;
  // The row is copied into iwork and dwork, each of size n. The returned pointers show whatever
  // the next call writes, and a converted store yields 0.
  if (rowInRange(m, r) && !m->head.empty()) {
    for (int k = m->head[r]; k >= 0; k = m->entries[k].next) {
      m->iwork[count] = m->entries[k].col;
      m->dwork[count] = m->entries[k].value;
      ++count;
    }
  }
  *cols_out = m->iwork.data();
  *vals_out = m->dwork.data();
  return count;
}

SmaMatrix *sma_iaja(SmaMatrix *m) {
  if (!m->ia.empty()) return nullptr;  // already converted
  std::vector<int> ia, ja;
  std::vector<double> a;
  try {
    // Everything is allocated before m is touched, so a failed allocation leaves the store usable.
    ia.resize(static_cast<size_t>(m->n) + 1);
    ja.resize(static_cast<size_t>(m->used));
    a.resize(static_cast<size_t>(m->used));
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
  int count = 0;
  ia[0] = 0;
  for (int i = 0; i < m->n; ++i) {
    bool nonzero = false;
    for (int k = m->head[i]; k >= 0; k = m->entries[k].next) {
      ja[count] = m->entries[k].col + 1;
      a[count] = m->entries[k].value;
      if (a[count] != 0.0) nonzero = true;
      ++count;
    }
    // A row whose values are all zero fails the conversion and leaves the lists in place.
    if (!nonzero) {
      std::printf("Empty row is discovered: i = %d\n", i);
      return nullptr;
    }
    ia[i + 1] = count;
  }
  // After this, adds return -1 and look-ups return 0 because head is empty.
  release(m->head);
  release(m->entries);
  release(m->iwork);
  release(m->dwork);
  m->ia = std::move(ia);
  m->ja = std::move(ja);
  m->a = std::move(a);
  return m;
}

void sma_free(std::unique_ptr<SmaMatrix> m) { m.reset(); }
