/*
 * Tests of the qi3d driver on a five-point mesh: a regular tetrahedron whose four fixed corners
 * surround one free inner point, split into four cells. Each run goes through runDriver, which
 * calls qi3d in a child process, prints the return value and every coordinate behind an "@"
 * marker, and parses that output back into a DriverRun. The driver's own log lines are kept apart
 * in that parse. The tests check the moved points against the summed functional, the smallest
 * determinant, the log text and other runs, such as a second start point or the sparse step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "optimizer/qi3d_driver.h"
#include "optimizer/qi3d_functional.h"
#include "support/run_program.h"

namespace {

const double kS3 = std::sqrt(3.0);

// A regular tetrahedron (fixed corners 0..3) split at an inner point 4 into
// four cells.
struct StarMesh {
  // Five points, three coordinates each; corners 0..2 lie in the plane z = 0 and corner 3 is the
  // apex at height sqrt(2/3), giving unit edges. The last three values (point 4) are overwritten
  // by the constructor.
  std::vector<double> points = {0, 0, 0, 1, 0, 0, 0.5, kS3 / 2, 0, 0.5, kS3 / 6, std::sqrt(2.0 / 3.0), 0, 0, 0};
  // Every cell ends in point 4, so moving the inner point changes all four cells at once.
  std::vector<int> tets = {0, 1, 2, 4, 0, 3, 1, 4, 1, 3, 2, 4, 0, 2, 3, 4};
  std::vector<int> modes = std::vector<int>(4, 1);
  // 0 marks a fixed corner and 1 the free inner point; SurfacePointSlidesOnItsSurface sets 2 on
  // the apex, which is then tied to the implicit surface passed to the driver.
  std::vector<int> mask = {0, 0, 0, 0, 1};
  double centre[3];
  // The centre is the mean of the four corners and the inner point is put at centre + (dx, dy,
  // dz), so StarMesh(0, 0, 0) places it exactly at the centroid.
  StarMesh(double dx, double dy, double dz) {
    for (int a = 0; a < 3; ++a)
      centre[a] = (points[a] + points[3 + a] + points[6 + a] + points[9 + a]) / 4;
    points[12] = centre[0] + dx;
    points[13] = centre[1] + dy;
    points[14] = centre[2] + dz;
  }
  double distance() const {
    double s = 0;
    for (int a = 0; a < 3; ++a) s += (points[12 + a] - centre[a]) * (points[12 + a] - centre[a]);
    return std::sqrt(s);
  }
  // Sum of the cell terms with a small regularisation.
  double functional() const {
    Qi3dParams p;
    p.eps = 1e-9;
    const std::vector<int> active(4, 1);
    double Jmin, qmin, qmax;
    int imax;
    // The Jmin, qmin, qmax and imax outputs are discarded; only the summed value over all four
    // active cells is returned.
    return qi3dfun(&p, points.data(), tets.data(), nullptr, nullptr, modes.data(), active.data(), 4, 0, &Jmin, &qmin,
                   &qmax, &imax, 0.0, 0);
  }
  // Evaluates each cell alone and keeps the smallest determinant; the 1e9 start is above any cell
  // determinant here, and a negative result means at least one cell is inverted.
  double minDet() const {
    double Jmin = 1e9;
    for (int c = 0; c < 4; ++c) {
      Qi3dParams p;
      p.eps = 1e-9;
      double d, q;
      qi3dlowfun(&p, points.data(), tets.data() + 4 * c, nullptr, nullptr, 1, 0, &d, &q, 0, 0, 1);
      Jmin = std::min(Jmin, d);
    }
    return Jmin;
  }
};

struct DriverRun {
  // result is qi3d's return value, points the 15 coordinates after the run and out every log line
  // that did not carry the "@" marker.
  int result = 0;
  std::vector<double> points;
  std::string out;
};

// Runs the driver in a child and reads back its result and the moved points.
struct SparseOptions {
  // Forwarded to qi3d; the defaults select the path whose log reports the zero count on the
  // diagonal, while use_sparse = 1 gives the iterative table instead, and allow_t_phase with
  // target_t enables the "target t attained" stop.
  int use_sparse = 0;
  int allow_t_phase = 0;
  double target_t = 1.0;
};

// The mesh is taken by value, so the caller keeps the start coordinates to compare against the
// points read back.
DriverRun runDriver(StarMesh mesh, int itmin, int itmax, int msglev, int untangle_stop = 1, int no_quality_stop = 0,
                    const std::vector<double> *ref = nullptr, ImplicitSurfaceFn fn = nullptr,
                    SparseOptions sp = SparseOptions()) {
  // Running in a child puts everything printed to stdout, both the driver's log and the "@" lines,
  // into r.out.
  RunResult r = run_in_child([&] {
    // When ref is given, each cell's reference shape is the same four indices of tets applied to
    // *ref; without it both reference arguments are null.
    const int res = qi3d(mesh.points.data(), mesh.tets.data(), ref ? ref->data() : nullptr,
                         ref ? mesh.tets.data() : nullptr, mesh.modes.data(), 4, mesh.mask.data(), 5, no_quality_stop,
                         sp.use_sparse, itmin, itmax, sp.allow_t_phase, 0.0, untangle_stop, sp.target_t, msglev, 0, 0,
                         nullptr, fn, 0);
    std::printf("@result %d\n", res);
    // %.17g prints enough digits for the doubles to round-trip, so the fixed corners can be
    // compared with EXPECT_EQ.
    for (double x : mesh.points) std::printf("@%.17g\n", x);
  });
  DriverRun run;
  std::istringstream in(r.out);
  std::string line;
  while (std::getline(in, line)) {
    // rfind(x, 0) == 0 is a prefix test; the "@result " case must come before the generic '@'
    // branch, which would otherwise swallow it.
    if (line.rfind("@result ", 0) == 0)
      run.result = std::stoi(line.substr(8));
    else if (line[0] == '@')
      run.points.push_back(std::stod(line.substr(1)));
    else
      run.out += line + "\n";
  }
  return run;
}

int countOf(const std::string &text, const std::string &what) {
  // Counts overlapping matches, since the next search starts one past the previous hit: "aaa"
  // contains "aa" twice.
  int n = 0;
  for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

TEST(Qi3dDriver, MovesTheFreePointToTheBestPosition) {
  StarMesh mesh(0.12, -0.07, 0.05);
  // 30 iterations exactly, message level 0, untangle_stop 0 and no_quality_stop 1.
  DriverRun run = runDriver(mesh, 30, 30, 0, 0, 1);
  EXPECT_EQ(run.result, 0);
  ASSERT_EQ(run.points.size(), 15u);
  for (int e = 0; e < 12; ++e) EXPECT_EQ(run.points[e], mesh.points[e]);  // fixed corners
  StarMesh after = mesh;
  after.points = run.points;
  // The run must lower the summed functional by more than 1 from the offset start.
  EXPECT_LT(after.functional(), mesh.functional() - 1.0);
  EXPECT_NE(run.out.find("convergence achieved res "), std::string::npos);
  // The functional is stationary there.
  const double h = 1e-6;
  // Central differences with h = 1e-6 on each coordinate of the inner point must vanish to 1e-4.
  for (int a = 0; a < 3; ++a) {
    StarMesh plus = after, minus = after;
    plus.points[12 + a] += h;
    minus.points[12 + a] -= h;
    EXPECT_NEAR((plus.functional() - minus.functional()) / (2 * h), 0.0, 1e-4) << a;
  }
  // Another start ends at the same point.
  DriverRun other = runDriver(StarMesh(-0.05, 0.1, -0.08), 30, 30, 0, 0, 1);
  for (int e = 12; e < 15; ++e) EXPECT_NEAR(other.points[e], run.points[e], 1e-6);

  // rfind(..., 0) == 0 asserts that the log starts with this header, which reports 4 fixed nodes
  // and 4 active cells.
  EXPECT_EQ(run.out.rfind("niter min 30, niter max 30 \nisum 1, nv 5 \ndangling nodes in input 0 \n"
                          "number of fixed nodes in input 4, number of active cells 4 \niter 0, det ",
                          0),
            0u)
      << run.out;
  EXPECT_NE(run.out.find("residual norm "), std::string::npos);
  // 12 zeros on the diagonal match the 4 fixed corners times 3 axes.
  EXPECT_NE(run.out.find("qi3d_invhessian starts \nnumber of zero's on diagonal 12 , nv 5 \n"), std::string::npos);
  EXPECT_EQ(countOf(run.out, "inverted"), 0);  // message level 0
}

// The sparse step must end within 1e-6 of the diagonal run, and its log shows a residual table
// instead of a zero count.
TEST(Qi3dDriver, SparseStepReachesTheSamePoint) {
  StarMesh mesh(0.12, -0.07, 0.05);
  SparseOptions sp;
  sp.use_sparse = 1;
  DriverRun sparse = runDriver(mesh, 30, 30, 0, 0, 1, nullptr, nullptr, sp);
  DriverRun diag = runDriver(mesh, 30, 30, 0, 0, 1);
  EXPECT_EQ(sparse.result, 0);
  for (int e = 0; e < 12; ++e) EXPECT_EQ(sparse.points[e], mesh.points[e]);
  for (int e = 12; e < 15; ++e) EXPECT_NEAR(sparse.points[e], diag.points[e], 1e-6);
  EXPECT_NE(sparse.out.find("qi3d_invhessian starts \n   iter sqrt(rHr/rHr0) sqrt(rr/rr0)\n"), std::string::npos);
  EXPECT_EQ(countOf(sparse.out, "number of zero's"), 0);
  EXPECT_NE(sparse.out.find("convergence achieved res "), std::string::npos);
}

TEST(Qi3dDriver, QualityPhaseReachesItsTarget) {
  // Near the optimum the first residual is small: phase 1 from iteration 1.
  DriverRun start = runDriver(StarMesh(0.12, -0.07, 0.05), 30, 30, 0, 0, 1);
  StarMesh mesh(0, 0, 0);
  mesh.points = start.points;
  // A nudge of 0.001 in x keeps the start close to the optimum, so the first residual is small.
  mesh.points[12] += 0.001;
  SparseOptions sp;
  sp.use_sparse = 1;
  sp.allow_t_phase = 1;
  sp.target_t = 0.1;
  DriverRun run = runDriver(mesh, 10, 10, 0, 0, 1, nullptr, nullptr, sp);
  EXPECT_EQ(run.result, 0);
  EXPECT_NE(run.out.find("\niter 1, det "), std::string::npos);
  EXPECT_EQ(countOf(run.out, "\niter 2, det "), 0);
  // The first iteration reaches t = 0.23 against a target of 0.1, and the run stops before
  // iteration 2.
  EXPECT_NE(run.out.find("target t attained, t 0.23"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(",  target 0.1 \n"), std::string::npos);
  // Without the phase switch t stays 0 and the run goes on.
  sp.allow_t_phase = 0;
  run = runDriver(mesh, 10, 10, 0, 0, 1, nullptr, nullptr, sp);
  EXPECT_EQ(countOf(run.out, "target t attained"), 0);
  EXPECT_NE(run.out.find("\niter 2, det "), std::string::npos);
}

TEST(Qi3dDriver, UntanglesAnInvertedStar) {
  // The inner point pushed through the bottom face: one cell inverted.
  StarMesh mesh(0.05, 0.02, -0.3);
  ASSERT_LT(mesh.minDet(), 0);
  // itmin 0, itmax 50, message level 1 and the default untangle_stop 1.
  DriverRun run = runDriver(mesh, 0, 50, 1);
  EXPECT_EQ(run.result, 0);
  StarMesh after = mesh;
  after.points = run.points;
  EXPECT_GT(after.minDet(), 0);
  EXPECT_NE(run.out.find("initial min jacobian -"), std::string::npos);
  EXPECT_NE(run.out.find("number of inverted tets 1 \n"), std::string::npos);
  EXPECT_NE(run.out.find("grid untangled det "), std::string::npos);
  EXPECT_NE(run.out.find("it, Jmin, "), std::string::npos);
}

TEST(Qi3dDriver, EdgeCasesOfTheIterationCount) {
  StarMesh mesh(0.1, 0.1, 0.0);
  // No iteration: one evaluation, the closing line shows iteration 0.
  DriverRun run = runDriver(mesh, 0, 0, 1);
  EXPECT_EQ(run.points, mesh.points);
  EXPECT_EQ(countOf(run.out, "number of inverted tets 0 \n"), 1);
  EXPECT_NE(run.out.find("initial min jacobian "), std::string::npos);
  EXPECT_NE(run.out.find("it, Jmin, 0 "), std::string::npos);
  EXPECT_EQ(countOf(run.out, "\niter "), 0);
  // K = max(itmin, itmax).
  run = runDriver(mesh, 4, 2, 0, 0, 1);
  EXPECT_EQ(countOf(run.out, "residual norm "), 4);
  EXPECT_NE(run.out.find("iter 3, det "), std::string::npos);
  // Message level 4: trial lines of the line search.
  run = runDriver(mesh, 1, 1, 4, 0, 1);
  EXPECT_NE(run.out.find("iter, Jmin, 0 "), std::string::npos);
  EXPECT_NE(run.out.find("fun, eps "), std::string::npos);
  EXPECT_NE(run.out.find(" fun "), std::string::npos);
  EXPECT_NE(run.out.find(" i, tau, fun1, det, t, tmin  0 1.000000e+00 "), std::string::npos);
  EXPECT_NE(run.out.find(" taumin "), std::string::npos);
  EXPECT_NE(run.out.find(" taumin "), std::string::npos);
  EXPECT_NE(run.out.find(", back eps "), std::string::npos);
}

TEST(Qi3dDriver, QualityStopBeforeTheDirection) {
  // Reference shapes = the cells around the centre: quality near 1.
  StarMesh ref(0, 0, 0);
  StarMesh mesh(0.02, 0.0, 0.01);
  // Three iterations are allowed, but only two direction solves appear, so the run ends before the
  // third.
  DriverRun run = runDriver(mesh, 3, 3, 0, 1, 0, &ref.points);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(countOf(run.out, "qi3d_invhessian starts"), 2);
  EXPECT_NE(run.out.find("iter 2, det "), std::string::npos);
  EXPECT_EQ(countOf(run.out, "grid untangled"), 0);
}

TEST(Qi3dDriver, NothingToMove) {
  StarMesh mesh(0.1, 0, 0);
  // Clearing the last mask entry fixes every point, so the log holds only the header with isum 0
  // and nothing moves.
  mesh.mask[4] = 0;
  DriverRun run = runDriver(mesh, 5, 5, 3);
  EXPECT_EQ(run.out, "niter min 5, niter max 5 \nisum 0, nv 5 \n");
  EXPECT_EQ(run.points, mesh.points);
  EXPECT_EQ(run.result, 0);

  RunResult r = run_in_child([] {
    // All pointers null with zero counts: the driver prints its header and returns 0 without
    // reading any array.
    std::printf("%d\n", qi3d(nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 2, 3, 0, 0.0, 1, 1.0,
                             1, 0, 0, nullptr, nullptr, 0));
  });
  EXPECT_EQ(r.out, "niter min 2, niter max 3 \nisum 0, nv 0 \n0\n");
}

TEST(Qi3dDriver, SaturatedStartReturnsMinusOne) {
  StarMesh mesh(0.1, 0, 0);
  // A NaN coordinate makes qi3d return -1 before any iteration or residual line is logged.
  mesh.points[12] = std::nan("");
  DriverRun run = runDriver(mesh, 2, 2, 1);
  EXPECT_EQ(run.result, -1);
  EXPECT_EQ(countOf(run.out, "it, Jmin"), 0);
  EXPECT_EQ(countOf(run.out, "residual"), 0);
}

// F = z - z0 with z0 the height of the apex.
void plane(const double *p, double *out, int count, void *, int, int, int, int, int, int, int) {
  // z0 is the apex height, so the apex starts on F = 0; only p and count are read.
  const double z0 = std::sqrt(2.0 / 3.0);
  for (int i = 0; i < count; ++i) out[i] = p[3 * i + 2] - z0;
}

TEST(Qi3dDriver, SurfacePointSlidesOnItsSurface) {
  StarMesh mesh(0.1, -0.08, 0.0);
  // Mask 2 ties the apex to the plane; shifting its x by 0.15 keeps it on F = 0 but away from the
  // best position.
  mesh.mask[3] = 2;
  mesh.points[9] += 0.15;  // apex moved sideways within its plane
  DriverRun run = runDriver(mesh, 20, 20, 0, 0, 1, nullptr, plane);
  StarMesh after = mesh;
  after.points = run.points;
  EXPECT_EQ(run.result, 0);
  // The apex z must come back bit for bit while its x changes.
  EXPECT_EQ(after.points[11], mesh.points[11]);
  EXPECT_NE(after.points[9], mesh.points[9]);
  EXPECT_LT(after.functional(), mesh.functional());
  EXPECT_NE(run.out.find("number of fixed nodes in input 2, number of active cells 4 \n"), std::string::npos);
  // Without a free vertex no cell is active and nothing moves.
  mesh.mask[4] = 0;
  run = runDriver(mesh, 3, 3, 0, 0, 1, nullptr, plane);
  EXPECT_EQ(run.points, mesh.points);
  EXPECT_NE(run.out.find("number of active cells 0 \n"), std::string::npos);
}

}  // namespace
