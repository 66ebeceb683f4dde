// Shared by the slider, scroll bar and spin tests: a screen stand-in that
// records what its children report, the hints shown and whether a repeat
// was asked for, a listener for played sounds, and a canvas the controls
// are drawn on.
#pragma once

#include <string>
#include <vector>

#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/Frame.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/windows/WindowTestSupport.h"

namespace windows_test {

class SoundListener : public CGamePlugIn {
public:
    bool HandleMessage(const CMessage& message) override
    {
        if (message.GetType() == CPlaySoundMessage::GetClassTypeId())
            m_Sounds.push_back(static_cast<const CPlaySoundMessage&>(message).GetSoundName().GetCString());
        return true;
    }
    std::vector<std::string> m_Sounds;
};

class ValueScreen : public CJWindow {
public:
    ValueScreen()
        : CJWindow(nullptr)
    {
    }
    bool IsScreenWindow() const override { return true; }
    void RequestAutoRepeat(CJWindow*, uint32_t, uint32_t) override { ++m_RepeatRequests; }
    void OnCommand(CJWindow*, uint32_t code) override { m_Codes.push_back(code); }
    void PresentHint(CJWindow*, uint32_t kind, int32_t, const CJString& text, int32_t, int32_t, int32_t) override
    {
        m_Hints.push_back(std::to_string(kind) + " " + text.GetCString());
    }
    int m_RepeatRequests = 0;
    std::vector<uint32_t> m_Codes;
    std::vector<std::string> m_Hints;
};

class ValueControlTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_pScreen = new ValueScreen;
        m_pScreen->SetRect(Rect(0, 0, 500, 500));
        m_pScreen->SetActive(true);
        m_Canvas.Create(500, 500, 32);
    }
    void TearDown() override
    {
        delete m_pScreen;
        WindowTest::TearDown();
    }
    template <class T> T* Add(T* control, int32_t x, int32_t y)
    {
        m_pScreen->AddChild(control, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        control->MoveTo(x, y);
        m_pScreen->ActivateChild(control);
        return control;
    }
    void Draw()
    {
        m_Canvas.FillWithColor(CColor(200, 200, 200, 255));
        COffsetClippedProxyFrame proxy(&m_Canvas);
        m_pScreen->SetDrawOffsetAndClip(&proxy);
        m_pScreen->Draw(&proxy);
    }
    CColor Pixel(int32_t x, int32_t y)
    {
        CColor color;
        m_Canvas.GetPixelColor(x, y, color);
        return color;
    }
    // The grey paper under a black (0) or white (255) blend of alpha.
    static int Under(int over, int alpha) { return 200 + (over - 200) * alpha / 255; }

    ValueScreen* m_pScreen = nullptr;
    SoundListener m_Listener;
    CFrame m_Canvas;
};

} // namespace windows_test
