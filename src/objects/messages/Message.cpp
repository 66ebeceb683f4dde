/*
 * Builds the message objects and supplies their type ids. Each constructor passes its class's
 * GetClassTypeId() to CMessage, so GetType() on a message can be compared with that accessor to
 * find out which class it is. The accessors share one pattern: ask the name registry on the first
 * call and keep the answer. The window and array pointers are borrowed, since no destructor here
 * releases them.
 */
#include "objects/messages/Message.h"

#include "objects/messages/MessageTypes.h"

CMessage::~CMessage() = default;

CBrowserItemDroppedMessage::CBrowserItemDroppedMessage(CJWindow* sourceWindow, int32_t x, int32_t y)
    : CMessage(GetClassTypeId())
    , m_pSourceWindow(sourceWindow)
    , m_X(x)
    , m_Y(y)
{
}

uint32_t CBrowserItemDroppedMessage::GetClassTypeId()
{
    // The initializer runs on the first call only. A first call made after the registry is gone
    // would therefore keep kNoMessageType.
    static const uint32_t id = CMessage::GetTypeId(kBrowserItemDroppedMessageName);
    return id;
}

CCharacterTypedMessage::CCharacterTypedMessage(uint32_t characterCode)
    : CMessage(GetClassTypeId())
    , m_CharacterCode(characterCode)
{
}

uint32_t CCharacterTypedMessage::GetClassTypeId()
{
    static const uint32_t id = CMessage::GetTypeId(kCharacterTypedMessageName);
    return id;
}

CPlaySoundMessage::CPlaySoundMessage(const char* soundName)
    : CMessage(GetClassTypeId())
    , m_SoundName(soundName)
{
}

CPlaySoundMessage::~CPlaySoundMessage() = default;

uint32_t CPlaySoundMessage::GetClassTypeId()
{
    static const uint32_t id = CMessage::GetTypeId(kPlaySoundMessageName);
    return id;
}

CItemAddedToVirtualArrayMessage::CItemAddedToVirtualArrayMessage(CVirtualArray* array, uint32_t index)
    : CMessage(GetClassTypeId())
    , m_pArray(array)
    , m_Index(index)
{
}

uint32_t CItemAddedToVirtualArrayMessage::GetClassTypeId()
{
    static const uint32_t id = CMessage::GetTypeId(kItemAddedToVirtualArrayMessageName);
    return id;
}

CChangedGammaMessage::CChangedGammaMessage(float brightness)
    : CMessage(GetClassTypeId())
    , m_Brightness(brightness)
{
}

uint32_t CChangedGammaMessage::GetClassTypeId()
{
    static const uint32_t id = CMessage::GetTypeId(kChangedGammaMessageName);
    return id;
}
