/*
 * Holds one image's build options and applies them whenever the frame is loaded or built.
 * LoadOrBuild turns the options into a filter chain and a few process-wide switches, then hands
 * over to CFrame. A property edit runs through a thunk to its setter, which returns early on an
 * unchanged value and otherwise ends in OnOptionChanged; with the game editor open, that saves the
 * object and builds it again. The black bias option and the blit type describe one choice, so the
 * setter of either one updates the other.
 */
#include "graphics/frames/StandAloneFrame.h"

#include "foundation/files/FileQueries.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/FrameBuild.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/filters/RunLengthEncoder.h"
#include "objects/properties/BitProperty.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/ObjectHooks.h"

DEFINE_CLASS_INFO(CStandAloneFrame, CFrame, 9.0)

BEGIN_CLASS_PROPERTIES(CStandAloneFrame)
    auto addBit = [&](const char* name, uint32_t bit, int32_t level, bool on, CBitProperty::Setter setter,
                      const char* help) {
        // The options share the one word m_Options; each property covers a single bit of it.
        CProperty* property = classInfo.AddProperty(
            new CBitProperty(name, PROPERTY_FIELD(m_Options), bit, level, on ? 1 : 0, setter));
        if (help)
            property->SetHelpText(help);
    };
    // The bit is a template argument of the thunk because a setter receives just the object and
    // the new value, not which option was meant.
    addBit("Run Length Encode", kRunLengthEncode, 1, true, &SetOptionThunk<kRunLengthEncode>,
        "This controls if the image is held in memory in a compressed format.  Images with tanslucency must "
        "be RLE to see the tanslucency.           Images that are designed to wrap (like window background "
        "textures) or that draw directly to the screen (like a load spinner) cannont be RLE encoded.");
    addBit("RLE All Copy", kRleAllCopy, 1, false, &SetOptionThunk<kRleAllCopy>,
        "This forces a frame that is RLEed to have no Fills in it.  Fills are   when the same pixel is "
        "repeated many times.  Things like JWindow Skin Alpha channels should set this so that they get the "
        "correct texture.   ");
    addBit("Crop Color 0", kCropColor0, 1, true, &SetOptionThunk<kCropColor0>, nullptr);
    addBit("Do Dither", kDoDither, 1, true, &SetOptionThunk<kDoDither>, nullptr);
    // Has no setter, unlike the other bits, so a change does not pass through SetOption.
    addBit("Change Bit Depth", kChangeBitDepth, 0, true, nullptr, nullptr);
    addBit("Loss Less 2", kLossLess, 1, false, &SetOptionThunk<kLossLess>,
        "This controls if the image is saved with lossy or loss less   compression.  Lossy compression "
        "makes a lower quality image   and a smaller file size, Loss Less is perfect quality but a   larger "
        "file size.");
    CProperty* quality = classInfo.AddProperty(new CUintProperty("JPEG Quality 2",
        PROPERTY_FIELD(m_JpegQuality), 1, kDefaultJpegQuality, &SetJpegQualityThunk, 0, 100));
    quality->SetHelpText("This controls the quality of the lossy compression.  A higher number makes a "
                         "higher quality image with a larger file size.  A lower number will make a lower "
                         "quality image with a smaller file size.");
    addBit("Center Hot Spot", kCenterHotSpot, 1, false, &SetOptionThunk<kCenterHotSpot>, nullptr);
    addBit("Blended With Black", kBlendedWithBlack, 1, true, &SetOptionThunk<kBlendedWithBlack>, nullptr);
    // Needs a setter of its own, since the blit type has to change with the bit.
    addBit("Load Black Biased", kLoadBlackBiased, 1, false, &SetLoadBlackBiasedThunk, nullptr);
    classInfo.AddProperty(new CListProperty("Blit Type", PROPERTY_FIELD(m_BlitType),
        &CBlitTypeList::GetInstance(), 1, "Transparent Mask", &SetBlitTypeThunk));
    classInfo.AddProperty(new CBoolProperty(
        "Mipmap For Native Version", PROPERTY_FIELD(m_bMipMapForNativeVersion), 1, 1, &SetMipMapThunk));

    // Names of options that older property files still hold.
    for (const char* old : { "Loss Less", "JPEG Quality", "Quality", "Image Quality", "Dither",
             "Remove Dead Alpha", "Remove Black Blending", "Final Bit Depth" })
        classInfo.AddIgnoredPropertyName(old);
END_CLASS_PROPERTIES()

namespace {

constexpr const char* kBlackBiasBlitName = "Blend Black Bias";
constexpr const char* kTransparentBlitName = "Transparent Mask";
// What the cache switches read outside a build.
constexpr int32_t kIdleCacheJpegQuality = 65;
// A run-length repeat threshold this high writes literals only.
constexpr uint32_t kLiteralsOnlyRepeatThreshold = 64;

GameEditorOpenQuery g_gameEditorOpenQuery = nullptr;
FrameEditorFactory g_frameEditorFactory = nullptr;

uint32_t BlitTypeIndexOf(const char* name)
{
    // Looked up by name so that the code here does not depend on the order of the list.
    return uint32_t(CBlitTypeList::GetInstance().FindOrFail(name, -1));
}

// The process-wide switches a build reads, set from one frame's options and
// put back when the build ends, also when a fatal report unwinds it.
class CBuildSwitchesScope {
public:
    // Only the repeat threshold is remembered. The destructor gives the two JPEG switches fixed
    // values, so two of these scopes must not overlap.
    CBuildSwitchesScope(bool lossLess, uint32_t jpegQuality, bool literalsOnly)
        : m_SavedRepeatThreshold(GetRLERepeatThreshold())
    {
        SetFrameCacheNoJpeg(lossLess);
        SetFrameCacheJpegQuality(int32_t(jpegQuality));
        if (literalsOnly)
            SetRLERepeatThreshold(kLiteralsOnlyRepeatThreshold);
    }
    ~CBuildSwitchesScope()
    {
        SetRLERepeatThreshold(m_SavedRepeatThreshold);
        SetFrameCacheNoJpeg(false);
        SetFrameCacheJpegQuality(kIdleCacheJpegQuality);
    }
    CBuildSwitchesScope(const CBuildSwitchesScope&) = delete;
    CBuildSwitchesScope& operator=(const CBuildSwitchesScope&) = delete;

private:
    uint32_t m_SavedRepeatThreshold;
};

// Raises a flag for the length of a block and lowers it on every way out, exceptions included. It
// clears the flag rather than restoring it, so the flag should be false on entry.
class CFlagScope {
public:
    explicit CFlagScope(bool& flag)
        : m_Flag(flag)
    {
        m_Flag = true;
    }
    ~CFlagScope() { m_Flag = false; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    bool& m_Flag;
};

void SetFilter(CFrameFilter& chain, int32_t id, bool on)
{
    // Both directions are needed: the chain is a copy that may already hold the filter when the
    // option is off.
    if (on)
        chain.AddFilterById(id);
    else
        chain.RemoveFilterById(id);
}

} // namespace

GameEditorOpenQuery SetGameEditorOpenQuery(GameEditorOpenQuery query)
{
    // The old query is returned so that a caller can put it back later.
    const GameEditorOpenQuery previous = g_gameEditorOpenQuery;
    g_gameEditorOpenQuery = query;
    return previous;
}

bool IsGameEditorOpen()
{
    // With no query installed the editor counts as closed, and option changes then neither save
    // nor rebuild.
    return g_gameEditorOpenQuery && g_gameEditorOpenQuery();
}

FrameEditorFactory SetFrameEditorFactory(FrameEditorFactory factory)
{
    const FrameEditorFactory previous = g_frameEditorFactory;
    g_frameEditorFactory = factory;
    return previous;
}

CStandAloneFrame::~CStandAloneFrame() = default;

void CStandAloneFrame::CreateCustomEditors(CObjectEditor* editor)
{
    CFrame::CreateCustomEditors(editor);
    if (g_frameEditorFactory)
        g_frameEditorFactory(this, editor);
}

void CStandAloneFrame::AfterRead(CGenericTypedCObjectPointer* replacementHolder)
{
    CFrame::AfterRead(replacementHolder);
    // After a read the option bit wins over the stored blit type. The field is written directly,
    // because SetBlitType would go on to OnOptionChanged and could save and rebuild an object that
    // was only being loaded. With the bit clear, the type stays as read.
    if (m_Options & kLoadBlackBiased)
        m_BlitType = BlitTypeIndexOf(kBlackBiasBlitName);
}

void CStandAloneFrame::SetMipMapForNativeVersion(bool on)
{
    // The member backs the property; the base class is told as well. No OnOptionChanged here, so
    // this switch alone starts no save or rebuild.
    m_bMipMapForNativeVersion = on;
    CFrame::SetMipMapForNativeVersion(on);
}

bool CStandAloneFrame::LoadOrBuild(
    const char* folder, const char* name, CFrameFilter* filters, uint32_t unused, uint32_t modeFlags)
{
    // Works on a local copy, so the edits below leave the caller's filters and the shared default
    // chain as they were.
    CFrameFilter chain(CFrameFilter::kHead);
    (filters ? filters : GetDefaultFrameFilters())->CopyInto(chain);
    // The depth change and run-length steps come from the options alone.
    chain.RemoveFilterById(CFrameFilter::kRunLength);
    chain.RemoveFilterById(CFrameFilter::kChangeBitDepth);
    SetFilter(chain, CFrameFilter::kRemoveBlackBlending, HasOption(kBlendedWithBlack));
    // Black bias takes the place of black removal. With both options on, the line above adds the
    // removal filter and this block takes it out again, so the order of the two steps matters.
    if (HasOption(kLoadBlackBiased)) {
        chain.RemoveFilterById(CFrameFilter::kRemoveBlackBlending);
        chain.AddFilterById(CFrameFilter::kBlackBias);
    }
    if (HasOption(kChangeBitDepth))
        chain.AddFilterById(
            HasOption(kDoDither) ? CFrameFilter::kChangeBitDepthDithered : CFrameFilter::kChangeBitDepth);
    if (HasOption(kRunLengthEncode))
        chain.AddFilterById(CFrameFilter::kRunLength);

    // Literals only applies when both run-length options are on; RLE All Copy alone changes
    // nothing. The object must live until the return, as the base class builds while the switches
    // are set.
    CBuildSwitchesScope switches(
        HasOption(kLossLess), m_JpegQuality, HasOption(kRunLengthEncode) && HasOption(kRleAllCopy));
    SetFilter(chain, CFrameFilter::kCenterHotSpot, HasOption(kCenterHotSpot));
    SetFilter(chain, CFrameFilter::kCropColor0, HasOption(kCropColor0));

    // While this is up OnOptionChanged returns at once, so a setter called during the build cannot
    // start another one.
    CFlagScope building(m_bBuilding);
    return CFrame::LoadOrBuild(folder, name, &chain, unused, modeFlags);
}

void CStandAloneFrame::SetOption(uint32_t bit, bool on)
{
    // The mask result is reduced to a bool before comparing: for a bit of value 4 the result is 4,
    // which would never equal true, since true compares as 1.
    if (((m_Options & bit) != 0) == on)
        return;
    m_Options = on ? m_Options | bit : m_Options & ~bit;
    OnOptionChanged();
}

void CStandAloneFrame::SetLoadBlackBiased(bool on)
{
    if (HasOption(kLoadBlackBiased) == on)
        return;
    m_Options = on ? m_Options | kLoadBlackBiased : m_Options & ~kLoadBlackBiased;
    // Turning the option off selects Transparent Mask whatever type was set before it was turned
    // on. Bit and type are both in place before OnOptionChanged saves them.
    m_BlitType = BlitTypeIndexOf(on ? kBlackBiasBlitName : kTransparentBlitName);
    OnOptionChanged();
}

void CStandAloneFrame::SetBlitType(uint32_t index)
{
    if (index == m_BlitType)
        return;
    m_BlitType = index;
    // The class decides, not the name, so a type derived from CBlitBlackBias counts too. An index
    // outside the list gives null, and the bit is then cleared.
    const bool blackBias = dynamic_cast<CBlitBlackBias*>(GetBlitType()) != nullptr;
    m_Options = blackBias ? m_Options | kLoadBlackBiased : m_Options & ~kLoadBlackBiased;
    OnOptionChanged();
}

void CStandAloneFrame::SetJpegQuality(uint32_t quality)
{
    if (quality == m_JpegQuality)
        return;
    m_JpegQuality = quality;
    OnOptionChanged();
}

CBlitType* CStandAloneFrame::GetBlitType() const
{
    const CBlitTypeList& list = CBlitTypeList::GetInstance();
    // Valid indexes end at count - 1: with 5 types, index 4 is the last and 5 gives null.
    return m_BlitType < list.GetCount() ? list.GetValueAt(m_BlitType) : nullptr;
}

void CStandAloneFrame::OnOptionChanged()
{
    // One flag for all frames: a change made to any frame while another is being saved and rebuilt
    // here does not start a second round.
    static bool s_bInside = false;
    if (s_bInside || m_bBuilding || !IsGameEditorOpen())
        return;
    CFlagScope inside(s_bInside);

    // Moving by nothing drops the derived caches (texture, mips, transformed
    // copies) and keeps the palette.
    MoveOffset(0, 0);
    CJString fileName;
    // A frame without a file has nothing to save or rebuild; its derived caches are already
    // dropped by now.
    if (!GetObjectFileNameFromHooks(this, &fileName) || fileName.IsEmpty())
        return;
    SaveObjectToItsFile(this);

    CJString folder;
    CJString file;
    SplitPath(fileName, &folder, &file);
    ReplaceFileExtension(file, "");
    // A cache of the older 16-bit form would otherwise outlive the change.
    CJString oldCache;
    // Folder Art and file Tree give the cache folder followed by /Art/-Tree.frm16.
    oldCache.Format("%s/%s/-%s.frm16", GetCacheFolderName(), folder.GetCString(), file.GetCString());
    if (IsSafeWriteName(oldCache.GetCString()))
        DeleteFileByName(oldCache.GetCString(), 0);
    // Comes before the load, because the cache on disk was made with the old options.
    MarkCacheStale();
    // Null filters select the default chain, so filters a caller passed to an earlier load are not
    // used again.
    LoadOrBuild(folder.GetCString(), file.GetCString(), nullptr, 1, 0);
}

void CStandAloneFrame::SetLoadBlackBiasedThunk(void* object, uint32_t word)
{
    // Any non-zero word means on. The cast from void makes no check or adjustment, so object must
    // be the address of the CStandAloneFrame itself; the same holds for the thunks below.
    static_cast<CStandAloneFrame*>(object)->SetLoadBlackBiased(word != 0);
}

void CStandAloneFrame::SetBlitTypeThunk(void* object, uint32_t index)
{
    static_cast<CStandAloneFrame*>(object)->SetBlitType(index);
}

void CStandAloneFrame::SetJpegQualityThunk(void* object, uint32_t quality)
{
    static_cast<CStandAloneFrame*>(object)->SetJpegQuality(quality);
}

void CStandAloneFrame::SetMipMapThunk(void* object, bool on)
{
    static_cast<CStandAloneFrame*>(object)->SetMipMapForNativeVersion(on);
}
