/*
 * Holds an animation's frames together with the offset, blit type and image settings they share,
 * and draws one of them chosen by index, by clock or by a fraction of the whole. The property
 * table binds names in text to fields, and thunks lead from it to the setters. Offset setters move
 * the loaded frames in place, while flag, blit type and quality setters run the change callback.
 * OnPropertyChanged saves the sequence and rebuilds its frames from the source folder, unless one
 * of two global switches is on. The frame count is stored apart from the frame array and the two
 * can differ, so lookups check both.
 */
#include "graphics/frames/sequences/Sequence.h"

#include <algorithm>
#include <cmath>

#include "foundation/files/PathFunctions.h"
#include "foundation/text/String.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/frames/Frame.h"
#include "objects/properties/BitProperty.h"
#include "objects/properties/BoolProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ObjectHooks.h"
#include "platform/Clock.h"

namespace {

CSequence& AsSequence(void* object)
{
    // The untyped pointer is taken to be a CObject pointer, so the cast goes back through CObject;
    // a direct cast would skip any adjustment between base and derived class.
    return *static_cast<CSequence*>(static_cast<CObject*>(object));
}

// The setter is a template argument, so each flag gets a plain function that fits a property's
// callback slot. Any nonzero word means on.
template <bool (CSequence::*Setter)(bool)> void SetFlagThunk(void* object, uint32_t word)
{
    (AsSequence(object).*Setter)(word != 0);
}

void SetBlitTypeThunk(void* object, uint32_t index)
{
    AsSequence(object).SetBlitTypeIndex(index);
}

// Offsets come from Properties.txt and may be any number; the frames keep
// 16 bits of a move, so negating modulo 2^32 loses nothing and cannot
// overflow.
int32_t Negated(int32_t value)
{
    return int32_t(0u - uint32_t(value));
}

void SetXOffsetThunk(void* object, int32_t offset)
{
    AsSequence(object).SetXOffset(offset);
}

void SetYOffsetThunk(void* object, int32_t offset)
{
    AsSequence(object).SetYOffset(offset);
}

void SetFrameCountThunk(void* object, uint32_t count)
{
    AsSequence(object).SetFrameCount(count);
}

void SetJpegQualityThunk(void* object, uint32_t quality)
{
    AsSequence(object).SetJpegQuality(quality);
}

// Both hooks stay null until they are installed, so each use tests them first.
SequenceEditorsHook g_editorsHook = nullptr;
SequenceGoneHook g_goneHook = nullptr;

// Bounds before the first frame: left and top above, right and bottom below
// anything a frame can hold.
constexpr int32_t kNoBoundsLeft = 99999;
constexpr int32_t kNoBoundsTop = 999999;
constexpr int32_t kNoBoundsRightBottom = -999999;

// The system tick wraps at 24 bits for animation, so every sequence of one
// rate shows the same frame at the same moment.
constexpr uint32_t kAnimationTickMask = 0xFFFFFF;

// Bounds grown to take in rect as well.
void GrowToCover(CRect& bounds, const CRect& rect)
{
    bounds.left = std::min(bounds.left, rect.left);
    bounds.top = std::min(bounds.top, rect.top);
    bounds.right = std::max(bounds.right, rect.right);
    bounds.bottom = std::max(bounds.bottom, rect.bottom);
}

} // namespace

DEFINE_CLASS_INFO(CSequence, CObject, 120)

BEGIN_CLASS_PROPERTIES(CSequence)
    // Never written as text: binary records carry it ahead of their frames.
    // A count that text, the editor or a copy gives goes through the setter.
    classInfo.AddProperty(new CUintProperty("", PROPERTY_FIELD(m_FrameCount), 0, 0, &SetFrameCountThunk, 0, 0));
    // No setter is needed: GetCurrentFrame reads the rate on each call, so a new one takes effect
    // without a rebuild.
    classInfo.AddProperty(new CFloatProperty(
        "Image/Frames Per Second", PROPERTY_FIELD(m_FramesPerSecond), 1, 15.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo.AddProperty(new CListProperty("Blit Type", PROPERTY_FIELD(m_BlitTypeIndex), &CBlitTypeList::GetInstance(),
        1, "Transparent Mask", &SetBlitTypeThunk));
    // These setters shift the frames already loaded and do not run the change callback.
    classInfo.AddProperty(new CIntProperty("Image/X Offset", PROPERTY_FIELD(m_XOffset), 1, 0, &SetXOffsetThunk, 0, 0));
    classInfo.AddProperty(new CIntProperty("Image/Y Offset", PROPERTY_FIELD(m_YOffset), 1, 0, &SetYOffsetThunk, 0, 0));
    // The flag properties share the m_Flags word, each with its own mask and its own setter.
    classInfo.AddProperty(new CBitProperty("Image/Center Hot Spot", PROPERTY_FIELD(m_Flags), kCenterHotSpot, 1, 1,
        &SetFlagThunk<&CSequence::SetCenterHotSpot>));
    classInfo.AddProperty(new CBitProperty("Image/Blended With Black", PROPERTY_FIELD(m_Flags), kBlendedWithBlack, 1,
        1, &SetFlagThunk<&CSequence::SetBlendedWithBlack>));
    classInfo.AddProperty(new CBitProperty("Load/Crop Clor 0", PROPERTY_FIELD(m_Flags), kCropColor0, 1, 1,
        &SetFlagThunk<&CSequence::SetCropColor0>));
    classInfo.AddProperty(new CBitProperty("Load/Use 8 Bit Alpha", PROPERTY_FIELD(m_Flags), kUse8BitAlpha, 1, 0,
        &SetFlagThunk<&CSequence::SetUse8BitAlpha>));
    classInfo.AddProperty(new CBitProperty("Load/Run Length Encode", PROPERTY_FIELD(m_Flags), kRunLengthEncode, 1, 1,
        &SetFlagThunk<&CSequence::SetRunLengthEncode>));
    classInfo.AddProperty(new CBitProperty(
        "Image/Do Dither", PROPERTY_FIELD(m_Flags), kDoDither, 1, 1, &SetFlagThunk<&CSequence::SetDoDither>));
    CProperty* lossLess = classInfo.AddProperty(new CBitProperty(
        "Image/Loss Less 2", PROPERTY_FIELD(m_Flags), kLossLess, 1, 0, &SetFlagThunk<&CSequence::SetLossLess>));
    lossLess->SetHelpText("This controls if the image is saved with lossy or loss less   compression.  Lossy "
                          "compression makes a lower quality image   and a smaller file size, Loss Less is perfect "
                          "quality but a   larger file size.");
    CProperty* quality = classInfo.AddProperty(new CUintProperty(
        "Image/JPEG Quality 2", PROPERTY_FIELD(m_JpegQuality), 1, 80, &SetJpegQualityThunk, 0, 100));
    quality->SetHelpText("This controls the quality of the lossy compression.  A higher number makes a higher "
                         "quality image with a larger file size.  A lower number will make a lower quality image "
                         "with a smaller file size.");
    // Has no setter either, because GetFrame passes the current value to each frame it hands out.
    classInfo.AddProperty(
        new CBoolProperty("Image/Mipmap For Native Version", PROPERTY_FIELD(m_MipMapForNativeVersion), 1, 1, nullptr));

    // Names older files carry that mean nothing any more.
    for (const char* name : {"Loss Less", "JPEG Quality", "Quality", "Quality2", "Dither", "Fixed Width"})
        classInfo.AddIgnoredPropertyName(name);
END_CLASS_PROPERTIES()

bool& SequenceRebuildSuppressed()
{
    // One switch for the whole program: while it is on, OnPropertyChanged ignores every sequence,
    // not just the one being reset.
    static bool suppressed = false;
    return suppressed;
}

bool& SequenceRebuildInProgress()
{
    // Shared by all sequences as well, so a change made to any of them during a rebuild starts no
    // second one.
    static bool inProgress = false;
    return inProgress;
}

void SetSequenceEditorsHook(SequenceEditorsHook hook)
{
    g_editorsHook = hook;
}

void SetSequenceGoneHook(SequenceGoneHook hook)
{
    g_goneHook = hook;
}

CSequence::CSequence() = default;

CSequence::~CSequence()
{
    // Runs before the members are destroyed, so the frames still exist during the call. The hook
    // must not keep the pointer afterwards.
    if (g_goneHook)
        g_goneHook(this);
}

// --- CObject -------------------------------------------------------------------------------------

void CSequence::CreateCustomEditors(CObjectEditor* editor)
{
    CObject::CreateCustomEditors(editor);
    if (g_editorsHook)
        g_editorsHook(*this, editor);
}

void CSequence::ReadCustomProperties(const CJString& name, const CJString& value, CObjectStream& stream)
{
    // An on/off property that now stands for a blit type. A nonzero value selects "Blend Black
    // Bias"; zero, or a list without that type, leaves the current choice alone.
    if (name.CompareNoCaseChars("Load Black Bias") != 0) {
        CObject::ReadCustomProperties(name, value, stream);
        return;
    }
    if (value.ToInt() == 0)
        return;
    const int32_t index = CBlitTypeList::GetInstance().Find("Blend Black Bias", -1);
    // Written straight to the field, not through SetBlitTypeIndex, so reading a file does not run
    // the change callback.
    if (index >= 0)
        m_BlitTypeIndex = index;
}

void CSequence::ResetToDefaults()
{
    // Setters called with default values may run the change callback. While this scope lasts,
    // OnPropertyChanged returns at once, so a reset neither saves nor rebuilds.
    CSequenceSwitchScope suppressed(SequenceRebuildSuppressed());
    CObject::ResetToDefaults();
}

uint32_t CSequence::GetMemoryUsage() const
{
    // Summed in 64 bits and capped at the end, so that a huge total reads as the 32-bit maximum
    // instead of wrapping to a small number.
    uint64_t usage = uint64_t(CObject::GetMemoryUsage()) + m_Frames.size() * sizeof(CFrame*);
    for (const auto& frame : m_Frames) {
        if (frame)
            usage += frame->GetMemoryUsage();
    }
    return uint32_t(std::min<uint64_t>(usage, UINT32_MAX));
}

// --- frames --------------------------------------------------------------------------------------

void CSequence::FitFramesToCount()
{
    // Only damaged text claims more entries than frames; it is not given
    // an array of billions of empty entries.
    const size_t largest = std::max<size_t>(m_Frames.size(), kMaxSequenceFrames);
    // Makes array and count agree. A count of 5 over 3 frames adds two null entries, which is why
    // loops over the frames test for null; a smaller count destroys the frames beyond it.
    m_Frames.resize(std::min<size_t>(m_FrameCount, largest));
    m_FrameCount = uint32_t(m_Frames.size());
}

uint32_t CSequence::SetFrameCount(uint32_t count)
{
    // Every writer of the sequence walks the whole count, one entry at a
    // time: a claim of billions would take hours to write.
    const size_t largest = std::max<size_t>(m_Frames.size(), kMaxSequenceFrames);
    // Only the number changes here; the array follows at the next FitFramesToCount. Callers get
    // back the capped value, which may be lower than what they asked for.
    m_FrameCount = uint32_t(std::min<size_t>(count, largest));
    return m_FrameCount;
}

void CSequence::AddFrame(CFrame* frame)
{
    // Fitting first puts the new frame at index m_FrameCount. With a count of 2 over 4 entries,
    // the last two are dropped and the frame becomes number 2, not number 4.
    FitFramesToCount();
    // The array's smart pointer takes ownership, so the caller must not delete the frame.
    m_Frames.emplace_back(frame);
    m_FrameCount = uint32_t(m_Frames.size());
    RecalculateBounds();
}

void CSequence::DeleteAllFrames()
{
    // Destroys the frames, so pointers obtained from GetFrame are dead after this. The bounds keep
    // their old value until they are next recalculated.
    m_Frames.clear();
    m_FrameCount = 0;
}

void CSequence::OffsetFrames(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (const auto& frame : m_Frames) {
        // Frames move against the sign of the offset: (5, -3) becomes MoveOffset(-5, 3). Undoing
        // an offset therefore means calling this method with both values negated.
        if (frame)
            frame->MoveOffset(Negated(dx), Negated(dy));
    }
}

CFrame* CSequence::GetFrame(uint32_t index)
{
    // Asked for every sprite of every collision pass: each member read once.
    const auto& frames = m_Frames;
    // Both limits matter, since SetFrameCount can leave the count above the array's size. Callers
    // must expect null, for an entry within range may be empty too.
    if (index >= m_FrameCount || index >= frames.size())
        return nullptr;
    CFrame* frame = frames[index].get();
    if (frame)
        frame->SetMipMapForNativeVersion(m_MipMapForNativeVersion != 0);
    return frame;
}

CFrame* CSequence::GetCurrentFrame()
{
    if (m_FrameCount == 0)
        return nullptr;
    // A masked tick fits the 24 bits of precision a float has, so the conversion below is exact.
    // The count starts again after about 4.7 hours.
    const uint32_t tick = platform::GetTickCount32() & kAnimationTickMask;
    // Rounded to the nearest frame; a rate that is not a finite number
    // shows the first frame.
    double position = std::nearbyint(double(float(tick) * m_FramesPerSecond) / 1000.0);
    if (!std::isfinite(position))
        position = 0.0;
    // At 15 frames per second, tick 1000 gives position 15, and with 4 frames that is index 3.
    double index = std::fmod(position, double(m_FrameCount));
    // A negative rate leaves a negative remainder: -1 of 4 frames becomes 3, so the animation runs
    // backwards.
    if (index < 0.0)
        index += double(m_FrameCount);
    return GetFrame(uint32_t(index));
}

CFrame* CSequence::GetFrameAtPosition(float position)
{
    // With 10 frames, position 0.35 gives 3.5 and so frame 3; position 1.0 gives 10, which is
    // lowered to the last frame, 9. With no frames the index wraps to the largest value and
    // GetFrame returns null.
    const float scaled = float(m_FrameCount) * position;
    // Truncated toward zero; negative indices and anything past the end
    // compare (unsigned) at or past the count and give the last frame.
    uint32_t index = m_FrameCount - 1;
    // Converting a float outside the int32 range is undefined in C++. A NaN fails both comparisons
    // and keeps the last frame.
    if (scaled > -2147483648.0f && scaled < 2147483648.0f)
        index = uint32_t(int32_t(scaled));
    if (index >= m_FrameCount)
        index = m_FrameCount - 1;
    return GetFrame(index);
}

uint32_t CSequence::IndexOfFrame(const CFrame* frame) const
{
    const uint32_t count = std::min<uint32_t>(m_FrameCount, uint32_t(m_Frames.size()));
    for (uint32_t i = 0; i < count; ++i) {
        if (m_Frames[i].get() == frame)
            return i;
    }
    // Zero is also the index of the first frame, so callers cannot tell from it that the frame was
    // not found.
    return 0;
}

void CSequence::RecalculateBounds()
{
    // The first frame replaces all four values. Without frames the rectangle stays inside out,
    // with left above right and top above bottom.
    m_Bounds.Set(kNoBoundsLeft, kNoBoundsTop, kNoBoundsRightBottom, kNoBoundsRightBottom);
    for (const auto& frame : m_Frames) {
        if (!frame)
            continue;
        CRect rect;
        frame->GetRect(rect);
        GrowToCover(m_Bounds, rect);
    }
}

bool CSequence::GetFrameUnion(CRect& out) const
{
    bool any = false;
    const size_t count = std::min<size_t>(m_FrameCount, m_Frames.size());
    for (size_t i = 0; i < count; ++i) {
        const CFrame* frame = m_Frames[i].get();
        if (!frame)
            continue;
        CRect rect;
        frame->GetRect(rect);
        // The first frame is copied rather than merged, so the caller need not set the rectangle
        // beforehand. When the result is false it has not been written at all.
        if (any)
            GrowToCover(out, rect);
        else
            out = rect;
        any = true;
    }
    return any;
}

void CSequence::ApplyOffsets()
{
    // Moves by the full offsets whatever was applied before, so it belongs after fresh frames are
    // loaded, once: a second call would shift them twice.
    OffsetFrames(m_XOffset, m_YOffset);
    RecalculateBounds();
}

CBlitType* CSequence::GetBlitType() const
{
    CBlitTypeList& list = CBlitTypeList::GetInstance();
    // The index can come from text or an editor and need not name an entry. Null then makes the
    // draw methods draw nothing.
    if (m_BlitTypeIndex < 0 || uint32_t(m_BlitTypeIndex) >= list.GetCount())
        return nullptr;
    return list.GetValueAt(uint32_t(m_BlitTypeIndex));
}

// --- drawing -------------------------------------------------------------------------------------

void CSequence::DrawWithBlitType(CFrameInterface* target, CFrame* frame, int32_t x, int32_t y)
{
    // The draw methods all end here, so a missing target, frame or blit type is handled in one
    // place by drawing nothing.
    CBlitType* type = GetBlitType();
    if (target && frame && type)
        target->BlitAt(frame, x, y, type);
}

void CSequence::DrawCurrentFrame(CFrameInterface* target, int32_t x, int32_t y)
{
    DrawWithBlitType(target, GetCurrentFrame(), x, y);
}

void CSequence::DrawFrameAtPosition(CFrameInterface* target, float position, int32_t x, int32_t y)
{
    DrawWithBlitType(target, GetFrameAtPosition(position), x, y);
}

void CSequence::DrawFrame(CFrameInterface* target, int32_t index, int32_t x, int32_t y)
{
    if (index >= 0)
        DrawWithBlitType(target, GetFrame(uint32_t(index)), x, y);
}

// --- setters -------------------------------------------------------------------------------------

bool CSequence::SetFlag(uint32_t flag, bool on)
{
    // An unchanged flag returns early, because the change callback can be costly:
    // OnPropertyChanged writes a file and rebuilds every frame.
    if (HasFlag(flag) == on)
        return on;
    m_Flags = on ? (m_Flags | flag) : (m_Flags & ~flag);
    GetChangeCallback()(this);
    return on;
}

uint32_t CSequence::SetBlitTypeIndex(uint32_t index)
{
    // The field is signed and the argument is not, so the two are compared as unsigned: a stored
    // -1 equals 0xFFFFFFFF.
    if (uint32_t(m_BlitTypeIndex) == index)
        return index;
    m_BlitTypeIndex = int32_t(index);
    GetChangeCallback()(this);
    return index;
}

uint32_t CSequence::SetJpegQuality(uint32_t quality)
{
    if (m_JpegQuality == quality)
        return quality;
    // Stored before the callback runs, so that the callback already sees the new quality.
    m_JpegQuality = quality;
    GetChangeCallback()(this);
    return quality;
}

int32_t CSequence::SetXOffset(int32_t offset)
{
    // Takes the old offsets back and then applies the new ones. Going from 5 to 8 moves the frames
    // by +5 and then by -8, a net -3. This holds only while the loaded frames carry exactly the
    // stored offsets.
    OffsetFrames(Negated(m_XOffset), Negated(m_YOffset));
    m_XOffset = offset;
    OffsetFrames(m_XOffset, m_YOffset);
    RecalculateBounds();
    return offset;
}

int32_t CSequence::SetYOffset(int32_t offset)
{
    // The old offset must be undone before the field is overwritten, since the field is the only
    // record of how far the frames were moved.
    OffsetFrames(Negated(m_XOffset), Negated(m_YOffset));
    m_YOffset = offset;
    OffsetFrames(m_XOffset, m_YOffset);
    RecalculateBounds();
    return offset;
}

void CSequence::OnPropertyChanged(CSequence* sequence)
{
    // The rebuild below may itself change properties; the in-progress switch stops those changes
    // from coming back in here without end.
    if (!sequence || SequenceRebuildSuppressed() || SequenceRebuildInProgress())
        return;
    CSequenceSwitchScope rebuilding(SequenceRebuildInProgress());
    // Saved before the rebuild, so that whatever the rebuild reads from the file has the new
    // values. A sequence without a file name stops after this and keeps its frames.
    SaveObjectToItsFile(sequence);

    // "<library folder>/-<name>/Properties.txt" names the source folder.
    CJString fileName;
    if (!GetObjectFileNameFromHooks(sequence, &fileName))
        return;
    CJString sourceFolder = fileName;
    CutToFolder(sourceFolder);
    if (sourceFolder.IsEmpty())
        return;
    // CutToFolder leaves the trailing separator, which has to go before the next cut can find the
    // parent. "Lib/-Ball/Properties.txt" becomes "Lib/-Ball/", then "Lib/-Ball", which yields the
    // library "Lib" and the name "-Ball".
    sourceFolder.SetLength(int32_t(sourceFolder.GetLength()) - 1);
    CJString libraryFolder = sourceFolder;
    CutToFolder(libraryFolder);
    CJString name(GetFileNamePart(sourceFolder.GetCString()));
    if (!libraryFolder.IsEmpty())
        libraryFolder.SetLength(int32_t(libraryFolder.GetLength()) - 1);
    // The dash belongs to the folder's name only, so "-Ball" is passed on as "Ball".
    if (name.GetLength() > 0 && name.GetAt(0) == '-') {
        CJString withoutDash;
        name.Mid(withoutDash, 1);
        name = withoutDash;
    }
    // The old frames go first, so that the rebuilt ones are not added behind them.
    sequence->DeleteAllFrames();
    sequence->LoadOrBuild(libraryFolder.GetCString(), name.GetCString(), nullptr);
}
