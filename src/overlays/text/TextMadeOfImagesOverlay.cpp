/*
 * Spells a text on one line with letter pictures taken from consecutive entries of the frame
 * library. Draw substitutes the translated text, asks FitLetterSpacing for a spacing that suits
 * the width, places the start by the justification and steps through the characters at a constant
 * advance. Only the picture of the A is measured, and its width stands for every letter in both
 * the fit and the advance.
 */
#include "overlays/text/TextMadeOfImagesOverlay.h"

#include <algorithm>

#include "foundation/math/Color.h"
#include "foundation/math/DrawableRange.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "objects/libraries/Localization.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/pictures/PictureOverlayMath.h"
#include "overlays/text/OverlayJustification.h"

DEFINE_CLASS_INFO(CFrameOverlayTextMadeOfImagesOverlay, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlayTextMadeOfImagesOverlay)
classInfo.AddProperty(
    new CListProperty("Picture Of An A", PROPERTY_FIELD(m_LetterA), &GetFrameList(), 1, nullptr));
classInfo.AddProperty(new CIntProperty(
    "Space Between Letters", "Pixels", PROPERTY_FIELD(m_LetterSpacing), 1, 2, nullptr, 0, 0));
classInfo.AddProperty(new CPointProperty("Text Bounds Left", PROPERTY_FIELD(m_TopLeft), 1, 0, 0));
classInfo.AddProperty(new CUintProperty("Text Bounds Width", PROPERTY_FIELD(m_Width), 1, 350, nullptr, 0, 0));
classInfo.AddProperty(new CListProperty(
    "Justification", PROPERTY_FIELD(m_Justification), &GetJustifyCodeTable(), 1, "Justify Left"));
classInfo.AddProperty(new CJStringProperty(CJStringProperty::kLocalized, "Text String",
    PROPERTY_FIELD(m_Text), 1, "* Some cool message to put in the slideshow!"));
END_CLASS_PROPERTIES()

namespace {

const CColor kGuideColor { 255, 255, 255, 255 };

} // namespace

CLetterSpacing FitLetterSpacing(uint32_t count, int32_t letterWidth, int32_t spacing, uint32_t width)
{
    // The count is capped so the products stay inside 64 bits; no text is
    // that long.
    const int64_t n = std::min<int64_t>(count, INT32_MAX);
    CLetterSpacing result { spacing, int64_t(letterWidth) * n + int64_t(spacing) * (n - 1) };
    if (result.m_Total <= int64_t(width))
        return result;
    // The shrinking loop in closed form (a spacing read from a file may be
    // two billion steps away from where it stops): one step per pixel until
    // the total fits or a letter and its spacing take no room.
    const int64_t stepsUntilNoRoom = std::max<int64_t>(0, int64_t(letterWidth) + spacing);
    int64_t steps = stepsUntilNoRoom;
    // Ten letters of 40 with spacing 2 total 418. For a width of 350, the excess of 68 over 9 gaps
    // rounds up to 8 steps, giving spacing -6 and total 346; 7 steps would leave 355. A single
    // letter has no gap to divide by, and its total stays as it is.
    if (n > 1)
        steps = std::min(steps, (result.m_Total - int64_t(width) + (n - 2)) / (n - 1));
    result.m_Spacing -= steps;
    result.m_Total -= steps * (n - 1);
    return result;
}

CFrameOverlayTextMadeOfImagesOverlay::~CFrameOverlayTextMadeOfImagesOverlay() = default;

void CFrameOverlayTextMadeOfImagesOverlay::Draw(CFrameOverlayDrawContext& context)
{
    CFrameInterface* target = context.m_pTarget;
    CFrameList& frames = GetFrameList();
    CFrame* letterA = frames.GetAt(m_LetterA);
    if (!target || !letterA || !IsDrawableCoordinate(m_TopLeft.x) || !IsDrawableCoordinate(m_TopLeft.y))
        return;
    const int64_t left = m_TopLeft.x;
    const int32_t top = m_TopLeft.y;
    const int32_t letterWidth = letterA->GetWidth();
    if (context.m_bEditing) {
        const int32_t bottom = ClampToDrawable(int64_t(top) + letterA->GetHeight());
        const int32_t right = ClampToDrawable(left + int64_t(m_Width));
        target->DrawLine(m_TopLeft.x, top, m_TopLeft.x, bottom, kGuideColor);
        target->DrawLine(right, top, right, bottom, kGuideColor);
    }

    const CJString text = context.Substitute(m_Text[1]);
    const uint32_t count = text.GetLength();
    // An empty text has no spacing to fit: the guides are all there is.
    if (count == 0)
        return;
    const CLetterSpacing fitted = FitLetterSpacing(count, letterWidth, m_LetterSpacing, m_Width);
    int64_t x = left;
    // With a width of 350 and a total of 346, centred text starts 2 pixels in and right-justified
    // text 4. A total still wider than the box makes the difference negative, so the text then
    // starts left of the box.
    if (m_Justification == kJustifyCenter)
        x = left + (int64_t(m_Width) - fitted.m_Total) / 2;
    else if (m_Justification == kJustifyRight)
        x = left + int64_t(m_Width) - fitted.m_Total;
    // This is 0 once the spacing has shrunk as far as it may, and the letters then lie on top of
    // each other.
    const int64_t advance = int64_t(letterWidth) + fitted.m_Spacing;

    bool skipNext = false;
    for (uint32_t i = 0; i < count; ++i) {
        if (skipNext) {
            // The letter after a Q is taken as its U: neither drawn nor advanced.
            skipNext = false;
            continue;
        }
        char16_t c = text.CharAt(i);
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        // Characters other than letters draw nothing but still advance, so digits, marks and
        // blanks each leave a gap.
        if (c >= u'A' && c <= u'Z') {
            // A C is two entries after the A. The sum is made in 64 bits, so a large m_LetterA
            // cannot wrap round to a low index.
            const uint64_t index = uint64_t(m_LetterA) + uint32_t(c - u'A');
            // An index past the library reads its first entry.
            CFrame* letter = frames.GetAt(uint32_t(std::min<uint64_t>(index, UINT32_MAX)));
            if (letter && IsDrawableCoordinate(x))
                target->BlitAt(letter, int32_t(x), top, &CBlitTrans::GetInstance());
            skipNext = c == u'Q';
        }
        x += advance;
    }
}

void CFrameOverlayTextMadeOfImagesOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_TopLeft, dx, dy);
}

// Uses the stored text, before translation and substitution, so substitution markers appear as
// written.
CJString& CFrameOverlayTextMadeOfImagesOverlay::GetDescription(CJString& out, const char* removeText) const
{
    GetClassInfo()->GetFriendlyName(out, removeText);
    out += " ";
    out += m_Text[0];
    return out;
}

// Draw shows m_Text[1], so changing m_Text[0] without remaking the translation would leave the old
// text on screen.
void CFrameOverlayTextMadeOfImagesOverlay::SetText(const CJString& text)
{
    m_Text[0] = text;
    TranslatePropertyText(m_Text);
}
