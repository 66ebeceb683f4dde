// CGameDisplayOptions: the game's "Display Options", the framework's window
// in the game's dress with two choices added to its General page: full
// screen or windowed, and, for full screen, the desktop's resolution with
// the game letterboxed in it or an 800 x 600 mode it fills. A changed
// choice is written and applied at the window's next update.
#pragma once

#include <cstdint>

#include "app/VideoOptions.h"

class CJStatic;

class CGameDisplayOptions : public CVideoOptions {
public:
    // The General page and the window grow by this for the new radios.
    static constexpr int32_t kExtraWidth = 50;
    static constexpr int32_t kSliderRaise = 2;

    explicit CGameDisplayOptions(CJWindow* parent);

    // The radios from the screen as it is: full screen or not, and in full
    // screen letterboxed when "Full screen uses Desktop Resolution" is on.
    // The resolution choice is enabled in full screen only.
    void RefreshControls();

    // A changed choice: "Full screen uses Desktop Resolution" written from
    // Letterboxed, the main window switched to the chosen mode, the radios
    // refreshed and the game told of the new screen mode.
    void Update(float seconds) override;
    // Code 0 from a radio marks the choice changed; everything then goes to
    // the framework's window.
    void OnCommand(CJWindow* sender, uint32_t code) override;

    CJStatic* GetTypeLabel() const { return m_pTypeLabel; }
    CJButton* GetFullScreenButton() const { return m_pFullScreen; }
    CJButton* GetWindowedButton() const { return m_pWindowed; }
    CJStatic* GetResolutionLabel() const { return m_pResolutionLabel; }
    CJButton* GetLetterboxedButton() const { return m_pLetterboxed; }
    CJButton* GetStretchedButton() const { return m_pStretched; }
    bool IsChanged() const { return m_bChanged != 0; }

private:
    bool IsOneOfTheRadios(const CJWindow* window) const;

    // Children, owned by the window tree.
    CJStatic* m_pTypeLabel = nullptr;
    CJButton* m_pFullScreen = nullptr;
    CJButton* m_pWindowed = nullptr;
    CJStatic* m_pResolutionLabel = nullptr;
    CJButton* m_pLetterboxed = nullptr;
    CJButton* m_pStretched = nullptr;
    uint8_t m_bChanged = 0;
};
