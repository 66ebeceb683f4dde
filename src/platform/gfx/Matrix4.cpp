/*
 * Builds and combines the matrices for row vectors. Each builder starts from an all-zero or
 * identity matrix and sets just the cells that differ; Mat4Multiply chains the results and
 * Mat4TransformPoint applies one to a point.
 */
#include "platform/gfx/Matrix4.h"

#include <cmath>

namespace gfx {

Mat4 Mat4Identity()
{
    Mat4 out;
    for (int i = 0; i < 4; ++i)
        out.m[i][i] = 1.0f;
    return out;
}

Mat4 Mat4PerspectiveLH(float width, float height, float zNear, float zFar)
{
    // The cell m[3][3] stays 0, so w' is z alone. With zNear 1 and zFar 100, z = 1 gives z' 0 and
    // z = 100 gives z' 100, which is 1 after dividing by w'. The width, the height and zFar -
    // zNear must not be 0.
    Mat4 out;
    out.m[0][0] = 2.0f * zNear / width;
    out.m[1][1] = 2.0f * zNear / height;
    out.m[2][2] = zFar / (zFar - zNear);
    out.m[2][3] = 1.0f;
    out.m[3][2] = zNear * zFar / (zNear - zFar);
    return out;
}

Mat4 Mat4Translation(float x, float y, float z)
{
    Mat4 out = Mat4Identity();
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
    return out;
}

Mat4 Mat4Scaling(float x, float y, float z)
{
    Mat4 out;
    out.m[0][0] = x;
    out.m[1][1] = y;
    out.m[2][2] = z;
    out.m[3][3] = 1.0f;
    return out;
}

Mat4 Mat4RotationZ(float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    Mat4 out = Mat4Identity();
    out.m[0][0] = c;
    out.m[0][1] = s;
    out.m[1][0] = -s;
    out.m[1][1] = c;
    return out;
}

Mat4 Mat4Multiply(const Mat4& a, const Mat4& b)
{
    Mat4 out;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[r][k] * b.m[k][c];
            out.m[r][c] = sum;
        }
    }
    return out;
}

Vec4 Mat4TransformPoint(const Mat4& m, float x, float y, float z)
{
    // The caller divides by w; this leaves it undivided.
    Vec4 out;
    out.x = x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0] + m.m[3][0];
    out.y = x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1] + m.m[3][1];
    out.z = x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2] + m.m[3][2];
    out.w = x * m.m[0][3] + y * m.m[1][3] + z * m.m[2][3] + m.m[3][3];
    return out;
}

} // namespace gfx
