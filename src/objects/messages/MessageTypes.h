// The process-wide registry of message names: an item's index is the type id
// of the messages with that name. Ids are handed out in the order names are
// first asked for, are never removed while the process runs and are never
// saved, so only their distinctness matters.
//
// The registry is made on first use and starts with the system's own names
// (ids 0 to 6 in the order below), so the ids do not depend on the order in
// which the files' start-up code runs.
#pragma once

#include <cstdint>

class CDynamicList;

inline constexpr const char* kBrowserItemDroppedMessageName = "CBrowserItemDroppedMessage";
inline constexpr const char* kCharacterTypedMessageName = "CCharacterTypedMessage";
inline constexpr const char* kDoIdleProcessingMessageName = "CDoIdleProcessingMessage";
inline constexpr const char* kPlaySoundMessageName = "CPlaySoundMessage";
inline constexpr const char* kItemAddedToVirtualArrayMessageName = "CItemAddedToVirtualArrayMessage";
inline constexpr const char* kChangedGammaMessageName = "CChangedGammaMessage";
inline constexpr const char* kRemoveButtonBorderMessageName = "Remove Button Border";

// The registry, made on first call. Null once it has been destroyed at
// process exit; CMessage::GetTypeId then answers kNoMessageType.
CDynamicList* GetMessageNameRegistry();

inline constexpr uint32_t kNoMessageType = UINT32_MAX;

// Ids of the plain messages that carry no payload.
uint32_t GetDoIdleProcessingMessageTypeId();
uint32_t GetRemoveButtonBorderMessageTypeId();
