/*
 * Defines the collision code's shared monitors, point buffer and scratch table, and fills its
 * segment and direction records. SetFromPoints stores the difference of two points and lets
 * Normalize derive length and unit vector.
 */
#include "foundation/math/CollisionRecords.h"

#include <cmath>

// Registered in the order the collision code declares them.
CPerformanceMonitor g_polygon2DCollideCircleMonitor("Polygon2D_CollideCircle");
CPerformanceMonitor g_polygon2DCollideLineMonitor("Polygon2D_CollideLine");
CPerformanceMonitor g_polygon2DCollideMonitor("Polygon2D_Collide");

CPolygon2DPointBuffer g_polygon2DPointBuffer;

CPolygon2DScratchEntry g_polygon2DScratchTable[kPolygon2DScratchEntryCount];

void CCollisionSegment::Set(const CFPoint& p, float a, float b, float c, float d)
{
    m_Point.x = p.x;
    m_Point.y = p.y;
    m_A = a;
    m_B = b;
    m_C = c;
    m_D = d;
}

bool CLineDirection::SetFromPoints(const CFPoint& from, const CFPoint& to)
{
    m_Dx = to.x - from.x;
    m_Dy = to.y - from.y;
    return Normalize();
}

bool CLineDirection::Normalize()
{
    m_Ux = m_Dx;
    m_Uy = m_Dy;
    // For the vector (3, 4) this gives 25, a length of 5 and the unit vector (0.6, 0.8). Vectors
    // so short that the square underflows to 0 fail like a zero vector.
    float squared = m_Dy * m_Dy + m_Dx * m_Dx;
    m_Length = static_cast<float>(std::sqrt(static_cast<double>(squared)));
    if (!(m_Length > 0.0f))
        return false;
    float inverse = 1.0f / m_Length;
    m_Ux *= inverse;
    m_Uy *= inverse;
    return true;
}
