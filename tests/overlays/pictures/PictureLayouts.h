// The layouts of the picture overlays' scene: built in code over the
// picture set, drawn into the golden picture, and kept in text and binary
// form as the seeds of the overlay-file fuzz target.
#pragma once

#include <climits>
#include <cstdint>

#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/pictures/BoxFrameOverlay.h"
#include "overlays/pictures/FrameOverlayFrameOverlay.h"
#include "overlays/pictures/FrameOverlaySequenceOverlay.h"
#include "overlays/pictures/PictureLibraries.h"
#include "overlays/pictures/ThermometerFrameOverlay.h"
#include "overlays/text/TextSubstitution.h"

namespace pictures_test {

// Returns a bare pointer that the caller has to place: the tests wrap it in a unique_ptr, the
// layouts below pass it to AddOverlay.
inline CBoxFrameOverlay* NewBox(CPoint position, CPoint size, CColor fill, CColor outline, int32_t outlineWidth)
{
    auto* box = new CBoxFrameOverlay();
    // The defaults come first, since resetting later would overwrite the values given here.
    // Whatever is not set below, such as the opacity, keeps its default. The other makers follow
    // the same order.
    box->ResetToDefaults();
    box->m_Position = position;
    box->m_Size = size;
    box->m_FillColor = fill;
    box->m_OutlineColor = outline;
    box->m_OutlineWidth = outlineWidth;
    return box;
}

// The image is an index into the frame library and is stored unchecked, which lets the tests and
// the extremes layout use indexes past its end.
inline CFrameOverlayFrameOverlay* NewFrame(uint32_t image, CPoint position)
{
    auto* frame = new CFrameOverlayFrameOverlay();
    frame->ResetToDefaults();
    frame->m_Image = image;
    frame->m_Position = position;
    return frame;
}

inline CFrameOverlaySequenceOverlay* NewSequence(uint32_t sequence, CPoint position, float scale, float rotation)
{
    auto* overlay = new CFrameOverlaySequenceOverlay();
    overlay->ResetToDefaults();
    overlay->m_Sequence = sequence;
    overlay->m_Position = position;
    overlay->m_Scale = scale;
    overlay->m_Rotation = rotation;
    // Every sequence gets a tool tip holding a substitution key, so stored layouts contain one;
    // AddSceneSubstitutions gives that key the value "Ann".
    overlay->SetToolTip(CJString("Dart of %s[Pilot]"));
    return overlay;
}

// Value and range are text, either plain numbers or substitution keys such as "%s[Health]". Fill
// and background are indexes into the sequence library.
inline CThermometerFrameOverlay* NewBar(const char* value, const char* range, uint32_t fill, uint32_t background,
    CPoint position, bool vertical)
{
    auto* bar = new CThermometerFrameOverlay();
    bar->ResetToDefaults();
    bar->m_Value = value;
    bar->m_Range = range;
    bar->m_FillSequence = fill;
    bar->m_BackgroundSequence = background;
    bar->m_Position = position;
    bar->m_bVertical = vertical;
    return bar;
}

// The values the scene's bars show.
inline void AddSceneSubstitutions(CTextSubstitutionList& list)
{
    // The entries cover different kinds of value: 30 of 120 is a quarter, 500 exceeds its range of
    // 120, and two carry a word after the number. "%s[Missing]", which one bar uses, is
    // deliberately absent from the list.
    list.Add("%s[Health]", "30");
    list.Add("%s[MaxHealth]", "120");
    list.Add("%s[Loaded]", "75 percent");
    list.Add("%s[Over]", "500");
    list.Add("%s[Fuel]", "60 litres");
    list.Add("%s[Pilot]", "Ann");
}

// The 800 x 600 scene: a panel, boxes of every outline rule, pictures,
// sequences at several scales and turns, and bars under substitutions.
inline void BuildPicturesLayout(CFrameOverlayOptions& layout, const CPictureSet& set)
{
    // The golden pictures and the fuzz seeds are both compared with what this builds, so any
    // change to a value or to the order of the overlays means writing them again.
    layout.ResetToDefaults();
    const CColor white(255, 255, 255, 255);
    layout.AddOverlay(NewBox({ 10, 10 }, { 780, 580 }, CColor(24, 28, 40, 255), CColor(90, 100, 130, 255), 2));
    layout.AddOverlay(NewBox({ 30, 30 }, { 100, 60 }, CColor(180, 50, 50, 255), white, 1));
    layout.AddOverlay(NewBox({ 150, 30 }, { 100, 60 }, CColor(40, 160, 255, 128), CColor(0, 0, 0, 0), 3));
    layout.AddOverlay(NewBox({ 270, 30 }, { 100, 60 }, CColor(0, 0, 0, 0), CColor(250, 220, 40, 255), 4));
    // The negative width makes the box span x 390..489. An outline of 30 takes 30 rows from the
    // top and 30 from the bottom, exactly the height of 60, so no black fill remains.
    layout.AddOverlay(NewBox({ 490, 30 }, { -100, 60 }, CColor(0, 0, 0, 255), CColor(120, 220, 120, 255), 30));
    layout.AddOverlay(NewBox({ 510, 30 }, { 60, 60 }, CColor(250, 250, 250, 64), CColor(255, 90, 0, 160), 6));
    // A box one pixel wide consists of a single ring, so the first outline uses it up and the
    // white fill has no room.
    layout.AddOverlay(NewBox({ 590, 30 }, { 1, 60 }, CColor(255, 255, 255, 255), CColor(255, 0, 0, 255), 5));
    layout.AddOverlay(NewFrame(set.m_Badge, { 40, 130 }));
    layout.AddOverlay(NewFrame(set.m_Arrow, { 110, 134 }));
    layout.AddOverlay(NewFrame(set.m_Badge, { 160, 130 }));
    // Fades only the badge just added, found as the last overlay. Adding another overlay between
    // these two lines would fade that one instead.
    layout.GetOverlayAt(layout.GetOverlayCount() - 1)->m_Opacity = 0.4f;
    const struct {
        int32_t x;
        float scale;
        float rotation;
    } darts[] = { { 50, 0.5f, 0.0f }, { 100, 1.0f, 0.0f }, { 160, 1.0f, 30.0f }, { 240, 2.0f, 90.0f },
        { 340, 3.0f, 200.0f }, { 420, -1.0f, 0.0f }, { 470, 2.5f, 45.0f } };
    for (const auto& dart : darts)
        layout.AddOverlay(NewSequence(set.m_Dart, { dart.x, 260 }, dart.scale, dart.rotation));
    layout.AddOverlay(NewBar("%s[Health]", "%s[MaxHealth]", set.m_Across, set.m_AcrossFrame, { 40, 360 }, false));
    layout.AddOverlay(NewBar("%s[Loaded]", "100", set.m_Across, set.m_AcrossFrame, { 40, 390 }, false));
    layout.AddOverlay(NewBar("%s[Over]", "%s[MaxHealth]", set.m_Across, set.m_AcrossFrame, { 40, 420 }, false));
    // Combines a key without a substitution and a range of zero, the case where dividing value by
    // range has no result.
    layout.AddOverlay(NewBar("%s[Missing]", "0", set.m_Across, set.m_AcrossFrame, { 40, 450 }, false));
    layout.AddOverlay(NewBar("%s[Fuel]", "80", set.m_Upright, set.m_UprightFrame, { 200, 360 }, true));
    layout.AddOverlay(NewBar("%s[Health]", "%s[MaxHealth]", set.m_Upright, 0, { 230, 360 }, true));
}

// The edge cases of the tests as one layout: extreme positions, sizes and
// outline widths, numbers beyond any float, indexes past the libraries.
inline void BuildExtremesLayout(CFrameOverlayOptions& layout, const CPictureSet& set)
{
    layout.ResetToDefaults();
    const CColor white(255, 255, 255, 255);
    // Position plus size is -1 here, which still fits in 32 bits, whereas the next box has a
    // negative size whose absolute value does not.
    layout.AddOverlay(NewBox({ INT32_MIN, INT32_MIN }, { INT32_MAX, INT32_MAX }, white, white, INT32_MAX));
    layout.AddOverlay(NewBox({ INT32_MAX, 0 }, { INT32_MIN, 100 }, white, CColor(0, 0, 0, 0), INT32_MAX));
    layout.AddOverlay(NewBox({ -1000000000, -1000000000 }, { 2000000000, 2000000000 }, white, white, 2000000000));
    layout.AddOverlay(NewFrame(1000, { INT32_MAX, INT32_MIN }));
    // A rotation of 1e30 is far beyond the point where a float can tell single degrees apart, and
    // the scale is negative as well.
    layout.AddOverlay(NewSequence(set.m_Dart, { INT32_MIN, INT32_MAX }, -10.0f, 1e30f));
    layout.AddOverlay(NewSequence(1000, { 5, 5 }, 10.0f, -720.0f));
    // "1e400" is too large even for a double, and the range exceeds the largest float, about
    // 3.4e38. Five pixels below INT32_MAX, adding the bar's width of 120 to its position would
    // overflow.
    layout.AddOverlay(NewBar("1e400", "1" "0000000000000000000000000000000000000000000000000000", set.m_Across, 1000,
        { INT32_MAX - 5, INT32_MIN }, false));
    // Taken from its top left at (-3, -70), the 12 x 80 bar keeps only columns 0..8 and rows 0..9
    // in view.
    layout.AddOverlay(NewBar("%s[Over]", "%s[Over]", set.m_Upright, set.m_UprightFrame, { -3, -70 }, true));
}

} // namespace pictures_test
