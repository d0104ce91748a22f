#pragma once
// Envelope LU direct solver for sparse systems with a structurally symmetric
// pattern: profile reordering, dense envelope storage, A = L D U with unit L
// (stored by rows) and unit U (stored by columns), then forward and backward
// substitution.
//
// Compressed rows: n rows, ia[n+1] 0-based offsets, ja 1-based columns (any
// order within a row, pairwise distinct), a values; row i holds column j
// exactly when row j holds column i.
//
// Envelope storage: row i (1-based) covers the columns f_i..i-1, f_i its
// smallest column; env[i-1] is the offset of row i in the strictly lower
// envelope (stored by rows) and of column i in the strictly upper envelope
// (stored by columns); env[n] is the envelope size.

#include <span>

// Result: -1..-5 input error (chckss); -6 the work arrays could not be
// allocated; -k after "%d -TH ZERO PIVOT" for an exactly zero pivot of row k
// (x not written); 0 solved; k > 0 solved with k pivot sign changes; -k
// solved but the pivot of row k was below 1e-16 in magnitude. On return the
// caller's ia, ja and a hold the reordered matrix (after a successful input
// check); b is not changed; x is in the caller's numbering.
int sol_uesolv(const int *n, std::span<int> ia, std::span<int> ja, std::span<double> a,
               std::span<double> x, std::span<const double> b, int msglev);

// Input check: *ierr = 0, -1 (n), -2 (offsets), -3 (column out of range),
// -4 (not structurally symmetric) or -5 (repeated column).
void chckss(int n, std::span<const int> ja, std::span<const int> ia, int *ierr);

// Rewrites (a, ja, ia) as the matrix permuted by perm (rows and columns),
// each row sorted by column; wa, wja, wia receive copies of the input.
void permat(int n, std::span<double> a, std::span<int> ja, std::span<int> ia,
            std::span<double> wa, std::span<int> wja, std::span<int> wia,
            std::span<const int> perm, std::span<const int> inv);

// Fills the envelope storage: offsets env (n+1, out), diagonal (n), lower
// and upper (env[n] each). work: int[n].
void genvlu(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
            std::span<int> env, std::span<double> diag, std::span<double> lower,
            std::span<double> upper, std::span<int> work);

// L D U in place; diag receives 1 / d_i. *ierr as described for sol_uesolv,
// n + k for an exactly zero pivot of row k (the factorisation stops).
void uesfct(int n, std::span<const int> env, std::span<double> diag, std::span<double> lower,
            std::span<double> upper, double tol, int *ierr);

// y = L^-1 y and y = U^-1 y.
void uelslv(int n, std::span<const int> env, std::span<const double> lower, std::span<double> y);
void ueuslv(int n, std::span<const int> env, std::span<const double> upper, std::span<double> y);

// y = A x for a general compressed-row matrix.
void weamv(int n, std::span<const double> a, std::span<const int> ja, std::span<const int> ia,
           std::span<const double> x, std::span<double> y);
