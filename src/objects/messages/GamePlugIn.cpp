#include "objects/messages/GamePlugIn.h"

#include "foundation/system/CallAtStartup.h"

namespace {

// The list object itself is never destroyed, so a plug-in that dies after
// process exit began still finds a (by then empty) list to leave.
CGamePlugInList* g_pPlugIns = nullptr;

void ReleasePlugInListStorage()
{
    g_pPlugIns->FreeMemory();
}

} // namespace

CGamePlugInList& GetGamePlugInList()
{
    if (!g_pPlugIns) {
        g_pPlugIns = new CGamePlugInList;
        // Made inside the first plug-in's constructor, so it runs after every
        // static plug-in is gone.
        static CCallAtExit releaseAtExit(&ReleasePlugInListStorage);
    }
    return *g_pPlugIns;
}

CGamePlugIn::CGamePlugIn()
{
    GetGamePlugInList().Add(this);
}

CGamePlugIn::~CGamePlugIn()
{
    CGamePlugInList& list = GetGamePlugInList();
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
        if (list[i] == this) {
            list.RemoveAt(i);
            return;
        }
    }
}

bool BroadcastToGamePlugIns(CGamePlugInList& list, const CMessage& message)
{
    bool handled = false;
    for (uint32_t i = 0; i < list.GetCount(); ++i) {
        if (list[i]->HandleMessage(message))
            handled = true;
    }
    return handled;
}
