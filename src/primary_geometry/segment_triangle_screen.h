#pragma once
// Quick tests that spare the full segment-triangle test
// (intersection_of_segment_and_triangle) where its answer is certain: a
// well-shaped triangle, and a segment whose ends lie clearly off the
// triangle's plane. The margins below cover the full test's tolerances
// (1e-8 |P1 - P0| on the segment parameter, 1e-8 x height on the plane) and
// its rounding many times over.
//
// Every test answers false, and so leaves the decision to the full test,
// when the triangle's height over its longest side is below a hundredth of
// that side (a degenerate-triangle message may be due), or when lengths are so
// small or large that their squares would leave the normal range. "scale" is
// the largest of the longest side and the distances of the segment's ends
// from the triangle's first corner.

class TriangleScreen {
 public:
  // Where a point lies: its distance from the plane times |n| (signed), and
  // its squared distance from the first corner.
  struct Place {
    double offset;
    double dist2;
  };

  TriangleScreen(const double *A, const double *B, const double *C);

  Place place(const double *X) const {
    const double x[3] = {X[0] - A_[0], X[1] - A_[1], X[2] - A_[2]};
    return {x[0] * n_[0] + x[1] * n_[1] + x[2] * n_[2], x[0] * x[0] + x[1] * x[1] + x[2] * x[2]};
  }

  // True only when the full test of the segment P0 P1 returns 0 and writes
  // nothing: P0 and P1 lie on one side of the plane, both farther from it
  // than 1e-7 scale + 2e-8 |P1 - P0|^2. The second form takes the places of
  // P0 and P1 and |P1 - P0|^2.
  bool misses(const double *P0, const double *P1) const;
  bool misses(const Place &p0, const Place &p1, double length2) const {
    if (!usable_) return false;
    if (!((p0.offset > 0 && p1.offset > 0) || (p0.offset < 0 && p1.offset < 0))) return false;
    return clear_of_plane(p0, p1, length2);
  }

  // For the segment from Q to V, V one of the triangle's corners (equal
  // coordinates): true only when the full test writes nothing and either
  // returns 0 or gives a segment parameter t > 0.999999. Q lies farther than
  // 1e-4 scale from the plane, so the line meets the plane at V alone (t = 1)
  // and rounding moves t by far less than 1e-6. The second form takes the
  // place of Q, V being known to be a corner.
  bool misses_but_at_corner(const double *Q, const double *V) const;
  bool misses_but_at_corner(const Place &q) const {
    if (!usable_) return false;
    // scale^2 = max(longest^2, |Q - A|^2): a corner lies within the longest side of A.
    const double scale2 = longest2_ > q.dist2 ? longest2_ : q.dist2;  // NaN stays
    // |offset| / |n| > 1e-4 scale.
    return scale2 <= 1e60 && q.offset * q.offset > 1e-8 * scale2 * nn_;
  }

 private:
  bool clear_of_plane(const Place &p0, const Place &p1, double length2) const {
    const double far2 = p0.dist2 > p1.dist2 ? p0.dist2 : p1.dist2;
    const double scale2 = longest2_ > far2 ? longest2_ : far2;  // NaN stays
    if (!(scale2 <= 1e60 && length2 >= 1e-200)) return false;
    // The margin m = 1e-7 scale + 2e-8 length^2, as
    // m^2 <= 2 (1e-7 scale)^2 + 2 (2e-8 length^2)^2.
    const double margin2 = (2e-14 * scale2 + 8e-16 * length2 * length2) * nn_;
    const double s0 = p0.offset * p0.offset, s1 = p1.offset * p1.offset;
    return (s0 < s1 ? s0 : s1) > margin2;
  }

  const double *A_, *B_, *C_;
  double n_[3];      // (B - A) x (C - A): |n| = twice the area = longest side x height
  double nn_;        // |n|^2
  double longest2_;  // longest side^2
  bool usable_;      // well shaped, and squares in range
};
