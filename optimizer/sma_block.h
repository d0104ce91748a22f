#pragma once
// Block variants of the sparse assembly store: 3 x 3 and 2 x 2 blocks per
// node pair. Conversion scales every block row and column by the inverse
// Cholesky factor of its diagonal block and keeps only the diagonals of the
// scaled blocks: three (two) independent scalar systems on one pattern.

#include <memory>
#include <vector>

struct Sma33Entry {
  int col = 0;   // 0-based block column
  int next = -1;
  double value[9] = {};  // row-major block
};

struct Sma22Entry {
  int col = 0;
  int next = -1;
  double value[4] = {};
};

struct Sma33Matrix {
  int upper = 1;
  int nnode = 0;
  int ncomp = 1;
  int n = 0;  // block rows = nnode
  std::vector<int> head;
  std::vector<Sma33Entry> entries;
  int capacity = 0;
  int used = 0;
  std::vector<int> iwork;
  std::vector<double> dwork;
  std::vector<int> ia;
  std::vector<int> ja;
  std::vector<double> a0, a1, a2;  // one value array per component after conversion
  int ireord = 1;
  int iscal = 1;
  double dens = 15.0;
  double tau1 = 0.01;
  double tau2 = 0.0005;
  double theta = 1.0;
  std::vector<double> linv;  // inverse factors of the diagonal blocks, 6 per block row
};

struct Sma22Matrix {
  int upper = 1;
  int nnode = 0;
  int ncomp = 1;
  int n = 0;
  std::vector<int> head;
  std::vector<Sma22Entry> entries;
  int capacity = 0;
  int used = 0;
  std::vector<int> iwork;
  std::vector<double> dwork;
  std::vector<int> ia;
  std::vector<int> ja;
  std::vector<double> a0, a1;
  int ireord = 1;
  int iscal = 1;
  double dens = 15.0;
  double tau1 = 0.01;
  double tau2 = 0.0005;
  double theta = 1.0;
  std::vector<double> linv;  // 3 per block row
};

// New store whose diagonal blocks are the identity for nodes of mask 0 and
// zero otherwise; null when memory runs out.
std::unique_ptr<Sma33Matrix> sma33_init(int upper, int nnode, const int *node_mask);
std::unique_ptr<Sma22Matrix> sma22_init(int upper, int nnode, const int *node_mask);
// Add a block (or its transpose) at (node_r, node_c); in upper storage a
// block below the diagonal is ignored. 0, or -1 when the store cannot grow.
int sma33_add1(Sma33Matrix *m, int node_r, int node_c, const double block[3][3]);
int sma33_add1_transposed(Sma33Matrix *m, int node_r, int node_c, const double block[3][3]);
int sma22_add1(Sma22Matrix *m, int node_r, int node_c, const double block[2][2]);
int sma22_add1_transposed(Sma22Matrix *m, int node_r, int node_c, const double block[2][2]);
// The block conversion; m, or null on failure.
Sma33Matrix *sma33_iaja(Sma33Matrix *m);
Sma22Matrix *sma22_iaja(Sma22Matrix *m);
void sma33_free(std::unique_ptr<Sma33Matrix> m);
void sma22_free(std::unique_ptr<Sma22Matrix> m);
