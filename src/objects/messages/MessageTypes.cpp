/*
 * Turns message names into type ids by using a name's index in one shared list. GetTypeId fetches
 * the list through GetMessageNameRegistry, which builds it when needed, and the accessors at the
 * end keep their id in a static.
 */
#include "objects/messages/MessageTypes.h"

#include "foundation/lists/DynamicList.h"
#include "objects/messages/Message.h"

namespace {

CDynamicList* g_pRegistry = nullptr;
// Stops a call after destruction from building a second list that nobody would delete.
bool g_registryDestroyed = false;

// Made on the first registry request, so it is destroyed after every static
// object that asked for an id during start-up.
struct RegistryOwner {
    ~RegistryOwner()
    {
        delete g_pRegistry;
        g_pRegistry = nullptr;
        g_registryDestroyed = true;
    }
};

} // namespace

CDynamicList* GetMessageNameRegistry()
{
    static RegistryOwner owner;
    if (!g_pRegistry && !g_registryDestroyed) {
        static const char* const systemNames[] = { kBrowserItemDroppedMessageName, kCharacterTypedMessageName,
            kDoIdleProcessingMessageName, kPlaySoundMessageName, kItemAddedToVirtualArrayMessageName,
            kChangedGammaMessageName, kRemoveButtonBorderMessageName };
        g_pRegistry = new CDynamicList;
        for (const char* name : systemNames)
            g_pRegistry->AddItem(name);
    }
    return g_pRegistry;
}

uint32_t CMessage::GetTypeId(const char* name)
{
    CDynamicList* registry = GetMessageNameRegistry();
    if (!registry)
        return kNoMessageType;
    // An unknown name is appended and its new index becomes the id: with only the seven system
    // names present, the next one gets 7.
    int32_t index = registry->Find(name, -1);
    if (index < 0)
        index = registry->AddItem(name);
    return static_cast<uint32_t>(index);
}

uint32_t GetDoIdleProcessingMessageTypeId()
{
    static const uint32_t id = CMessage::GetTypeId(kDoIdleProcessingMessageName);
    return id;
}

uint32_t GetRemoveButtonBorderMessageTypeId()
{
    static const uint32_t id = CMessage::GetTypeId(kRemoveButtonBorderMessageName);
    return id;
}
