/*
 * Reworks the controls that the base constructor has already built. Labels and sliders are kept
 * and moved, while each mute box is closed and a picture box takes over its place and check. The
 * window is then resized, and the Done button goes below the lowest control of the music row, so
 * that step has to follow all the moves.
 */
#include "game/frontend/GameSoundOptions.h"

#include <initializer_list>

#include "foundation/text/LocalizableString.h"
#include "game/frontend/MenuImages.h"
#include "graphics/frames/Frame.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/Slider.h"
#include "ui/controls/Static.h"

namespace {

const CLocalizableString g_Mute("Mute");

// Pixels each row moves by to sit with the pictures: the labels down, the
// mute boxes left and down, the sliders right and down.
constexpr int32_t kMasterLabelDown = 10;
constexpr int32_t kEffectsLabelDown = 16;
constexpr int32_t kMusicLabelDown = 15;
constexpr int32_t kMuteBoxLeft = -4;
constexpr int32_t kMasterMuteDown = 9;
constexpr int32_t kEffectsMuteDown = 21;
constexpr int32_t kMusicMuteDown = 19;
constexpr int32_t kSliderRight = 5;
constexpr int32_t kMasterSliderDown = 7;
constexpr int32_t kEffectsSliderDown = 19;
constexpr int32_t kMusicSliderDown = 17;

void MoveBy(CJWindow* window, int32_t dx, int32_t dy)
{
    const CRect& rect = window->GetRect();
    window->MoveTo(rect.left + dx, rect.top + dy);
}

// On a tie the earlier argument wins, because only a strictly greater bottom replaces it.
CJWindow* LowestOf(CJWindow* a, CJWindow* b, CJWindow* c)
{
    CJWindow* lowest = a;
    for (CJWindow* window : { b, c })
        if (window->GetRect().bottom > lowest->GetRect().bottom)
            lowest = window;
    return lowest;
}

void DressSlider(CJSlider* slider, int32_t dy)
{
    slider->SetTrackImage(GetMenuImage(kMenuSliderTrack));
    slider->SetThumbImage(GetMenuImage(kMenuSliderThumb));
    MoveBy(slider, kSliderRight, dy);
}

} // namespace

CGameSoundOptions::CGameSoundOptions(CJWindow* parent)
    : CSoundOptions(parent)
{
    MoveBy(m_pMasterLabel, 0, kMasterLabelDown);
    // The result has to go back into the member, since the box it pointed to has been closed.
    m_pMasterMute = ReplaceMuteBox(m_pMasterMute, kMuteBoxLeft, kMasterMuteDown);
    m_pEffectsMute = ReplaceMuteBox(m_pEffectsMute, kMuteBoxLeft, kEffectsMuteDown);
    m_pMusicMute = ReplaceMuteBox(m_pMusicMute, kMuteBoxLeft, kMusicMuteDown);
    DressSlider(m_pMasterSlider, kMasterSliderDown);
    DressSlider(m_pEffectsSlider, kEffectsSliderDown);
    DressSlider(m_pMusicSlider, kMusicSliderDown);
    MoveBy(m_pEffectsLabel, 0, kEffectsLabelDown);
    MoveBy(m_pMusicLabel, 0, kMusicLabelDown);

    const CRect& rect = GetRect();
    // Twice as much width is added as the left edge moves, so the centre stays put: left 200 and
    // width 300 become 150 and 400, both centred on 350.
    SetPositionAndSize(
        rect.left - kMoveLeft, rect.top, rect.GetWidth() + kExtraWidth, rect.GetHeight() - kLessHeight);
    m_pDoneButton->Place(kPlaceBelowCentred, LowestOf(m_pMusicLabel, m_pMusicMute, m_pMusicSlider),
        kDefaultOffset, kDefaultOffset, 0);
}

CJCheckBox* CGameSoundOptions::ReplaceMuteBox(CJCheckBox* box, int32_t dx, int32_t dy)
{
    // Place and check are copied out before Close, after which the old box is not touched again.
    const int32_t left = box->GetRect().left;
    const int32_t top = box->GetRect().top;
    const int32_t checked = box->GetChecked();
    box->Close();
    auto* picture = new CJImageCheckBox(this, g_Mute.GetText(), nullptr);
    picture->SetHoverImage(GetMenuImage(kMenuSelectBox));
    picture->SetNormalImage(GetMenuImage(kMenuSelectBoxRed));
    picture->SetCheckedImage(GetMenuImage(kMenuSelectBoxRed));
    // Fitting comes after the images are set, as they give the size.
    picture->FitToImages();
    picture->SetChecked(checked);
    picture->MoveTo(left + dx, top + dy);
    // No placement is asked for, because MoveTo has already positioned the box.
    AddChild(picture, kPlaceNone);
    return picture;
}
