/*
 * Builds, multiplies and inverts 4x4 transforms for row vectors. Small builders each write one
 * complete factor and MultiplyMatrices chains them, so the leftmost factor of a product acts on a
 * point first. Because a product may not overwrite its own inputs, the composing functions
 * multiply into a local and copy it back. The direction-based transform skips the factors and
 * writes its rows straight from cross products.
 */
#include "foundation/math/Matrix3D.h"

#include "foundation/math/FastMath.h"
#include "foundation/system/PerformanceMonitor.h"

#include <cassert>
#include <cmath>

namespace {

CPerformanceMonitor g_prepareMatrixMonitor("PrepareMatrix");

void SetIdentity(C3DMatrix& out)
{
    // The diagonal entries sit at 0, 5, 10 and 15, because row * 4 + column equals row * 5 when
    // the two are equal.
    for (uint32_t i = 0; i < 16; ++i)
        out.m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void MakeScaleMatrix(C3DMatrix& out, float sx, float sy, float sz)
{
    SetIdentity(out);
    out.m[0] = sx;
    out.m[5] = sy;
    out.m[10] = sz;
}

void MakeTranslationMatrix(C3DMatrix& out, float px, float py, float pz)
{
    SetIdentity(out);
    out.m[12] = px;
    out.m[13] = py;
    out.m[14] = pz;
}

// Multiplies factor onto the right of what has been built in out so far, or
// makes it the start of the product when nothing has been.
void AppendFactor(C3DMatrix& out, bool& started, const C3DMatrix& factor)
{
    // Copying the first factor saves a product and means the caller's old contents of out are
    // never read.
    if (!started) {
        out = factor;
        started = true;
        return;
    }
    C3DMatrix product;
    MultiplyMatrices(product, out, factor);
    out = product;
}

void Cross(C3DVector& out, const C3DVector& a, const C3DVector& b)
{
    // The local lets out be a or b; writing out.x directly would change an input that r.y and r.z
    // still read.
    C3DVector r;
    r.x = a.y * b.z - a.z * b.y;
    r.y = a.z * b.x - a.x * b.z;
    r.z = a.x * b.y - a.y * b.x;
    out = r;
}

// The fourth column takes w: 0 for an axis row, which translation must not affect, and 1 for the
// position row.
void SetRow(C3DMatrix& out, uint32_t row, const C3DVector& v, float w)
{
    out.m[row * 4 + 0] = v.x;
    out.m[row * 4 + 1] = v.y;
    out.m[row * 4 + 2] = v.z;
    out.m[row * 4 + 3] = w;
}

} // namespace

void MakeAxisRotationMatrix(C3DMatrix& out, uint32_t axis, float angle)
{
    SetIdentity(out);
    // Returning here leaves the identity in place and lets the switch's default case stand for
    // axis 2 alone.
    if (axis > 2)
        return;
    float c = 1.0f;
    float s = 0.0f;
    // Negative zero compares equal to 0 and takes the exact path too, while NaN compares unequal
    // and reaches the matrix through cos and sin.
    if (angle != 0.0f) {
        // Evaluated in double and rounded once, so the result does not hang
        // on the accuracy of the single-precision library routines.
        c = static_cast<float>(std::cos(static_cast<double>(angle)));
        s = static_cast<float>(std::sin(static_cast<double>(angle)));
    }
    float* m = out.m;
    switch (axis) {
    // A quarter turn gives c near 0 and s = 1, so (0, 1, 0) picks up row 1 and becomes (0, 0, 1):
    // Y turns toward Z.
    case 0:
        m[5] = c;
        m[6] = s;
        m[9] = -s;
        m[10] = c;
        break;
    // The minus sign sits in the upper row here, unlike the other two cases, because a positive
    // turn about Y carries Z toward X.
    case 1:
        m[0] = c;
        m[2] = -s;
        m[8] = s;
        m[10] = c;
        break;
    default:
        m[0] = c;
        m[1] = s;
        m[4] = -s;
        m[5] = c;
        break;
    }
}

void MultiplyMatrices(C3DMatrix& out, const C3DMatrix& a, const C3DMatrix& b)
{
    assert(&out != &a && &out != &b);
    for (uint32_t row = 0; row < 4; ++row) {
        for (uint32_t column = 0; column < 4; ++column) {
            // Starting from the k = 0 term instead of 0 preserves a negative zero. Float addition
            // is not associative, so changing the order of the terms can change the last bits.
            float sum = a.m[row * 4] * b.m[column];
            for (uint32_t k = 1; k < 4; ++k)
                sum += a.m[row * 4 + k] * b.m[k * 4 + column];
            out.m[row * 4 + column] = sum;
        }
    }
}

void InvertMatrix(C3DMatrix& out, const C3DMatrix& source)
{
    const float* m = source.m;
    // All sixteen cofactors are finished in this local before out is written, which is what allows
    // out and source to be the same matrix.
    float inv[16];
    // Each entry is a signed 3x3 minor, already transposed into place.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14]
        + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14]
        - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13]
        + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13]
        - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14]
        - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14]
        + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13]
        - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13]
        + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14]
        + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14]
        - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13]
        + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13]
        - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10]
        - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10]
        + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9]
        - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9]
        + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];

    // First row of m times first column of the adjugate.
    float determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // For a pure scale of (2, 4, 5), inv[0] is 4 * 5 * 1 = 20 and the determinant is 2 * 20 = 40,
    // so the first element becomes 0.5.
    float reciprocal = 1.0f / determinant;
    for (uint32_t i = 0; i < 16; ++i)
        out.m[i] = inv[i] * reciprocal;
}

void TransformPoint3D(const C3DMatrix& matrix, C3DVector& out, const C3DVector& in)
{
    const float* m = matrix.m;
    C3DVector r;
    // The point counts as (x, y, z, 1), so row 3 is added whole. There is no division by a fourth
    // component, so a projective matrix would not be resolved here.
    r.x = m[0] * in.x + m[4] * in.y + m[8] * in.z + m[12];
    r.y = m[1] * in.x + m[5] * in.y + m[9] * in.z + m[13];
    r.z = m[2] * in.x + m[6] * in.y + m[10] * in.z + m[14];
    out = r;
}

void NormalizeVector(C3DVector& v)
{
    float length = FastSqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Without this exit the reciprocal would be infinite, and zero components times infinity would
    // become NaN.
    if (length == 0.0f)
        return;
    float inverse = 1.0f / length;
    v.x *= inverse;
    v.y *= inverse;
    v.z *= inverse;
}

void PrepareMatrix(C3DMatrix& out, float px, float py, float pz, float angleX, float angleY, float angleZ,
    float sx, float sy, float sz)
{
    CPerformanceMonitorScope timing(g_prepareMatrixMonitor);
    bool started = false;
    C3DMatrix factor;
    // Comparisons are written so that NaN always keeps its factor.
    if (!(sx == 1.0f && sy == 1.0f && sz == 1.0f)) {
        MakeScaleMatrix(factor, sx, sy, sz);
        AppendFactor(out, started, factor);
    }
    const float angles[3] = { angleX, angleY, angleZ };
    // The loop index doubles as the axis number, so X is appended before Y and Z. Rotations do not
    // commute, so this order is part of the result.
    for (uint32_t axis = 0; axis < 3; ++axis) {
        if (angles[axis] == 0.0f)
            continue;
        MakeAxisRotationMatrix(factor, axis, angles[axis]);
        AppendFactor(out, started, factor);
    }
    // Translation goes last so that scale and rotation leave the offset alone: scale 2 with
    // position (5, 0, 0) takes (1, 0, 0) to (7, 0, 0).
    if (!(px == 0.0f && py == 0.0f && pz == 0.0f)) {
        MakeTranslationMatrix(factor, px, py, pz);
        AppendFactor(out, started, factor);
    }
    // Every factor was skipped, so out has not been written yet.
    if (!started)
        SetIdentity(out);
}

void PrepareInverseMatrix(C3DMatrix& out, float px, float py, float pz, float angleX, float angleY,
    float angleZ, float sx, float sy, float sz)
{
    C3DMatrix factor;
    C3DMatrix product;
    // Undoing runs the steps backwards, so the move comes first. For the example of scale 2 and
    // position 5, the caller passes -5 and 0.5, and x goes from 7 to 2 to 1.
    MakeTranslationMatrix(out, px, py, pz);
    const float angles[3] = { angleX, angleY, angleZ };
    // The test reads axis before the decrement, so the body sees 2, 1, 0 and the unsigned counter
    // never indexes with its wrapped value.
    for (uint32_t axis = 3; axis-- > 0;) {
        MakeAxisRotationMatrix(factor, axis, angles[axis]);
        MultiplyMatrices(product, out, factor);
        out = product;
    }
    MakeScaleMatrix(factor, sx, sy, sz);
    MultiplyMatrices(product, out, factor);
    out = product;
}

void MatrixFromPositionAndDirection(C3DMatrix& out, const C3DVector& position, const C3DVector& direction)
{
    // cos 10 degrees, rounded to float.
    static const float kCosTenDegrees = static_cast<float>(std::cos(0.17453292));

    // A zero direction stays zero through the normalisation, and then u and w come out zero as
    // well.
    C3DVector d = direction;
    NormalizeVector(d);
    C3DVector reference { 1.0f, 0.0f, 0.0f };
    // Both ends of the X axis need the other reference: a direction along
    // -X crossed with X would leave u and w near zero.
    if (std::fabs(d.x) > kCosTenDegrees)
        reference = C3DVector { 0.0f, 1.0f, 0.0f };
    C3DVector u;
    // For d = (0, 1, 0) the reference stays X, giving u = (0, 0, 1) and w = (1, 0, 0), so the
    // three axis rows form the identity.
    Cross(u, reference, d);
    NormalizeVector(u);
    C3DVector w;
    // No second normalisation is needed, because d and u are perpendicular and about unit length,
    // so their cross product is too.
    Cross(w, d, u);

    SetRow(out, 0, w, 0.0f);
    SetRow(out, 1, d, 0.0f);
    SetRow(out, 2, u, 0.0f);
    SetRow(out, 3, position, 1.0f);
}
