// The 4x4 matrix functions the screen builds its projections with. Row-major
// storage (m[row][column]) acting on row vectors from the right (p' = p x M),
// so a translation sits in the last row. Everything is single precision, as
// the screen's numbers are specified.
#pragma once

namespace gfx {

struct Mat4 {
    float m[4][4] = {};
};

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

Mat4 Mat4Identity();
// Left-handed perspective with a view volume width x height at the near plane:
// x' = 2 zn / width, y' = 2 zn / height, z' = zf / (zf - zn) with
// -zn zf / (zf - zn) from w, and w' = z.
Mat4 Mat4PerspectiveLH(float width, float height, float zNear, float zFar);
Mat4 Mat4Translation(float x, float y, float z);
Mat4 Mat4Scaling(float x, float y, float z);
// Counter-clockwise by angle radians about z: row 0 is (cos, sin), row 1
// (-sin, cos).
Mat4 Mat4RotationZ(float angle);
// a x b: a applies first.
Mat4 Mat4Multiply(const Mat4& a, const Mat4& b);
// (x, y, z, 1) x m.
Vec4 Mat4TransformPoint(const Mat4& m, float x, float y, float z);

} // namespace gfx
