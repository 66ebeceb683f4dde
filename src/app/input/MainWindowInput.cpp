/*
 * Owns the SDL event source and the cursor backend and lends them to the message pump and the
 * platform cursor as plain pointers. Attaching detaches first, so it can be repeated with another
 * window.
 */
#include "app/input/MainWindowInput.h"

#include "app/input/MessagePump.h"
#include "app/main/MainWindowProc.h"
#include "platform/input/SdlClipboardMirror.h"
#include "platform/input/SdlCursorBackend.h"
#include "platform/input/SdlInputSource.h"
#include "platform/input/SystemCursor.h"

#include <memory>

namespace {

struct AttachedInput {
    std::unique_ptr<platform::SdlInputSource> m_pSource;
    std::unique_ptr<platform::CursorBackend> m_pCursor;
};

AttachedInput& Attached()
{
    static AttachedInput attached;
    return attached;
}

} // namespace

void AttachMainWindowInput(void* sdlWindow)
{
    DetachMainWindowInput();
    AttachedInput& attached = Attached();
    attached.m_pSource = std::make_unique<platform::SdlInputSource>();
    // The window's own rows (paint, close, Alt+Enter, activation of the game)
    // see each event as the pump takes it, before its input messages.
    attached.m_pSource->SetEventObserver(HandleMainWindowEvent);
    attached.m_pCursor = platform::CreateSdlCursorBackend(sdlWindow);
    GetMessagePump().SetSource(attached.m_pSource.get());
    platform::SetCursorBackend(attached.m_pCursor.get());
    platform::InstallSdlClipboardMirror();
}

void DetachMainWindowInput()
{
    AttachedInput& attached = Attached();
    // The source marks the attached state, so detaching twice, or before any attach, does nothing.
    if (!attached.m_pSource)
        return;
    platform::RemoveSdlClipboardMirror();
    // The borrowers give up their pointers before the objects are destroyed; in the other order
    // the pump would hold a dead source.
    platform::SetCursorBackend(nullptr);
    GetMessagePump().SetSource(nullptr);
    attached.m_pCursor.reset();
    attached.m_pSource.reset();
}
