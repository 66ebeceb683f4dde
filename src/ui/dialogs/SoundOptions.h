// CSoundOptions: the sound options window. Three rows of a label, a "Mute"
// box and a volume slider (master, effects, music) and a "DONE" button. Each
// change is written to the configuration file and heard at once; moving a
// slider unmutes its row. The game derives its sound screen from it.
#pragma once

#include <cstdint>

#include "ui/dialogs/MenuWindow.h"

class CJCheckBox;
class CJSlider;
class CJStatic;

class CSoundOptions : public CMenuWindow {
public:
    static constexpr int32_t kSliderMaximum = 3333;
    static constexpr int32_t kSliderWidth = 125;

    explicit CSoundOptions(CJWindow* parent);

    // Dims each slider while its row is muted; a dimmed slider still moves.
    void UpdateSliderStates();
    // Below reference, centred horizontally in the parent.
    void PlaceBelow(CJWindow* reference);

    CJCheckBox* GetMasterMuteBox() const { return m_pMasterMute; }
    CJSlider* GetMasterSlider() const { return m_pMasterSlider; }
    CJCheckBox* GetEffectsMuteBox() const { return m_pEffectsMute; }
    CJSlider* GetEffectsSlider() const { return m_pEffectsSlider; }
    CJCheckBox* GetMusicMuteBox() const { return m_pMusicMute; }
    CJSlider* GetMusicSlider() const { return m_pMusicSlider; }
    CJButton* GetDoneButton() const { return m_pDoneButton; }

    // Boxes and buttons (code 0) and sliders (code 1) write and apply their
    // setting.
    void OnCommand(CJWindow* sender, uint32_t code) override;

protected:
    // Children, owned by the window tree.
    CJStatic* m_pMasterLabel = nullptr;
    CJCheckBox* m_pMasterMute = nullptr;
    CJSlider* m_pMasterSlider = nullptr;
    CJStatic* m_pEffectsLabel = nullptr;
    CJCheckBox* m_pEffectsMute = nullptr;
    CJSlider* m_pEffectsSlider = nullptr;
    CJStatic* m_pMusicLabel = nullptr;
    CJCheckBox* m_pMusicMute = nullptr;
    CJSlider* m_pMusicSlider = nullptr;
    CJButton* m_pDoneButton = nullptr;

private:
    // Returns true when sender was one of this window's controls.
    bool HandleControl(CJWindow* sender, uint32_t code);
};
