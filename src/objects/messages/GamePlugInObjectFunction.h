// CGamePlugInObjectFunction<T>: a plug-in that forwards the messages of one
// type to a member function of its owner, so an object can listen to several
// message types without being a plug-in itself. The type id kEveryMessageType
// forwards every message.
#pragma once

#include <cstdint>

#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"

template <class T> class CGamePlugInObjectFunction : public CGamePlugIn {
public:
    using Handler = bool (T::*)(const CMessage& message);
    static constexpr uint32_t kEveryMessageType = UINT32_MAX;

    CGamePlugInObjectFunction(T* owner, Handler handler, uint32_t typeId)
        : m_pOwner(owner)
        , m_Handler(handler)
        , m_TypeId(typeId)
    {
    }

    // False, without asking the owner, for a message of another type.
    bool HandleMessage(const CMessage& message) override
    {
        if (m_TypeId != kEveryMessageType && message.GetType() != m_TypeId)
            return false;
        return (m_pOwner->*m_Handler)(message);
    }

private:
    T* m_pOwner;
    Handler m_Handler;
    uint32_t m_TypeId;
};
