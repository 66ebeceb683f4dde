/*
 * Forwards cursor requests to hooks copied in by value, so the caller's struct need not outlive
 * the call.
 */
#include "foundation/system/Cursor.h"

namespace {

CursorHooks g_hooks = { nullptr, nullptr };

} // namespace

void ShowArrowCursor()
{
    if (g_hooks.m_pShowArrow)
        g_hooks.m_pShowArrow();
}

void ClearCursor()
{
    if (g_hooks.m_pClear)
        g_hooks.m_pClear();
}

void SetCursorHooks(const CursorHooks* hooks)
{
    g_hooks = hooks ? *hooks : CursorHooks { nullptr, nullptr };
}
