/*
 * Keeps one handler for the whole process, so installing another displaces it; the returned hook
 * lets the caller put it back.
 */
#include "objects/reflection/PropertyPaneHooks.h"

namespace {

ForgetObjectInPropertyPanesHook g_forgetHook = nullptr;

} // namespace

void ForgetObjectInPropertyPanes(CObject* object)
{
    if (object && g_forgetHook)
        g_forgetHook(object);
}

ForgetObjectInPropertyPanesHook SetForgetObjectInPropertyPanesHook(ForgetObjectInPropertyPanesHook hook)
{
    ForgetObjectInPropertyPanesHook previous = g_forgetHook;
    g_forgetHook = hook;
    return previous;
}
