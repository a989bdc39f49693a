/*
 * Checks 4x4 matrices against rows worked out by hand: their storage, products, inverses, and
 * projection and view transforms. FromRows turns sixteen numbers in reading order into a matrix,
 * so expected values can be written as on paper. The parameterized tests rebuild a matrix from
 * each pose's position, angles and scale, and compare it with the same steps done by quaternion
 * and with the different ways of inverting it. Hand-worked whole numbers are mostly compared
 * exactly, results involving trigonometry or inverses within a tolerance.
 */
#include <initializer_list>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"
#include "support/ExpectNear.h"

namespace tarnwick {
// Its own: a test program's files are compiled together, and this tolerance is not theirs.
namespace matrix_tests {
namespace {

// The default for the two-argument overloads below. Most checks on inverses pass 1e-4f instead, as
// their rounding errors add up over more operations.
constexpr float kTolerance = 1e-5f;

using tarnwick::ExpectNear;
// The type of the actual value selects this overload or the matrix one, which lets callers write
// the expected point as a bare {x, y, z}.
void ExpectNear(Vector3 actual, Vector3 expected) {
    ExpectNear(actual, expected, kTolerance);
}

// Written as one reads a matrix on paper, row after row.
Matrix4x4 FromRows(std::initializer_list<float> values) {
    Matrix4x4 result;
    int i = 0;
    for (float value : values) {
        // The seventh value, i = 6, goes to row 1, column 2. Writing through the row and column
        // accessor keeps this helper independent of the storage order. Callers must pass exactly
        // sixteen values: a seventeenth would address row 4.
        result(i / 4, i % 4) = value;
        ++i;
    }
    return result;
}

void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected) {
    ExpectNear(actual, expected, kTolerance);
}

TEST(MatrixTest, IsStoredColumnAfterColumn) {
    Matrix4x4 moved = Matrix4x4::Translate({7, 8, 9});
    // A shader takes the translation from the last four floats.
    EXPECT_EQ(moved.data()[12], 7.0f);
    EXPECT_EQ(moved.data()[13], 8.0f);
    EXPECT_EQ(moved.data()[14], 9.0f);
    EXPECT_EQ(moved.data()[15], 1.0f);
    // Row 0, column 3 is the same element as data()[12]: the column times 4, plus the row.
    EXPECT_EQ(moved(0, 3), 7.0f);
    EXPECT_EQ(moved.GetColumn(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(moved.GetRow(0), Vector4(1, 0, 0, 7));
    EXPECT_EQ(Matrix4x4::identity * moved, moved);
    EXPECT_EQ(moved * Matrix4x4::identity, moved);
}

TEST(MatrixTest, MultipliesAsWorkedOutByHand) {
    Matrix4x4 a = FromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    Matrix4x4 b = FromRows({2, 0, 0, 1, 0, 1, 0, 0, 0, 0, 3, 0, 1, 0, 0, 1});
    // The first row comes from (1, 2, 3, 4) against each column of b: 1 * 2 + 4 * 1 = 6, then 2, 3
    // * 3 = 9, and 1 * 1 + 4 * 1 = 5.
    EXPECT_EQ(a * b, FromRows({6, 2, 9, 5, 18, 6, 21, 13, 30, 10, 33, 21, 42, 14, 45, 29}));
    EXPECT_EQ(a * Vector4(1, 0, -1, 2), Vector4(6, 14, 22, 30));

    // In a * b, b acts first: scale then move is not move then scale.
    Matrix4x4 scale = Matrix4x4::Scale({2, 2, 2});
    Matrix4x4 move = Matrix4x4::Translate({1, 0, 0});
    // Scaling first gives (2, 2, 2), moved to (3, 2, 2). Moving first gives (2, 1, 1), doubled to
    // (4, 2, 2).
    EXPECT_EQ((move * scale).MultiplyPoint3x4({1, 1, 1}), Vector3(3, 2, 2));
    EXPECT_EQ((scale * move).MultiplyPoint3x4({1, 1, 1}), Vector3(4, 2, 2));
}

TEST(MatrixTest, TrsScalesThenRotatesThenMoves) {
    // Yaw 90 takes +x to -z and +z to +x; the columns are the scaled, turned axes.
    Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
    ExpectNear(trs, FromRows({0, 0, 4, 1, 0, 3, 0, 2, -2, 0, 0, 3, 0, 0, 0, 1}));
    // (1, 1, 1) is scaled to (2, 3, 4), turned to (4, 3, -2) and moved to (5, 5, 1).
    ExpectNear(trs.MultiplyPoint3x4({1, 1, 1}), {5, 5, 1});
    // A direction is scaled and turned but not moved, so it stops at (4, 3, -2).
    ExpectNear(trs.MultiplyVector({1, 1, 1}), {4, 3, -2});
}

struct PoseCase {
    Vector3 position;
    Vector3 degrees;
    Vector3 scale;
};

// GoogleTest picks this up by the argument's type and uses it to describe the pose in a failure.
void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << "at " << c.position << " turned " << c.degrees << " scaled " << c.scale;
}

class MatrixPoseTest : public ::testing::TestWithParam<PoseCase> {
protected:
    Quaternion rotation() const { return Quaternion::Euler(GetParam().degrees); }
    // Built afresh from the current parameter at every call, so the checks share no matrix that
    // one of them could alter.
    Matrix4x4 trs() const {
        return Matrix4x4::TRS(GetParam().position, rotation(), GetParam().scale);
    }
};

TEST_P(MatrixPoseTest, TrsAgreesWithTheQuaternion) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {-2, 5, 0.5f}};
    for (Vector3 p : points) {
        ExpectNear(trs().MultiplyPoint3x4(p),
                   GetParam().position + rotation() * Vector3::Scale(GetParam().scale, p));
        // The bottom row of such a matrix is (0, 0, 0, 1), so w stays 1 and the perspective divide
        // changes nothing.
        ExpectNear(trs().MultiplyPoint(p), trs().MultiplyPoint3x4(p));
    }
}

TEST_P(MatrixPoseTest, EveryInverseUndoesTheMatrix) {
    const PoseCase& c = GetParam();
    // Multiplied from both sides, because matrix products do not commute and an error could show
    // on one side only.
    ExpectNear(trs() * trs().Inverse(), Matrix4x4::identity, 1e-4f);
    ExpectNear(trs().Inverse() * trs(), Matrix4x4::identity, 1e-4f);
    ExpectNear(Matrix4x4::InverseTRS(c.position, rotation(), c.scale), trs().Inverse(), 1e-4f);
    ExpectNear(trs().Inverse().Inverse(), trs(), 1e-4f);

    // Same position and rotation with unit scale, because InverseRigid is compared only for
    // matrices that turn and move.
    Matrix4x4 rigid = Matrix4x4::TRS(c.position, rotation(), Vector3::one);
    ExpectNear(rigid.InverseRigid(), rigid.Inverse(), 1e-4f);
    ExpectNear(rigid.InverseRigid() * rigid, Matrix4x4::identity, 1e-4f);

    ExpectNear(trs().Transposed().Transposed(), trs());
    // Turning and moving leave volume alone, so only the scales count: 2 * 3 * 4 = 24 for the
    // second pose, and -1 for the mirrored one.
    EXPECT_NEAR(trs().Determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
}

// The poses run from the identity through uneven and small scales to a mirrored x axis with the
// pitch at -90.
INSTANTIATE_TEST_SUITE_P(
    Poses, MatrixPoseTest,
    ::testing::Values(PoseCase{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                      PoseCase{{1, 2, 3}, {0, 90, 0}, {2, 3, 4}},
                      PoseCase{{-5, 0.5f, 12}, {30, -20, 10}, {1, 0.5f, 4}},
                      PoseCase{{100, -40, 7}, {12.3456f, 201.9f, 30}, {0.1f, 0.1f, 0.1f}},
                      PoseCase{{0, 0, 0}, {-90, 45, 180}, {-1, 1, 1}}));

TEST(MatrixTest, InvertsAsWorkedOutByHand) {
    Matrix4x4 m = FromRows({2, 0, 0, 1, 0, 4, 0, 2, 0, 0, 8, 3, 0, 0, 0, 1});
    EXPECT_EQ(m.Determinant(), 64.0f);
    // The scales become 1/2, 1/4 and 1/8, and each offset is negated and divided by its scale:
    // -1/2, -2/4 and -3/8.
    ExpectNear(m.Inverse(), FromRows({0.5f, 0, 0, -0.5f, 0, 0.25f, 0, -0.5f, 0, 0, 0.125f, -0.375f,
                                      0, 0, 0, 1}));

    // A projection has an inverse too: it takes clip space back to view space.
    Matrix4x4 projection = Matrix4x4::Perspective(60, 0.5625f, 0.3f, 1000);
    // The bottom row of a projection is not (0, 0, 0, 1), so an inverse that assumed it was would
    // fail here.
    ExpectNear(projection * projection.Inverse(), Matrix4x4::identity, 1e-4f);
}

TEST(MatrixTest, ASingularMatrixHasTheZeroInverse) {
    // Each row exceeds the one before by the same (4, 4, 4, 4), so the rows are linearly dependent
    // and the determinant is zero.
    Matrix4x4 rows = FromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    EXPECT_EQ(rows.Determinant(), 0.0f);
    EXPECT_EQ(rows.Inverse(), Matrix4x4::zero);
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::zero);
}

TEST(MatrixTest, InverseTrsFlattensAZeroScaledAxisInsteadOfBlowingUp) {
    Matrix4x4 flat = Matrix4x4::InverseTRS({1, 0, 0}, Quaternion::identity, {0, 2, 1});
    // Taking the position off gives (4, 4, 3). The zero-scaled x becomes 0 and y is halved to 2.
    // The general Inverse would answer a zero scale with the all-zero matrix and lose y and z too.
    EXPECT_EQ(flat.MultiplyPoint3x4({5, 4, 3}), Vector3(0, 2, 3));
}

TEST(MatrixTest, TransposeSwapsRowsAndColumns) {
    Matrix4x4 a = FromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    EXPECT_EQ(a.Transposed(), FromRows({1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16}));
    EXPECT_EQ(a.Transposed().GetColumn(1), a.GetRow(1));
}

TEST(MatrixTest, PerspectiveMapsTheNearAndFarPlanesToTheDepthRange) {
    // 90 degrees, square: the frustum's sides are at 45 degrees.
    Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 3);
    // With near 1 and far 3, the depth row holds (3 + 1) / (1 - 3) = -2 and 2 * 3 * 1 / (1 - 3) =
    // -3. The last row makes w = -z, the distance in front of the eye.
    ExpectNear(p, FromRows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -3, 0, 0, -1, 0}));
    ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, -3}), {0, 0, 1});
    // Depth is not linear: z = -2 lies midway between the planes, yet gives (4 - 3) / 2 = 0.5
    // rather than 0. The same w of 2 halves x and y.
    ExpectNear(p.MultiplyPoint({1, 1, -2}), {0.5f, 0.5f, 0.5f});
    // Without the divide the point is not projected.
    ExpectNear(p.MultiplyPoint3x4({1, 1, -2}), {1, 1, 1});

    // A wide screen narrows x by the aspect.
    Matrix4x4 wide = Matrix4x4::Perspective(90, 2, 1, 3);
    ExpectNear(wide.MultiplyPoint({2, 1, -1}), {1, 1, -1});
}

TEST(MatrixTest, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ) {
    Matrix4x4 view = Matrix4x4::LookAt({0, 0, -10}, Vector3::zero);
    ExpectNear(view.MultiplyPoint3x4({0, 0, -10}), {0, 0, 0});
    // The target is ten units ahead along the world's +z, but view space looks down -z, so it
    // comes out at -10.
    ExpectNear(view.MultiplyPoint3x4(Vector3::zero), {0, 0, -10});
    ExpectNear(view.MultiplyPoint3x4({1, 0, -10}), {1, 0, 0});
    ExpectNear(view.MultiplyPoint3x4({0, 1, -10}), {0, 1, 0});

    // An eye to the right of the target, looking back along -x: the world's +z is on its right.
    Matrix4x4 side = Matrix4x4::LookAt({5, 0, 0}, Vector3::zero);
    ExpectNear(side.MultiplyPoint3x4({0, 0, 0}), {0, 0, -5});
    ExpectNear(side.MultiplyPoint3x4({5, 0, 1}), {1, 0, 0});
    // Yaw -90 turns forward to -x, the direction from this eye to the target, so both ways of
    // building the view must agree.
    ExpectNear(side, Matrix4x4::View({5, 0, 0}, Quaternion::Euler(0, -90, 0)), 1e-5f);
}

TEST(MatrixTest, ViewUndoesTheEyePose) {
    const Vector3 eye{3, -2, 8};
    const Quaternion turn = Quaternion::Euler(20, 130, -15);
    Matrix4x4 view = Matrix4x4::View(eye, turn);
    // Not the identity: a pose faces along its own +z while view space faces along -z, so undoing
    // the pose leaves z flipped.
    ExpectNear(view * Matrix4x4::TRS(eye, turn, Vector3::one), Matrix4x4::Scale({1, 1, -1}));
}

}  // namespace
}  // namespace matrix_tests
}  // namespace tarnwick
