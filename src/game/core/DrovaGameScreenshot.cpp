// Screenshots: F10 draws the game once more into a frame of the screen's
// size, with its windows, message and cursor but without the performance
// line, and writes it as the first free "Screen Shot NN.TGA" of the program
// folder. One file per press, however long the key is held.
#include <memory>

#include "foundation/files/FileBuf.h"
#include "foundation/files/FileQueries.h"
#include "foundation/text/String.h"
#include "game/core/DrovaGame.h"
#include "game/frontend/GameMessage.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/images/FrameImageIO.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ScreenWindow.h"

namespace {

constexpr float kFileNameSeconds = 2.0f;
constexpr const char* kScreenshotFormat = ".TGA";

} // namespace

bool CDrovaGame::TakeScreenshotOnKey()
{
    if (m_bTakingScreenshot)
        return false;
    // The key's repeats count as presses too: only a press after the key
    // was seen up takes a picture.
    CKeyboardState* keyboard = GetKeyboardState();
    const bool pressed = keyboard->IsKeyDownOrPressed(kKeyF10);
    const bool held = m_bScreenshotKeyHeld != 0;
    m_bScreenshotKeyHeld = keyboard->IsKeyDown(kKeyF10) ? 1 : 0;
    if (!pressed || held)
        return false;
    TakeScreenshot(kScreenshotPattern);
    return true;
}

void CDrovaGame::TakeScreenshot(const char* pattern)
{
    // The picture is drawn by Draw, which must not take another.
    if (m_bTakingScreenshot)
        return;
    const CScreenFrame& screen = GetScreenFrame();
    auto shot = std::make_unique<CFrame>();
    shot->Create(screen.GetWidth(), screen.GetHeight(), GetFrameBitDepth());
    if (!shot->GetPixels())
        return;

    m_bTakingScreenshot = 1;
    CScreenWindow* root = GetRootWindow();
    CFrameInterface* rootFrame = root ? root->GetFrame() : nullptr;
    CFrameInterface* target = m_pTargetFrame;
    CFrameInterface* playfieldTarget = m_pPlayfield ? m_pPlayfield->GetTarget() : nullptr;
    m_pTargetFrame = shot.get();
    if (m_pPlayfield)
        m_pPlayfield->SetTarget(shot.get());
    if (root)
        root->FitToFrame(shot.get());
    Draw();
    if (m_pPlayfield)
        m_pPlayfield->SetTarget(playfieldTarget);
    m_pTargetFrame = target;
    if (root)
        root->FitToFrame(rootFrame);
    m_bTakingScreenshot = 0;

    CJString name;
    if (!MakeUniqueNumberedFileName(name, pattern, kFileBaseFolder))
        return;
    MakeAlphaOpaque(shot.get());
    std::unique_ptr<CFrameImageIO> writer(CreateFrameImageIOForExtension(kScreenshotFormat));
    if (writer && writer->Save(*shot, name.GetCString(), kFileBaseFolder))
        ShowGameMessage(name, kFileNameSeconds);
}

void CDrovaGame::MakeAlphaOpaque(CFrameInterface* frame)
{
    if (!frame || frame->GetBitDepth() != 32 || !frame->GetPixels())
        return;
    const uint32_t width = frame->GetWidth();
    const uint32_t pitch = frame->GetRowPitch();
    uint8_t* pixels = frame->GetPixels();
    for (uint32_t y = 0; y < frame->GetHeight(); ++y) {
        uint8_t* row = pixels + size_t(y) * pitch * 4;
        for (uint32_t x = 0; x < width; ++x)
            row[x * 4 + 3] = 0xFF;
    }
}
