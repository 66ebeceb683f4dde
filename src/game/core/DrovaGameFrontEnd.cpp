// The front end on the game object: the main menu kept open in menu mode
// (built again after it closed, closed after 30 s left alone), the menu
// screen behind it, the in-game menus, and the small questions the step and
// the menus ask.
#include "foundation/text/String.h"
#include "foundation/text/VersionText.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/ConfigMenu.h"
#include "game/frontend/FrontEndCursor.h"
#include "game/frontend/MainMenu.h"
#include "game/frontend/MenuImages.h"
#include "game/frontend/MenuLights.h"
#include "game/frontend/OnScreenMessage.h"
#include "game/frontend/PauseMenu.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"

namespace {

constexpr const char* kMenuBackgroundName = "MenuBackground";
constexpr const char* kVersionFontName = "Win";
constexpr int32_t kVersionRightMargin = 10;

} // namespace

void CDrovaGame::UpdateFrontEnd()
{
    CScreenWindow* root = GetRootWindow();
    if (!root)
        return;
    CMainMenu* menu = GetOpenMainMenu();
    if (!menu || root->GetFirstChild() != menu)
        m_IdleTimer = 0.0f;
    if (menu) {
        if (m_IdleTimer >= kMainMenuIdleSeconds) {
            // Deleted at once: its destructor lets the game forget it.
            menu->ProcessClose();
            ClearOpenMenu();
        }
        return;
    }
    if (m_pTargetFrame)
        m_pTargetFrame->Clear();
    ShowMenuCursor();
    menu = new CMainMenu(root);
    SetOpenMenu(menu);
    root->OpenBelowModals(menu, kPlaceCentred);
    m_IdleTimer = 0.0f;
}

void CDrovaGame::DrawMenuScreen()
{
    CFrameInterface* target = m_pTargetFrame;
    if (!target)
        return;
    target->BlitAt(GetMenuImage(kMenuBackgroundName), 0, 0, &CBlitNormal::GetInstance());
    GetMenuLights().Draw(target);
    CFont* font = GetGameFont(GameFont::Win);
    if (!font) {
        // A game drawn before its set-up looks the font up itself.
        CFontList& fonts = GetFontList();
        font = fonts.GetAt(uint32_t(fonts.FindOrFail(kVersionFontName, -1)));
        SetGameFont(GameFont::Win, font);
    }
    if (font) {
        CJString version;
        BuildVersionText(version);
        font->DrawString(target, int32_t(target->GetWidth()) - kVersionRightMargin,
            int32_t(target->GetHeight()) - font->GetPointSizeInPixels(), version, CFont::kRight);
    }
    DrawRootWindow();
    // A screenshot's name or a typed code's shows in the menus too.
    COnScreenMessage::Access().Draw(target);
}

void CDrovaGame::OpenConfigMenu()
{
    if (CScreenWindow* root = GetRootWindow())
        AddWindow(new CConfigMenu(root), true);
}

void CDrovaGame::OpenPauseMenu()
{
    if (CScreenWindow* root = GetRootWindow())
        AddWindow(new CPauseMenu(root), true);
}

bool CDrovaGame::IsAnyInputPending()
{
    if (GetMouseState()->GetButtons() != 0)
        return true;
    return GetKeyboardState()->TakeNextPressedKey() != 0;
}
