// A small library of 4x4 float matrices and 3D float vectors: axis rotations,
// products, the cofactor inverse, point transforms and the transforms built
// from position, rotation and scale. The renderer has its own matrix code;
// this one stays plain single precision so its results are reproducible.
//
// Matrices are row-major (m[row * 4 + column]) and act on row vectors from the
// right (p' = p x M), so the translation sits in m[12], m[13], m[14].
#pragma once

#include <cstdint>

struct C3DVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct C3DMatrix {
    float m[16] = {};
};

// Rotation by angle radians about axis 0 (X), 1 (Y) or 2 (Z):
//   X: m5 = c, m6 = s, m9 = -s, m10 = c
//   Y: m0 = c, m2 = -s, m8 = s, m10 = c
//   Z: m0 = c, m1 = s, m4 = -s, m5 = c
// with the remaining diagonal 1 and everything else 0. An angle of exactly 0
// takes c = 1, s = 0 without the trigonometry. Any other axis gives the
// identity.
void MakeAxisRotationMatrix(C3DMatrix& out, uint32_t axis, float angle);

// out = a x b, each element accumulated over k = 0..3 in float. out must not
// be a or b (checked in debug builds): it is written while they are read.
void MultiplyMatrices(C3DMatrix& out, const C3DMatrix& a, const C3DMatrix& b);

// The general inverse through the adjugate. A singular matrix is not
// detected: its elements come out infinite or NaN. out may be m.
void InvertMatrix(C3DMatrix& out, const C3DMatrix& m);

// out = (in, 1) x m, dropping the fourth column. out may be in.
void TransformPoint3D(const C3DMatrix& m, C3DVector& out, const C3DVector& in);

// Scales v to unit length with the table square root, so the length is only
// as close to 1 as FastSqrt's 7-bit mantissa allows. A zero vector stays.
void NormalizeVector(C3DVector& v);

// out = S x Rx x Ry x Rz x T: scale, rotate about X, then Y, then Z, then
// move. Factors that change nothing are left out (S when every scale is 1, a
// rotation when its angle is 0, T when the position is 0; NaN counts as a
// change), which keeps the result exact for the common simple cases. Timed by
// the "PrepareMatrix" monitor.
void PrepareMatrix(C3DMatrix& out, float px, float py, float pz, float angleX, float angleY, float angleZ,
    float sx, float sy, float sz);

// out = T x Rz x Ry x Rx x S from the same kind of parameters, always all five
// factors. Given (-p, -angles, 1 / scales) it undoes PrepareMatrix(p, angles,
// scales).
void PrepareInverseMatrix(C3DMatrix& out, float px, float py, float pz, float angleX, float angleY, float angleZ,
    float sx, float sy, float sz);

// A transform whose Y axis is the normalised direction: rows w, d, u and the
// position, with u = r x d normalised and w = d x u. The reference axis r is X,
// or Y when |d.x| exceeds cos 10 degrees, so that directions near the X axis
// still get a usable cross product.
void MatrixFromPositionAndDirection(C3DMatrix& out, const C3DVector& position, const C3DVector& direction);
