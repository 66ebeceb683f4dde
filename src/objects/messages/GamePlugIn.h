// CGamePlugIn: anything that wants to hear broadcast messages. Making one
// puts it at the end of the process-wide plug-in list; destroying it takes
// it out. BroadcastToGamePlugIns offers a message to every plug-in in turn.
#pragma once

#include <cstdint>

#include "foundation/memory/ArrayPOD.h"

class CMessage;
class CGamePlugIn;

using CGamePlugInList = CArrayPOD<CGamePlugIn*>;

class CGamePlugIn {
public:
    CGamePlugIn();
    virtual ~CGamePlugIn();

    // A copy would be a second listener the original never agreed to.
    CGamePlugIn(const CGamePlugIn&) = delete;
    CGamePlugIn& operator=(const CGamePlugIn&) = delete;

    // True when the plug-in handled the message. Plug-ins see every
    // broadcast message and filter by its type id themselves.
    virtual bool HandleMessage(const CMessage& message) = 0;
};

// The process-wide list in joining order, made empty on first call. Its
// storage goes back to the pool at process exit; plug-ins still alive then
// are not called again.
CGamePlugInList& GetGamePlugInList();

// Calls every plug-in of list, in order, with message, and answers whether
// any of them handled it: a handler answering true does not stop the
// broadcast. Handlers may join or leave the list while it runs, so the count
// and the storage are read again before every call: a plug-in that joins is
// called too, and when one leaves, the plug-in that moves into the current
// place is passed over in this broadcast.
bool BroadcastToGamePlugIns(CGamePlugInList& list, const CMessage& message);
