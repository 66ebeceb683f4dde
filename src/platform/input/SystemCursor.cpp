/*
 * Keeps the pointer's shape and show count in one shared state and hands the resulting visibility
 * to whichever backend is current. Each change of shape, count or backend ends in Apply, while
 * warping, releasing the grab and position queries go straight to the backend.
 */
#include "platform/input/SystemCursor.h"

#include "platform/input/RecordingCursorBackend.h"

namespace platform {

namespace {

struct CursorState {
    CursorShape m_Shape = CursorShape::Arrow;
    int32_t m_ShowCount = 0;
    CursorBackend* m_pBackend = nullptr;
};

CursorState g_cursor;

void Apply()
{
    GetCursorBackend().ApplyVisibility(IsSystemCursorVisible());
}

} // namespace

void SetSystemCursorShape(CursorShape shape)
{
    g_cursor.m_Shape = shape;
    Apply();
}

CursorShape GetSystemCursorShape()
{
    return g_cursor.m_Shape;
}

int32_t ChangeCursorShowCount(bool show)
{
    // Calls nest: from 0, two hides give -2, and two shows are needed before the arrow appears
    // again.
    g_cursor.m_ShowCount += show ? 1 : -1;
    Apply();
    return g_cursor.m_ShowCount;
}

int32_t GetCursorShowCount()
{
    return g_cursor.m_ShowCount;
}

bool IsSystemCursorVisible()
{
    return g_cursor.m_Shape == CursorShape::Arrow && g_cursor.m_ShowCount >= 0;
}

void WarpCursor(int32_t x, int32_t y)
{
    GetCursorBackend().Warp(x, y);
}

bool ReleaseCursorGrab()
{
    return GetCursorBackend().ReleaseGrab();
}

PointerPlace QueryCursorPosition(int32_t& x, int32_t& y)
{
    return GetCursorBackend().QueryPosition(x, y);
}

void SetCursorBackend(CursorBackend* backend)
{
    g_cursor.m_pBackend = backend;
    Apply();
}

CursorBackend& GetCursorBackend()
{
    return g_cursor.m_pBackend ? *g_cursor.m_pBackend : GetRecordingCursorBackend();
}

void ResetSystemCursor()
{
    // The chosen backend stays in place; only shape and count go back.
    g_cursor.m_Shape = CursorShape::Arrow;
    g_cursor.m_ShowCount = 0;
    Apply();
}

} // namespace platform
