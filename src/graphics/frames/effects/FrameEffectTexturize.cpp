/*
 * Fills the source's visible area with a texture by way of a scratch frame. Apply makes a
 * transparent frame over the content bounds, lets the policy draw the texture into it, multiplies
 * it by the source to bring back the shape, and stamps the result. The frames share one coordinate
 * system through their offsets, so the final stamp needs no shift. The order matters: multiplying
 * before the policy has drawn would leave the texture unshaped.
 */
#include "graphics/frames/effects/FrameEffectTexturize.h"

#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PObjectProperty.h"

namespace {

// An index into the process-wide frame library, which is only asked for
// (and so built) when a value is read or written, not when the class
// registers at start-up.
class CFrameIndexProperty : public CListPropertyABC {
public:
    CFrameIndexProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level)
        : CListPropertyABC(name, fieldOffset, fieldSize, level, nullptr)
    {
    }
    CProperty* Clone() const override { return new CFrameIndexProperty(*this); }
    CVirtualArray* GetList(const void*) const override { return &GetFrameList(); }
};

bool IsPlain32(const CFrameInterface* frame)
{
    // PixelAt and the multiply step through raw 4-byte pixels, so a frame without pixels, of
    // another depth or compressed does not pass.
    return frame && frame->GetPixels() && frame->GetBitDepth() == 32
        && (frame->GetFormatFlags() & CFrameInterface::kCompressionMask) == 0;
}

uint8_t* PixelAt(const CFrameInterface* frame, int32_t x, int32_t y)
{
    // Takes frame coordinates that must lie inside the frame. Row offsets count pixels, hence the
    // factor 4: with offset (5, 3), point (7, 4) is row 1, column 2, and a row offset of 16 gives
    // byte 72.
    const int32_t row = y - frame->GetOffsetY();
    const int32_t column = x - frame->GetOffsetX();
    return frame->GetPixels() + (uintptr_t(frame->GetRowOffsets()[row]) + uint32_t(column)) * 4;
}

} // namespace

DEFINE_CLASS_INFO(CFrameEffectTexturize, CFrameEffect, 1.0)

BEGIN_CLASS_PROPERTIES(CFrameEffectTexturize)
    classInfo.AddProperty(
        new CFrameIndexProperty("Texture Frame Index", PROPERTY_FIELD(m_TextureFrameIndex), 1));
    auto* policy = new CPObjectProperty("Policy", PROPERTY_FIELD(m_pPolicy), 0,
        CFrameEffectTextureMapPolicy::SGetClassInfo(), 1, CFrameEffectStretchTexture::SGetClassInfo());
    policy->SetTestMode(true);
    classInfo.AddProperty(policy);
    auto* color = new CColorProperty("Blit Color", PROPERTY_FIELD(m_BlitColor), 1, 255, 255, 255, 255);
    color->SetWithAlpha(true);
    classInfo.AddProperty(color);
END_CLASS_PROPERTIES()

CFrameEffectTexturize::CFrameEffectTexturize()
{
    // The field initializers leave the policy null, with which Apply draws nothing; the reset
    // supplies the registered defaults.
    ResetToDefaults();
}

CFrameEffectTexturize::~CFrameEffectTexturize() = default;

CRect& CFrameEffectTexturize::GrowBounds(CRect& out, const CRect& in) const
{
    out = in;
    return out;
}

void CFrameEffectTexturize::Apply(CFrame* source, CFrameInterface* target)
{
    CRect content;
    if (!source->FindContentBounds(content) || content.IsEmpty() || !m_pPolicy)
        return;
    CFrame* texture = GetFrameList().GetAt(m_TextureFrameIndex);
    if (!texture)
        return;
    // In frame coordinates: the shape to be filled.
    content.Set(content.left + source->GetOffsetX(), content.top + source->GetOffsetY(),
        content.right + source->GetOffsetX(), content.bottom + source->GetOffsetY());
    // 32 bits whatever the frame depth: the multiply reads and writes
    // 4-byte pixels.
    CFrame textured;
    textured.Create(uint32_t(content.GetWidth()), uint32_t(content.GetHeight()), 32);
    // Pixels the policy does not cover must start transparent, since its blits compose with what
    // is already there.
    textured.FillWithColor(CColor(0, 0, 0, 0));
    textured.SetOffset(int16_t(content.left), int16_t(content.top));
    m_pPolicy->MapTexture(source, texture, &textured);

    // The source stays as it is; a source of another depth is multiplied
    // through a 32-bit copy.
    CFrame converted;
    CFrameInterface* factor = source;
    if (!IsPlain32(source)) {
        converted.CopyFrom(source);
        // Without a 32-bit copy the effect draws nothing, rather than a rectangle of texture that
        // was not multiplied.
        if (!MakeBlitXSource32(&converted))
            return;
        factor = &converted;
    }
    MultiplyInto(factor, &textured);
    Stamp(&textured, 0.0f, 0.0f, m_BlitColor, target);
}

void CFrameEffectTexturize::MultiplyInto(CFrameInterface* factor, CFrameInterface* frame)
{
    if (!IsPlain32(factor) || !IsPlain32(frame))
        return;
    CRect factorRect;
    factor->GetRect(factorRect);
    CRect frameRect;
    frame->GetRect(frameRect);
    CRect overlap;
    if (!overlap.Intersect(factorRect, frameRect))
        return;
    for (int32_t y = overlap.top; y < overlap.bottom; ++y) {
        const uint8_t* by = PixelAt(factor, overlap.left, y);
        uint8_t* pixel = PixelAt(frame, overlap.left, y);
        // Runs over bytes, alpha included, so a source alpha of 0 clears the texture's alpha.
        // Adding 255 makes 255 neutral: 255 x 255 + 255 is 65280, giving 255, while 128 with 255
        // gives 128.
        for (int32_t i = 0; i < overlap.GetWidth() * 4; ++i)
            pixel[i] = uint8_t((uint32_t(by[i]) * pixel[i] + 255) >> 8);
    }
}
