#include "game/frontend/EndGameCreditsWindow.h"

#include "game/core/DrovaGame.h"
#include "game/frontend/CreditsControl.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "ui/windows/ScreenWindow.h"

namespace {

CFrame* FindPicture(const CJString& name)
{
    CFrameList& frames = GetFrameList();
    const int32_t index = frames.Find(name, -1);
    return index >= 0 ? frames.GetAt(uint32_t(index)) : nullptr;
}

// The game is over: its record is kept as a finished game and the front
// end comes back.
void EndCompletedGame()
{
    if (CDrovaGame* game = GetDrovaGame())
        game->OnCompletedGameCreditsClosed();
}

} // namespace

CEndGameCreditsWindow::CEndGameCreditsWindow(
    CJWindow* parent, const char* fileName, const char* pictureName, CloseCallback onClose)
    : CMenuWindow(parent, "EndGameCreditsWindow")
    , m_pControl(new CJCreditsControl(this, false, fileName))
    , m_PictureName(pictureName ? pictureName : "")
    , m_OnClose(onClose)
{
    AddChild(m_pControl, kPlaceTopLeft);
    const CScreenFrame& screen = GetScreenFrame();
    const int32_t width = screen.GetWidth();
    const int32_t height = screen.GetHeight();
    SetSize(width, height);
    if (width == kNarrowScreenWidth)
        MoveTo(kNarrowScreenLeft, kNarrowScreenTop);
    else
        MoveTo(0, 0);
    if (FindPicture(m_PictureName)) {
        m_pControl->SetHeight(kCreditsHeightOverPicture);
        // The control's place is in this window's coordinates.
        m_pControl->MoveTo((width - m_pControl->GetWidth()) / 2 - GetRect().left,
            (height - m_pControl->GetHeight()) / 2 - GetRect().top);
    }
}

void CEndGameCreditsWindow::Draw(CFrameInterface* frame)
{
    if (CFrame* picture = FindPicture(m_PictureName)) {
        const CScreenFrame& screen = GetScreenFrame();
        const int32_t x = screen.GetWidth() == kNarrowScreenWidth ? -kNarrowScreenLeft : 0;
        const int32_t y = (int32_t(screen.GetHeight()) - int32_t(picture->GetHeight())) / 2;
        frame->BlitAt(picture, x, y, &CBlitNormal::GetInstance());
    }
    CMenuWindow::Draw(frame);
}

void CEndGameCreditsWindow::Update(float seconds)
{
    m_SecondsShown += seconds;
    CMenuWindow::Update(seconds);
}

bool CEndGameCreditsWindow::OnMouseUp(uint32_t button, const CPoint& point)
{
    if (m_SecondsShown <= kIgnoreInputSeconds)
        return CMenuWindow::OnMouseUp(button, point);
    CloseAndNotify();
    return true;
}

bool CEndGameCreditsWindow::OnKeyDown(uint32_t key)
{
    if (m_SecondsShown <= kIgnoreInputSeconds)
        return CMenuWindow::OnKeyDown(key);
    CloseAndNotify();
    return true;
}

void CEndGameCreditsWindow::CloseAndNotify()
{
    // The window may be gone once closed: the callback is taken first.
    const CloseCallback onClose = m_OnClose;
    ProcessClose();
    if (onClose)
        onClose();
}

void OpenEndGameCredits()
{
    // Over the game's own root window, where its other menus open: the
    // process's first screen window need not be the game's.
    CDrovaGame* game = GetDrovaGame();
    CScreenWindow* root = game && game->GetRootWindow() ? game->GetRootWindow() : GetMainScreenWindow();
    if (!root)
        return;
    auto* window = new CEndGameCreditsWindow(nullptr, "Credits.txt", "CompletedGame", &EndCompletedGame);
    root->OpenModal(window, kPlaceCentred);
}
