/*
 * Tests 4x4 matrices that act on row vectors: the left factor of a product applies first and the
 * position sits in the last row. Axis rotations, products and inverses are checked singly, and
 * then the prepared matrices that combine scale, rotation and position in a fixed order. Random
 * round trips and hand-worked points confirm that order. Bytewise comparisons catch differences
 * that float equality hides, such as the sign of zero or a NaN. The last tests cover the monitor
 * that counts PrepareMatrix calls and the helpers that normalize vectors with the table square
 * root.
 */
#include "foundation/math/FastMath.h"
#include "foundation/math/Matrix3D.h"
#include "foundation/math/Random.h"
#include "foundation/system/PerformanceMonitor.h"
#include "foundation/system/PerformanceMonitorList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kQuarterTurn = 1.5707963705062866f;

// Sets just the diagonal, so it relies on a default-constructed C3DMatrix holding zeros.
C3DMatrix Identity()
{
    C3DMatrix m;
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    return m;
}

// Takes the values row by row: element row * 4 + column. The last four are the row that holds the
// position.
C3DMatrix FromValues(const float (&values)[16])
{
    C3DMatrix m;
    std::memcpy(m.m, values, sizeof(values));
    return m;
}

C3DVector Transform(const C3DMatrix& m, const C3DVector& p)
{
    C3DVector out;
    TransformPoint3D(m, out, p);
    return out;
}

double Distance(const C3DVector& a, const C3DVector& b)
{
    // Widens before subtracting, so that the measurement adds no float rounding of its own to the
    // error being tested.
    double dx = double { a.x } - b.x;
    double dy = double { a.y } - b.y;
    double dz = double { a.z } - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double Length(const C3DVector& v)
{
    return Distance(v, C3DVector {});
}

float Dot(const C3DVector& a, const C3DVector& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Returns the first three elements of a row and leaves out the fourth column.
C3DVector Row(const C3DMatrix& m, int row)
{
    return { m.m[row * 4], m.m[row * 4 + 1], m.m[row * 4 + 2] };
}

void ExpectNear(const C3DVector& actual, const C3DVector& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Matrix3D, AxisRotationsHaveTheirSignLayout)
{
    const float angle = 0.4f;
    const float c = static_cast<float>(std::cos(double { angle }));
    const float s = static_cast<float>(std::sin(double { angle }));
    // The numbers are flat element indices, row * 4 + column. For axis 0 the sine is at 6 (row 1,
    // column 2) and its negative at 9 (row 2, column 1). For axis 1 they are at 8 and 2, so the
    // positive sine lies below the diagonal.
    struct Case {
        uint32_t axis;
        int cosine[2];
        int sine;
        int minusSine;
    } cases[] = {
        { 0, { 5, 10 }, 6, 9 },
        { 1, { 0, 10 }, 8, 2 },
        { 2, { 0, 5 }, 1, 4 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.axis);
        C3DMatrix r;
        MakeAxisRotationMatrix(r, k.axis, angle);
        C3DMatrix expected = Identity();
        expected.m[k.cosine[0]] = c;
        expected.m[k.cosine[1]] = c;
        expected.m[k.sine] = s;
        expected.m[k.minusSine] = -s;
        for (int i = 0; i < 16; ++i)
            EXPECT_FLOAT_EQ(r.m[i], expected.m[i]) << "element " << i;
    }

    // A positive quarter turn about X takes +Y to +Z (rows act from the left).
    C3DMatrix x;
    MakeAxisRotationMatrix(x, 0, kQuarterTurn);
    ExpectNear(Transform(x, { 0, 1, 0 }), { 0, 0, 1 }, 1e-6);
}

TEST(Matrix3D, ZeroAngleAndUnknownAxesGiveTheIdentity)
{
    C3DMatrix r;
    for (uint32_t axis : { 0u, 1u, 2u }) {
        MakeAxisRotationMatrix(r, axis, 0.0f);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(r.m[i], Identity().m[i]) << "axis " << axis << " element " << i;
    }
    for (uint32_t axis : { 3u, 0xFFFFFFFFu }) {
        // Fills the matrix with a non-zero pattern first. An unknown axis must therefore write all
        // 16 elements, not merely skip the rotation.
        std::memset(r.m, 0x7F, sizeof(r.m));
        MakeAxisRotationMatrix(r, axis, 1.0f);
        EXPECT_EQ(std::memcmp(r.m, Identity().m, sizeof(r.m)), 0) << "axis " << axis;
    }
}

TEST(Matrix3D, MultiplyIsRowTimesColumnWithTheLeftFactorFirst)
{
    // All entries are small integers, so every sum is exact in float and can be compared for
    // equality.
    const C3DMatrix a = FromValues({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 });
    const C3DMatrix b = FromValues({ 2, 0, 1, 0, -1, 3, 0, 1, 0, 1, -2, 4, 5, 0, 1, -3 });
    C3DMatrix product;
    MultiplyMatrices(product, a, b);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            double expected = 0;
            for (int k = 0; k < 4; ++k)
                expected += double { a.m[row * 4 + k] } * b.m[k * 4 + column];
            EXPECT_EQ(product.m[row * 4 + column], expected) << row << ", " << column;
        }
    }

    // With row vectors the left factor acts first: scale by 2, then move.
    C3DMatrix scale;
    C3DMatrix move;
    // The arguments after the output are position, angles and scales, three of each.
    PrepareMatrix(scale, 0, 0, 0, 0, 0, 0, 2, 2, 2);
    PrepareMatrix(move, 1, 0, 0, 0, 0, 0, 1, 1, 1);
    MultiplyMatrices(product, scale, move);
    // Scaling takes (1, 0, 0) to (2, 0, 0) and the move adds 1, giving 3. In the other order the
    // result would be 4.
    ExpectNear(Transform(product, { 1, 0, 0 }), { 3, 0, 0 }, 0);

    // The output is written while the inputs are read.
    EXPECT_DEBUG_DEATH(MultiplyMatrices(product, product, move), "Assertion");
}

TEST(Matrix3D, InvertMatrixGivesTheGeneralInverse)
{
    // Not affine: the fourth column takes part.
    const C3DMatrix m = FromValues({ 2, 0, 1, 1, 1, 3, 0, 2, 0, 1, 4, 0, 1, 0, 2, 5 });
    C3DMatrix inverse;
    InvertMatrix(inverse, m);
    C3DMatrix product;
    MultiplyMatrices(product, m, inverse);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(product.m[i], Identity().m[i], 1e-6) << "element " << i;

    C3DMatrix inPlace = m;
    // Unlike MultiplyMatrices, the inverse may be written over its own input, and the result must
    // be the same to the byte.
    InvertMatrix(inPlace, inPlace);
    EXPECT_EQ(std::memcmp(inPlace.m, inverse.m, sizeof(inverse.m)), 0);

    // A singular matrix is not caught: the division by 0 shows.
    C3DMatrix singular = FromValues({ 1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 1 });
    InvertMatrix(inverse, singular);
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(std::isfinite(inverse.m[i])) << "element " << i;
}

// Float round trips lose about (largest scale / smallest scale) x 2^-24 of the
// largest magnitude involved, so the scales stay within 0.1..10 here; angles
// and positions cover the full ranges.
TEST(Matrix3D, PrepareInverseMatrixUndoesPrepareMatrix)
{
    CRandom random;
    // A fixed seed makes every run test the same 100 matrices.
    random.Seed(20240611);
    const float twoPi = 6.2831854820251465f;
    for (int i = 0; i < 100; ++i) {
        float p[3];
        float angle[3];
        float scale[3];
        for (int a = 0; a < 3; ++a) {
            p[a] = random.GetFloatInRange(-1000.0f, 1000.0f);
            angle[a] = random.GetFloatInRange(-twoPi, twoPi);
            scale[a] = random.GetFloatInRange(0.1f, 10.0f);
        }
        C3DVector point;
        point.x = random.GetFloatInRange(-1000.0f, 1000.0f);
        point.y = random.GetFloatInRange(-1000.0f, 1000.0f);
        point.z = random.GetFloatInRange(-1000.0f, 1000.0f);
        SCOPED_TRACE(i);

        C3DMatrix forward;
        PrepareMatrix(forward, p[0], p[1], p[2], angle[0], angle[1], angle[2], scale[0], scale[1], scale[2]);
        C3DMatrix backward;
        // PrepareInverseMatrix does not invert its arguments. The caller passes negated positions
        // and angles and reciprocal scales, and the function contributes the reversed order of the
        // factors.
        PrepareInverseMatrix(backward, -p[0], -p[1], -p[2], -angle[0], -angle[1], -angle[2], 1.0f / scale[0],
            1.0f / scale[1], 1.0f / scale[2]);
        C3DMatrix inverted;
        InvertMatrix(inverted, forward);

        C3DVector moved = Transform(forward, point);
        // The allowed error grows with the point's distance from the origin, for example 1 unit
        // for a point 1000 away.
        double tolerance = 1e-3 * Length(point);
        EXPECT_LE(Distance(Transform(backward, moved), point), tolerance);
        EXPECT_LE(Distance(Transform(inverted, moved), point), tolerance);
    }
}

TEST(Matrix3D, PrepareMatricesApplyTheirFactorsInOrder)
{
    struct Case {
        const char* what;
        bool inverse;
        float p[3];
        float angle[3];
        float scale[3];
        C3DVector in;
        C3DVector out;
    } cases[] = {
        // X, then Y, then Z: +Y -> +Z -> +X -> +Y (Z first would give -Y).
        { "rotations", false, {}, { kQuarterTurn, kQuarterTurn, kQuarterTurn }, { 1, 1, 1 }, { 0, 1, 0 },
            { 0, 1, 0 } },
        { "inverse rotations", true, {}, { kQuarterTurn, kQuarterTurn, kQuarterTurn }, { 1, 1, 1 },
            { 0, 1, 0 }, { 0, -1, 0 } },
        // Scale, rotate, then move.
        { "scale first", false, { 10, 0, 0 }, { 0, 0, kQuarterTurn }, { 2, 1, 1 }, { 1, 0, 0 }, { 10, 2, 0 } },
        // Move, rotate, then scale.
        { "move first", true, { 10, 0, 0 }, { 0, 0, kQuarterTurn }, { 1, 2, 1 }, { 1, 0, 0 }, { 0, 22, 0 } },
    };
    // In "scale first", (1, 0, 0) is scaled to (2, 0, 0), turned about Z to (0, 2, 0) and moved to
    // (10, 2, 0). In "move first", it is moved to (11, 0, 0), turned to (0, 11, 0) and scaled to
    // (0, 22, 0). The inverse rotations run Z, Y, X: +Y goes to -X, then +Z, then -Y.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        C3DMatrix m;
        (k.inverse ? PrepareInverseMatrix : PrepareMatrix)(m, k.p[0], k.p[1], k.p[2], k.angle[0], k.angle[1],
            k.angle[2], k.scale[0], k.scale[1], k.scale[2]);
        ExpectNear(Transform(m, k.in), k.out, 1e-5);
    }
}

// Leaving a factor out is visible: a product with an identity factor turns
// -0 into +0 and infinity times 0 into NaN.
TEST(Matrix3D, PrepareMatrixLeavesOutFactorsThatChangeNothing)
{
    struct Case {
        const char* what;
        float p[3];
        float angle[3];
        float scale[3];
        int element; // the one element that differs from the identity
    } cases[] = {
        { "nothing", {}, {}, { 1, 1, 1 }, -1 },
        { "negative zero scale", {}, {}, { -0.0f, 1, 1 }, 0 },
        { "infinite scale", {}, {}, { 1, kInf, 1 }, 5 },
        { "infinite position", { 0, 0, kInf }, {}, { 1, 1, 1 }, 14 },
        { "NaN scale", {}, {}, { 1, 1, kNaN }, 10 },
        { "NaN position", { kNaN, 0, 0 }, {}, { 1, 1, 1 }, 12 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        C3DMatrix m;
        PrepareMatrix(m, k.p[0], k.p[1], k.p[2], k.angle[0], k.angle[1], k.angle[2], k.scale[0], k.scale[1],
            k.scale[2]);
        // Every other element must still equal the identity. Had an infinite scale been multiplied
        // with another factor, infinity times 0 would have left NaN beside it.
        for (int i = 0; i < 16; ++i) {
            if (i != k.element) {
                EXPECT_EQ(m.m[i], Identity().m[i]) << "element " << i;
            }
        }
        if (k.element >= 0) {
            // Scales lie on the diagonal at 0, 5 and 10, so dividing the element by 5 gives the
            // scale's index. Positions lie in the last row, with x at 12 and z at 14.
            float expected = k.element == 12 ? k.p[0] : k.element == 14 ? k.p[2] : k.scale[k.element / 5];
            // Compares bytes because -0 equals +0 and a NaN does not equal itself.
            EXPECT_EQ(std::memcmp(&m.m[k.element], &expected, sizeof(float)), 0)
                << m.m[k.element] << " instead of " << expected;
        }
    }

    // A lone rotation is the axis rotation itself; a NaN angle is kept.
    for (uint32_t axis = 0; axis < 3; ++axis) {
        for (float angle : { 0.7f, kNaN }) {
            float angles[3] = {};
            angles[axis] = angle;
            C3DMatrix m;
            PrepareMatrix(m, 0, 0, 0, angles[0], angles[1], angles[2], 1, 1, 1);
            C3DMatrix r;
            MakeAxisRotationMatrix(r, axis, angle);
            // Equal bytes show that no product with an identity factor was made, and let the NaN
            // angle compare equal to itself.
            EXPECT_EQ(std::memcmp(m.m, r.m, sizeof(r.m)), 0) << "axis " << axis << " angle " << angle;
        }
    }
}

TEST(Matrix3D, PrepareMatrixIsTimedByItsMonitor)
{
    CPerformanceMonitorList* list = GetPerformanceMonitorList();
    // The monitor is looked up by name, with -1 as the answer if no monitor has it. The test stops
    // there, since -1 is no valid position for GetAt.
    int32_t index = list->Find("PrepareMatrix", -1);
    ASSERT_NE(index, -1);
    CPerformanceMonitor& monitor = *list->GetAt(static_cast<uint32_t>(index));

    RequestPerformanceMonitoring(true);
    // Rolls the monitors after the request and before the calls to be counted. The same pair with
    // false at the end withdraws the request for the tests that follow.
    RollAllPerformanceMonitors();
    C3DMatrix m;
    PrepareMatrix(m, 1, 2, 3, 0, 0, 0, 1, 1, 1);
    PrepareInverseMatrix(m, 1, 2, 3, 0, 0, 0, 1, 1, 1);
    // One call, not two: PrepareInverseMatrix is not counted by this monitor. An EXPECT does not
    // leave the test on failure, so the request below is still withdrawn.
    EXPECT_EQ(monitor.GetCalls(), 1u);
    RequestPerformanceMonitoring(false);
    RollAllPerformanceMonitors();
}

TEST(Matrix3D, NormalizeVectorUsesTheTableSquareRoot)
{
    C3DVector v { 1, 1, 0 };
    NormalizeVector(v);
    // The table root of 2 is 1.4140625, so each component is about 0.70718, not the exact 0.70711.
    // Equality holds only if the same root is used.
    EXPECT_EQ(v.x, 1.0f / FastSqrt(2.0f));
    EXPECT_EQ(v.y, v.x);
    EXPECT_EQ(v.z, 0.0f);

    C3DVector zero { 0, -0.0f, 0 };
    NormalizeVector(zero);
    // A zero vector is left untouched, down to the sign of its -0 component.
    EXPECT_TRUE(zero.x == 0 && std::signbit(zero.y) && zero.z == 0);

    // The point transform reads all of its input before writing.
    C3DMatrix m;
    PrepareMatrix(m, 1, 2, 3, 0, 0, kQuarterTurn, 1, 1, 1);
    C3DVector p { 1, 0, 0 };
    TransformPoint3D(m, p, p);
    // The quarter turn takes (1, 0, 0) to (0, 1, 0), and the position (1, 2, 3) is then added.
    ExpectNear(p, { 1, 3, 3 }, 1e-6);
}

TEST(Matrix3D, MatrixFromPositionAndDirectionTurnsYOntoTheDirection)
{
    C3DMatrix m;
    // The direction has length 2 but appears as the unit vector (0, 0, 1) in the second row, the
    // image of +Y. The table root of 4 is exactly 2, so the elements can be compared for equality.
    MatrixFromPositionAndDirection(m, { 5, 6, 7 }, { 0, 0, 2 });
    const C3DMatrix expected = FromValues({ 1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 5, 6, 7, 1 });
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.m[i], expected.m[i]) << "element " << i;
    ExpectNear(Transform(m, { 0, 1, 0 }), { 5, 6, 8 }, 0);

    // Close to +X the reference axis becomes Y, which flips u's sign.
    struct Case {
        float degrees;
        float uz;
    } cases[] = { { 15, 1 }, { 5, -1 }, { 0, -1 } };
    for (const Case& k : cases) {
        double radians = k.degrees * 3.14159265358979 / 180;
        MatrixFromPositionAndDirection(m, {}, { float(std::cos(radians)), float(std::sin(radians)), 0 });
        // The direction lies in the XY plane, so the third row is +Z or -Z. Its sign tells which
        // reference axis was used: Z-positive at 15 degrees, flipped at 5 and 0.
        ExpectNear(Row(m, 2), { 0, 0, k.uz }, 1e-2);
    }

    // Along -X the matrix stays usable too.
    MatrixFromPositionAndDirection(m, {}, { -1, 0, 0 });
    // A reference axis parallel to the direction would give a cross product of zero, and these
    // rows would not have unit length.
    EXPECT_NEAR(Length(Row(m, 0)), 1, 1e-2);
    EXPECT_NEAR(Length(Row(m, 2)), 1, 1e-2);

    // Rows w, d, u are orthogonal, and unit length to the table root's
    // precision.
    MatrixFromPositionAndDirection(m, {}, { 1, -2, 3 });
    C3DVector w = Row(m, 0);
    C3DVector d = Row(m, 1);
    C3DVector u = Row(m, 2);
    // Right angles hold far more closely than lengths, because an imprecise root stretches a row
    // without turning it.
    EXPECT_NEAR(Dot(w, d), 0, 1e-5);
    EXPECT_NEAR(Dot(u, d), 0, 1e-5);
    EXPECT_NEAR(Dot(w, u), 0, 1e-5);
    for (const C3DVector& row : { w, d, u })
        EXPECT_NEAR(Length(row), 1, 1e-2);
    // The second row must point along the direction given, not against it.
    EXPECT_GT(d.z, 0);
    // The fourth column stays 0, 0, 0, 1, as for any transform made of rotation and position.
    EXPECT_EQ(m.m[3] + m.m[7] + m.m[11], 0.0f);
    EXPECT_EQ(m.m[15], 1.0f);
}

} // namespace
