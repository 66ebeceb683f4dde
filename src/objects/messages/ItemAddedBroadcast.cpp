// Connects the named-item arrays' announcement of a new item to the plug-in
// broadcast. The arrays live below this layer and reach it only through the
// hook installed here at start-up.
#include "foundation/lists/VirtualArray.h"
#include "foundation/system/CallAtStartup.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"

namespace {

bool BroadcastItemAdded(CVirtualArray* array, uint32_t index)
{
    CItemAddedToVirtualArrayMessage message(array, index);
    return BroadcastToGamePlugIns(GetGamePlugInList(), message);
}

void InstallItemAddedBroadcast()
{
    SetItemAddedBroadcastHook(&BroadcastItemAdded);
}

const CCallAtStartup g_installItemAddedBroadcast(&InstallItemAddedBroadcast);

} // namespace
