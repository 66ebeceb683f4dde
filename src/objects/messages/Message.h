// CMessage: a small object that loosely coupled parts of the system hand to
// one another, identified by a type id taken from the process-wide registry
// of message names (MessageTypes.h). Senders make a message as a local
// object, broadcast it to the plug-ins (GamePlugIn.h) or hand it to one
// receiver, and destroy it on return: handlers never keep or copy it.
//
// Each message class knows its own type id through a static accessor that
// looks its name up once; plain messages without a payload
// ("CDoIdleProcessingMessage", "Remove Button Border") are bare CMessages
// made with the id from MessageTypes.h.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

class CJWindow;
class CVirtualArray;

class CMessage {
public:
    explicit CMessage(uint32_t typeId)
        : m_TypeId(typeId)
    {
    }
    virtual ~CMessage();

    CMessage(const CMessage&) = delete;
    CMessage& operator=(const CMessage&) = delete;

    // The id of a message name, ignoring case: the first request for a name
    // gives it the next free id, later requests return the same id.
    static uint32_t GetTypeId(const char* name);

    // This message's type id.
    uint32_t GetType() const { return m_TypeId; }

private:
    uint32_t m_TypeId;
    // Reserved; nothing sets or reads it.
    uint32_t m_Unused = 0;
};

// A drag from the image browser ended outside its source window. Delivered
// through the window tree under the drop point, never broadcast.
class CBrowserItemDroppedMessage : public CMessage {
public:
    CBrowserItemDroppedMessage(CJWindow* sourceWindow, int32_t x, int32_t y);
    static uint32_t GetClassTypeId();

    CJWindow* GetSourceWindow() const { return m_pSourceWindow; }
    int32_t GetX() const { return m_X; }
    int32_t GetY() const { return m_Y; }

private:
    CJWindow* m_pSourceWindow;
    int32_t m_X;
    int32_t m_Y;
};

// A key nobody in the window tree consumed; a true broadcast answer consumes it.
class CCharacterTypedMessage : public CMessage {
public:
    explicit CCharacterTypedMessage(uint32_t characterCode);
    static uint32_t GetClassTypeId();

    uint32_t GetCharacterCode() const { return m_CharacterCode; }

private:
    uint32_t m_CharacterCode;
};

// A request to play a sound by name ("UI/Button Action.wav").
class CPlaySoundMessage : public CMessage {
public:
    explicit CPlaySoundMessage(const char* soundName);
    ~CPlaySoundMessage() override;
    static uint32_t GetClassTypeId();

    const CJString& GetSoundName() const { return m_SoundName; }

private:
    CJString m_SoundName;
};

// A named-item array gained an item.
class CItemAddedToVirtualArrayMessage : public CMessage {
public:
    CItemAddedToVirtualArrayMessage(CVirtualArray* array, uint32_t index);
    static uint32_t GetClassTypeId();

    CVirtualArray* GetArray() const { return m_pArray; }
    uint32_t GetIndex() const { return m_Index; }

private:
    CVirtualArray* m_pArray;
    uint32_t m_Index;
};

// The screen brightness setting changed; handed to the game object directly.
class CChangedGammaMessage : public CMessage {
public:
    explicit CChangedGammaMessage(float brightness);
    static uint32_t GetClassTypeId();

    float GetBrightness() const { return m_Brightness; }

private:
    float m_Brightness;
};
