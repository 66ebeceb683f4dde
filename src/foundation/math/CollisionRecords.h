// Working records of the sprites' polygon collision: a segment record, a line
// direction with its unit vector and length, a shared point buffer and a
// table of polygon scratch entries. They live here, below the game, so the
// collision code can keep its buffers across calls without reallocating.
// Main thread only, like the collision code that uses them.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/memory/ArrayPOD.h"
#include "foundation/system/PerformanceMonitor.h"

// The collision tests are timed by these; the collision code starts and stops
// them.
extern CPerformanceMonitor g_polygon2DCollideCircleMonitor;
extern CPerformanceMonitor g_polygon2DCollideLineMonitor;
extern CPerformanceMonitor g_polygon2DCollideMonitor;

// A velocity (or other point) with four factors; the five leading words belong
// to the collision code.
struct CCollisionSegment {
    uint32_t m_Words[5] = {};
    CFPoint m_Point;
    float m_A = 0.0f;
    float m_B = 0.0f;
    float m_C = 0.0f;
    float m_D = 0.0f;

    // Stores the point and the factors; the leading words are left alone.
    void Set(const CFPoint& p, float a, float b, float c, float d);
};

// The vector from a segment's start to its end, its unit vector and length.
struct CLineDirection {
    float m_Dx = 0.0f;
    float m_Dy = 0.0f;
    float m_Ux = 0.0f;
    float m_Uy = 0.0f;
    float m_Length = 0.0f;

    // The vector to - from, then Normalize.
    bool SetFromPoints(const CFPoint& from, const CFPoint& to);
    // Recomputes the unit vector and length from m_Dx, m_Dy with the library
    // square root (the table one is too coarse for collision normals). False
    // when the length is not above 0 (also for NaN); the unit vector then
    // keeps the vector as it is.
    bool Normalize();
};

struct CPolygon2DPointBuffer {
    static constexpr uint32_t kCapacity = 200;

    CFPoint m_Points[kCapacity];
    uint32_t m_Count = 0;
};

// The shared buffer, empty at start.
extern CPolygon2DPointBuffer g_polygon2DPointBuffer;

struct CFloatTriple {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};

// One polygon's working arrays (pool blocks, given back when it goes) and the
// collision code's own words and values, cleared at construction.
struct CPolygon2DWork {
    CArrayPOD<CFPoint> m_Points;
    CArrayPOD<CFloatTriple> m_Triples;
    uint32_t m_Words[5] = {};
    float m_Values[2] = {};
};

// A pair of polygons under test. The second is released first.
struct CPolygon2DScratchEntry {
    CPolygon2DWork m_Polygons[2];
};

inline constexpr uint32_t kPolygon2DScratchEntryCount = 10;

// Built at start, destroyed at exit.
extern CPolygon2DScratchEntry g_polygon2DScratchTable[kPolygon2DScratchEntryCount];
