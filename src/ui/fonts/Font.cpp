#include "ui/fonts/Font.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "foundation/math/Rect.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/effects/FrameEffect.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/DynamicProperties.h"
#include "ui/fonts/FontFileList.h"
#include "ui/fonts/TrueTypeFace.h"

DEFINE_CLASS_INFO(CFont, CObject, 13.0)

BEGIN_CLASS_PROPERTIES(CFont)
    classInfo.AddProperty(new CListProperty("Font Family", PROPERTY_FIELD(m_FontFamily), &GetFontFileList(), 1,
        "!default.ttf", &CFont::OnFontFamilyChanged));
    classInfo.AddProperty(new CListProperty("Blit Type", PROPERTY_FIELD(m_BlitTypeIndex),
        &CBlitTypeList::GetInstance(), 1, "Transparent Mask", &CFont::OnBlitTypeChanged));
    classInfo.AddProperty(new CColorProperty("Generated Color", PROPERTY_FIELD(m_GeneratedColor), 1, 255, 255, 255,
        255));
    classInfo.AddProperty(new CFloatProperty("Point Size", PROPERTY_FIELD(m_PointSize), 1, 12.0f,
        &CFont::OnPointSizeChanged, 3.0f, 144.0f, 1.0f));
    classInfo.AddProperty(new CBoolProperty("Generate All Caps", PROPERTY_FIELD(m_bAllCaps), 1, 0,
        &CFont::OnAllCapsChanged));
    classInfo.AddProperty(new CPObjectProperty("Frame Effect", PROPERTY_FIELD(m_pFrameEffect), 0,
        CFrameEffect::SGetClassInfo(), 1));
END_CLASS_PROPERTIES()

namespace {

// Every font and every class derived from it may carry the size it was
// designed at, so a scaled font can be brought back.
[[maybe_unused]] CProperty* g_pOriginalPointSize = RegisterDynamicPropertyAtStartup(
    new CFloatProperty("OriginalPointSize", "Points", 0, uint32_t(sizeof(float)), 1, 12.0f, nullptr, 0.0f, 200.0f, 1.0f),
    *CFont::SGetClassInfo(), kDynamicOffered, nullptr);

uint64_t g_RenderedGlyphs = 0;

// The frame the next TrueType glyph is made into. A code the face cannot
// render leaves it as it was, empty, for the code after: a text in a script
// the face lacks, with a face whose missing-glyph box does not render
// either, would otherwise make and free a frame for every code of it. The
// memory is the operating system's to take back at exit.
CFrame* g_pSpareGlyphFrame = nullptr;
FontEditorFactory g_pFontEditorFactory = nullptr;

// Codes past this have no glyph: 16-bit text never produces them, and a
// table grown to such a code would be huge.
constexpr uint32_t kLastGlyphCode = 0xFFFF;

static_assert(CFont::kInitialTableSize == 256, "the first page of the glyph table is the initial table");

} // namespace

FontEditorFactory SetFontEditorFactory(FontEditorFactory factory)
{
    FontEditorFactory previous = g_pFontEditorFactory;
    g_pFontEditorFactory = factory;
    return previous;
}

CFont::CFont()
    : m_pFirstGlyphPage(std::make_unique<CFontGlyph[]>(kGlyphPageSize))
    , m_GlyphTableSize(kInitialTableSize)
    , m_pBlitType(CBlitTypeList::GetInstance().GetValueAt(0))
{
}

CFont::~CFont()
{
    // A bitmap font keeps its glyphs through ReleaseGlyphs; the table goes
    // here whatever the class.
    CloseTrueTypeFace(m_pFace);
    FreeGlyphTable();
}

void CFont::FreeGlyphTable()
{
    for (uint32_t code : m_WrittenGlyphCodes) {
        if (CFontGlyph* entry = FindGlyphEntry(code)) {
            delete entry->m_pFrame;
            entry->m_pFrame = nullptr;
        }
    }
    m_pGlyphPages.reset();
    m_pFirstGlyphPage.reset();
    m_GlyphTableSize = 0;
    m_WrittenGlyphCodes.clear();
}

CFrameEffect* CFont::GetFrameEffect() const
{
    return m_pFrameEffect.Get();
}

void CFont::SetFrameEffect(CFrameEffect* effect)
{
    m_pFrameEffect.Reset(effect);
}

uint64_t CFont::GetRenderedGlyphCount()
{
    return g_RenderedGlyphs;
}

// --- CObject ----------------------------------------------------------------------------------

void CFont::CreateCustomEditors(CObjectEditor* editor)
{
    CObject::CreateCustomEditors(editor);
    // Edits in the editor must show on the next glyph drawn.
    ReleaseGlyphs();
    if (g_pFontEditorFactory)
        g_pFontEditorFactory(this, editor);
}

void CFont::LoadReferencedItems()
{
    CObject::LoadReferencedItems();
    RenderGlyph('1');
}

// --- glyphs -------------------------------------------------------------------------------------

void CFont::ReleaseGlyphs()
{
    m_LineHeight = 0;
    CloseTrueTypeFace(m_pFace);
    for (uint32_t code : m_WrittenGlyphCodes) {
        CFontGlyph* entry = FindGlyphEntry(code);
        delete entry->m_pFrame;
        *entry = CFontGlyph();
    }
    m_WrittenGlyphCodes.clear();
    // Cached layouts were measured with the glyphs just dropped.
    m_bLayoutValid = false;
}

CFontGlyph* CFont::GetGlyph(uint8_t code)
{
    return GetGlyph(char16_t(code));
}

CFontGlyph* CFont::GetGlyph(char16_t code)
{
    return RenderGlyph(code);
}

uint32_t CFont::MapAllCaps(uint32_t code) const
{
    if (!m_bAllCaps)
        return code;
    // 247 is the division sign, which has no capital.
    if ((code >= 'a' && code <= 'z') || (code >= 224 && code <= 254 && code != 247))
        return code - 32;
    return code;
}

CFontGlyph* CFont::FindGlyphEntry(uint32_t code) const
{
    if (code >= m_GlyphTableSize)
        return nullptr;
    if (code < kGlyphPageSize)
        return m_pFirstGlyphPage ? &m_pFirstGlyphPage[code] : nullptr;
    if (!m_pGlyphPages)
        return nullptr;
    CFontGlyph* page = m_pGlyphPages[code / kGlyphPageSize].get();
    return page ? &page[code % kGlyphPageSize] : nullptr;
}

CFontGlyph* CFont::EnsureGlyphEntry(uint32_t code)
{
    if (code > kLastGlyphCode)
        return nullptr;
    if (code >= m_GlyphTableSize)
        m_GlyphTableSize = code + 1;
    if (code < kGlyphPageSize) {
        if (!m_pFirstGlyphPage)
            m_pFirstGlyphPage = std::make_unique<CFontGlyph[]>(kGlyphPageSize);
        return &m_pFirstGlyphPage[code];
    }
    if (!m_pGlyphPages)
        m_pGlyphPages = std::make_unique<std::unique_ptr<CFontGlyph[]>[]>(kGlyphPageCount);
    std::unique_ptr<CFontGlyph[]>& page = m_pGlyphPages[code / kGlyphPageSize];
    if (!page)
        page = std::make_unique<CFontGlyph[]>(kGlyphPageSize);
    return &page[code % kGlyphPageSize];
}

CFontGlyph* CFont::RenderGlyph(uint32_t code)
{
    if (code > kLastGlyphCode)
        return nullptr;
    code = MapAllCaps(code);
    CFontGlyph* entry = EnsureGlyphEntry(code);
    if (entry->m_pFrame || entry->m_bUnrenderable)
        return entry;
    return RenderTrueTypeGlyph(*entry, code);
}

CFontGlyph* CFont::RenderTrueTypeGlyph(CFontGlyph& entry, uint32_t code)
{
    if (!m_pFace) {
        LoadFontFileList();
        CJString path;
        GetFontFileList().GetFilePath(path, m_FontFamily);
        OpenTrueTypeFace(m_pFace, path.GetCString(), m_PointSize);
    }
    const CColor opaque(m_GeneratedColor.GetRed(), m_GeneratedColor.GetGreen(), m_GeneratedColor.GetBlue(), 255);
    if (!g_pSpareGlyphFrame)
        g_pSpareGlyphFrame = new CFrame;
    int32_t bottom = 0;
    if (!m_pFace->RenderGlyph(*g_pSpareGlyphFrame, code, opaque, &bottom)) {
        // The face answers the same for the code until it is closed, which
        // releases the glyphs and with them this mark.
        entry.m_bUnrenderable = true;
        m_WrittenGlyphCodes.push_back(code);
        return &entry;
    }
    CFrame* frame = g_pSpareGlyphFrame;
    g_pSpareGlyphFrame = nullptr;
    return SetGlyphFrame(code, frame, bottom);
}

CFontGlyph* CFont::SetGlyphFrame(uint32_t code, CFrame* frame)
{
    return SetGlyphFrame(code, frame, frame ? frame->FindContentBottom() : 0);
}

CFontGlyph* CFont::SetGlyphFrame(uint32_t code, CFrame* frame, int32_t bottom)
{
    std::unique_ptr<CFrame> owned(frame);
    CFontGlyph* entry = EnsureGlyphEntry(code);
    if (!entry || !owned)
        return entry;
    if (!entry->m_pFrame && !entry->m_bUnrenderable)
        m_WrittenGlyphCodes.push_back(code);
    delete entry->m_pFrame;
    entry->m_pFrame = nullptr;
    entry->m_bUnrenderable = false;
    entry->m_Advance = owned->GetWidth();
    entry->m_Bottom = bottom;

    bool decorated = false;
    if (m_pFrameEffect) {
        if (CFrame* made = m_pFrameEffect->ApplyToNewFrame(owned.get())) {
            owned.reset(made);
            decorated = true;
        }
    }
    // Glyphs are kept in the screen's format so drawing is a plain blit. A
    // glyph made at that depth has nothing to convert, and its block is the
    // one its maker sized for it: the filters would only copy it.
    if (decorated || !owned->GetPixels() || owned->GetBitDepth() != GetFrameBitDepth()) {
        CFrameFilter chain(CFrameFilter::kHead);
        chain.AddFilterById(CFrameFilter::kChangeBitDepth);
        chain.ApplyAll(*owned);
    }

    entry->m_pFrame = owned.release();
    ++g_RenderedGlyphs;
    return entry;
}

int32_t CFont::GetGlyphAdvance(uint32_t code)
{
    if (code < kFirstGlyphCode)
        return 0;
    const CFontGlyph* entry = RenderGlyph(code);
    return entry ? entry->m_Advance : 0;
}

CFrame* CFont::GetGlyphFrame(uint32_t code)
{
    if (code < kFirstGlyphCode)
        return nullptr;
    const CFontGlyph* entry = RenderGlyph(code);
    return entry ? entry->m_pFrame : nullptr;
}

// --- properties ---------------------------------------------------------------------------------

void CFont::SetFontFamily(uint32_t index)
{
    m_FontFamily = index;
    ReleaseGlyphs();
}

void CFont::SetPointSize(float points)
{
    m_PointSize = points;
    ReleaseGlyphs();
}

void CFont::SetAllCaps(bool on)
{
    m_bAllCaps = on;
    ReleaseGlyphs();
}

void CFont::OnFontFamilyChanged(void* object, uint32_t index)
{
    static_cast<CFont*>(object)->SetFontFamily(index);
}

void CFont::OnBlitTypeChanged(void* object, uint32_t index)
{
    auto* font = static_cast<CFont*>(object);
    font->m_BlitTypeIndex = index;
    CBlitTypeList& list = CBlitTypeList::GetInstance();
    if (index < list.GetCount())
        font->m_pBlitType = list.GetValueAt(index);
}

void CFont::OnPointSizeChanged(void* object, float points)
{
    static_cast<CFont*>(object)->SetPointSize(points);
}

void CFont::OnAllCapsChanged(void* object, bool on)
{
    static_cast<CFont*>(object)->SetAllCaps(on);
}

// --- metrics ------------------------------------------------------------------------------------

int32_t CFont::GetLineHeight()
{
    if (m_LineHeight == 0) {
        RenderGlyph('A');
        if (m_LineHeight == 0 && m_pFace)
            m_LineHeight = m_pFace->GetAscender();
    }
    return m_LineHeight;
}

int32_t CFont::GetTextHeight()
{
    const int32_t lineHeight = GetLineHeight();
    // The glyph of the lowest code that has one.
    const CFontGlyph* first = nullptr;
    uint32_t firstCode = 0;
    for (uint32_t code : m_WrittenGlyphCodes) {
        const CFontGlyph* entry = FindGlyphEntry(code);
        if (entry->m_pFrame && (!first || code < firstCode)) {
            first = entry;
            firstCode = code;
        }
    }
    return first ? lineHeight + first->m_pFrame->GetOffsetY() : lineHeight;
}

int32_t CFont::GetPointSizeInPixels() const
{
    return int32_t(std::ceil(m_PointSize));
}
