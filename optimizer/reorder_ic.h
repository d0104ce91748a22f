#pragma once
// Reordering of the incomplete Cholesky solver: a Cuthill-McKee ordering of
// the graph of the entries that pass a relative threshold, optionally by
// degree classes, applied in place to the upper triangle of a symmetric
// matrix (compressed rows, diagonal first in each row). Conventions as in
// reorder.h.

#include <span>

// Reorders the upper triangle of a symmetric matrix (diagonal first in each
// row) in place. w: weights (n), tau: relative threshold, perm (out, int[n]).
// vwork: double[nnz]; jg: int[2 nnz]; ig, iw1, iw2: int[n+1].
void reords(int n, std::span<double> a, std::span<int> ja, std::span<int> ia,
            std::span<const double> w, double tau, std::span<double> vwork, std::span<int> jg,
            std::span<int> ig, std::span<int> perm, std::span<int> iw1, std::span<int> iw2,
            int ireord, int msglev);

// Prints the relative threshold envelope of the upper triangle. work: int[n].
void bwinfo(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
            std::span<const double> w, double tau, std::span<int> work);

// The graph of the upper entries with tau <= |w_j (w_i a_ij)|: offsets ig
// (n+1) and columns jg (room for nnz). Returns the number kept.
int xtract(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
           std::span<const double> w, double tau, std::span<int> jg, std::span<int> ig);

// Makes the graph (jg, ig) symmetric in place: each row holds first the
// smaller rows that keep an entry in its column, then its own entries.
// jg must hold twice the kept entries. iw1, iw2: int[n+1].
void expand(int n, std::span<int> jg, std::span<int> ig, std::span<int> iw1, std::span<int> iw2);

// Ordering of the symmetric graph: mode 1 breadth-first, mode 2 breadth-first
// within degree classes; any other mode numbers nothing. perm, order: int[n];
// work: int[n].
void omdcmf(int n, std::span<const int> jg, std::span<const int> ig, std::span<int> perm,
            std::span<int> order, std::span<int> work, int mode, int msglev);

// Checks the pair; on failure prints the reason and ends the process with
// status 0. At msglev >= 1 a success line.
void chkprms(int n, std::span<const int> perm, std::span<const int> order, int msglev);

// Permuted rows sorted by column into (vout, jout, iout); inv (out) is
// recomputed from perm.
void permats(int n, std::span<double> vout, std::span<int> jout, std::span<int> iout,
             std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
             std::span<int> inv, std::span<const int> perm);
