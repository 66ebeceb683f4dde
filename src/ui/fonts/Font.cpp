#include "ui/fonts/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "foundation/math/Rect.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/Frame.h"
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
FontEditorFactory g_pFontEditorFactory = nullptr;

// Codes past this have no glyph: 16-bit text never produces them, and a
// table grown to such a code would be huge.
constexpr uint32_t kLastGlyphCode = 0xFFFF;

// An empty entry is all zero bits, so the table comes zeroed from the
// allocator: a block of many pages is then mapped fresh and only the pages
// of codes in use are ever touched, where constructing every entry would
// write the whole block for one high code.
static_assert(std::is_trivially_copyable_v<CFontGlyph> && std::is_trivially_destructible_v<CFontGlyph>);

CFontGlyph* AllocateGlyphTable(uint32_t entries)
{
    void* block = std::calloc(entries, sizeof(CFontGlyph));
    if (!block)
        throw std::bad_alloc();
    return static_cast<CFontGlyph*>(block);
}

} // namespace

FontEditorFactory SetFontEditorFactory(FontEditorFactory factory)
{
    FontEditorFactory previous = g_pFontEditorFactory;
    g_pFontEditorFactory = factory;
    return previous;
}

CFont::CFont()
    : m_pGlyphs(AllocateGlyphTable(kInitialTableSize))
    , m_GlyphTableSize(kInitialTableSize)
    , m_GlyphTableCapacity(kInitialTableSize)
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
    if (m_pGlyphs) {
        for (uint32_t code : m_WrittenGlyphCodes) {
            delete m_pGlyphs[code].m_pFrame;
            m_pGlyphs[code].m_pFrame = nullptr;
        }
    }
    std::free(m_pGlyphs);
    m_pGlyphs = nullptr;
    m_GlyphTableSize = 0;
    m_GlyphTableCapacity = 0;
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
        delete m_pGlyphs[code].m_pFrame;
        m_pGlyphs[code] = CFontGlyph();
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

CFontGlyph* CFont::EnsureGlyphEntry(uint32_t code)
{
    if (code > kLastGlyphCode)
        return nullptr;
    if (code >= m_GlyphTableSize) {
        if (code >= m_GlyphTableCapacity) {
            // Past the first block the table takes every 16-bit code at once:
            // the new block comes zeroed and mapped fresh, so only the pages
            // of codes in use are touched, and it is never copied again.
            const uint32_t capacity = kLastGlyphCode + 1;
            CFontGlyph* grown = AllocateGlyphTable(capacity);
            if (m_GlyphTableSize)
                std::memcpy(static_cast<void*>(grown), m_pGlyphs, size_t(m_GlyphTableSize) * sizeof(CFontGlyph));
            std::free(m_pGlyphs);
            m_pGlyphs = grown;
            m_GlyphTableCapacity = capacity;
        }
        // Entries past the old size were never written: they are empty.
        m_GlyphTableSize = code + 1;
    }
    return &m_pGlyphs[code];
}

CFontGlyph* CFont::RenderGlyph(uint32_t code)
{
    if (code > kLastGlyphCode)
        return nullptr;
    code = MapAllCaps(code);
    CFontGlyph* entry = EnsureGlyphEntry(code);
    if (entry->m_pFrame)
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
    auto frame = std::make_unique<CFrame>();
    if (!m_pFace->RenderGlyph(*frame, code, opaque))
        return &entry;
    return SetGlyphFrame(code, frame.release());
}

CFontGlyph* CFont::SetGlyphFrame(uint32_t code, CFrame* frame)
{
    std::unique_ptr<CFrame> owned(frame);
    CFontGlyph* entry = EnsureGlyphEntry(code);
    if (!entry || !owned)
        return entry;
    if (!entry->m_pFrame)
        m_WrittenGlyphCodes.push_back(code);
    delete entry->m_pFrame;
    entry->m_pFrame = nullptr;
    entry->m_Advance = owned->GetWidth();
    entry->m_Bottom = owned->FindContentBottom();

    if (m_pFrameEffect) {
        if (CFrame* decorated = m_pFrameEffect->ApplyToNewFrame(owned.get()))
            owned.reset(decorated);
    }
    // Glyphs are kept in the screen's format so drawing is a plain blit.
    CFrameFilter chain(CFrameFilter::kHead);
    chain.AddFilterById(CFrameFilter::kChangeBitDepth);
    chain.ApplyAll(*owned);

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
        if (m_pGlyphs[code].m_pFrame && (!first || code < firstCode)) {
            first = &m_pGlyphs[code];
            firstCode = code;
        }
    }
    return first ? lineHeight + first->m_pFrame->GetOffsetY() : lineHeight;
}

int32_t CFont::GetPointSizeInPixels() const
{
    return int32_t(std::ceil(m_PointSize));
}
