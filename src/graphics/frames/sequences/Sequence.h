// CSequence: an ordered list of frames with a playback rate, a blit mode, a
// hot-spot shift and the options its frames are built with. Sprites, frame
// overlays, the mouse cursor and the editors all draw sequences.
//
// A sequence is built from a folder of source images "<folder>/-<name>/"
// with its settings in "Properties.txt" beside them, and cached in one
// compiled file "Cache/<folder>/<name>.Sequence" (SequenceFiles.h). The
// sequence library owns the sequences and loads them on first use; it also
// registers the "Sequence of Coordinates" dynamic property on this class.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/math/Rect.h"
#include "objects/reflection/ReflectionMacros.h"

class CBlitType;
class CFile;
class CFrame;
class CFrameFilter;
class CFrameInterface;

// Most frames one sequence holds: a compiled file keeps every frame in one
// strip image, which is at most 65535 pixels wide.
constexpr uint32_t kMaxSequenceFrames = 65535;

class CSequence : public CObject {
    DECLARE_CLASS_INFO(CSequence)

public:
    // Build options, one bit each (the property names are the files' own).
    enum Flags : uint32_t {
        kCenterHotSpot = 1,       // "Image/Center Hot Spot"
        kBlendedWithBlack = 2,    // "Image/Blended With Black"
        kCropColor0 = 4,          // "Load/Crop Clor 0"
        kUse8BitAlpha = 8,        // "Load/Use 8 Bit Alpha"
        kRunLengthEncode = 16,    // "Load/Run Length Encode"
        kDoDither = 32,           // "Image/Do Dither"
        kLossLess = 64,           // "Image/Loss Less 2"
    };

    using ChangeCallback = void (*)(CSequence* sequence);

    CSequence();
    ~CSequence() override;

    // --- CObject ---------------------------------------------------------------------------
    void CreateCustomEditors(CObjectEditor* editor) override;
    // Takes the old "Load Black Bias" key: a non-zero value selects the
    // "Blend Black Bias" blit type.
    void ReadCustomProperties(const CJString& name, const CJString& value, CObjectStream& stream) override;
    // Binary object files: the bounds, then per frame a presence byte and
    // the frame record (SequenceCompiledFile.cpp).
    void WriteCustomBinary(CObjectStream& stream) override;
    bool ReadCustomBinary(CObjectStream& stream) override;
    // The property defaults, with rebuilding suppressed.
    void ResetToDefaults() override;
    uint32_t GetMemoryUsage() const override;

    // --- the sequence's own slots, in their fixed order -----------------------------------------
    // Rebuilds the frames from the source images and writes the compiled
    // file (SequenceFiles.cpp). False when the folder holds no image.
    virtual bool BuildFromImages(const char* folder, const char* name, CFrameFilter* chain);
    // The editor's "Save As AVI" command (SequenceAvi.cpp).
    virtual void SaveAsAVI();
    virtual bool ReservedQuery(int32_t, int32_t) { return false; }
    // Moves every frame's hot spot by (-dx, -dy).
    virtual void OffsetFrames(int32_t dx, int32_t dy);
    // Null at or past the count; a frame handed out carries the sequence's
    // mipmap flag.
    virtual CFrame* GetFrame(uint32_t index);
    virtual CFrame* GetFrameAt(uint32_t index) { return GetFrame(index); }
    // The frame the shared 24-bit millisecond tick selects, so all sequences
    // of one rate animate in step. Null without frames.
    virtual CFrame* GetCurrentFrame();
    virtual void DrawCurrentFrame(CFrameInterface* target, int32_t x, int32_t y);
    virtual void DrawFrameAtPosition(CFrameInterface* target, float position, int32_t x, int32_t y);
    virtual void DrawFrame(CFrameInterface* target, int32_t index, int32_t x, int32_t y);
    // position 0..1 over the whole sequence; anything past the end, and any
    // negative index, gives the last frame.
    virtual CFrame* GetFrameAtPosition(float position);
    virtual uint32_t GetFrameCount() const { return m_FrameCount; }
    virtual float GetFramesPerSecond() const { return m_FramesPerSecond; }
    virtual void ReservedNoOperation1() { }
    // 0 for the first frame and for a frame that is not in the sequence.
    virtual uint32_t IndexOfFrame(const CFrame* frame) const;
    virtual float ReservedFloatQuery1() const { return 0.0f; }
    virtual float ReservedFloatQuery2() const { return 0.0f; }
    virtual void GetBounds(CRect& out) const { out = m_Bounds; }
    // The union of the non-null frames' rectangles; with none, the start
    // values (99999, 999999, -999999, -999999).
    virtual void RecalculateBounds();
    virtual void ReservedNoOperation2() { }
    // The x and y offsets applied to every frame, then the bounds.
    virtual void ApplyOffsets();
    // Reads the compiled file; false when it is missing or damaged, so the
    // caller can rebuild (SequenceCompiledFile.cpp).
    virtual bool LoadFromFile(const char* folder, const char* name);
    virtual bool SaveToFile(const char* folder, const char* name, uint32_t quality, bool lossLess, bool wasRLE);
    virtual ChangeCallback GetChangeCallback() const { return &CSequence::OnPropertyChanged; }

    // CObject's file forms stay reachable beside the compiled-file ones.
    using CObject::LoadFromFile;
    using CObject::SaveToFile;

    // --- files (SequenceFiles.cpp, SequenceCompiledFile.cpp) ------------------------------------
    // The compiled file when it is current (or lies in a mounted archive),
    // else a rebuild from the images.
    bool LoadOrBuild(const char* folder, const char* name, CFrameFilter* chain);
    // The given chain (the default one when null) adjusted to the flags and
    // the blit type.
    CFrameFilter* BuildFilterChain(CFrameFilter* chain);
    // Reads "Properties.txt", or writes one with the defaults; a missing
    // file that cannot be written is fatal.
    void ReadOrCreateProperties(const char* folder, const char* name);
    // The compressed text block of the sequence and its frame table, then
    // the strip image. False when something could not be written.
    bool WriteSequenceFile(CFile& file, uint32_t quality, bool lossLess, bool wasRLE);
    // False, with no frames, for a file that does not parse or whose table
    // does not fit its strip.
    bool ReadSequenceFile(CFile& file);
    // The same; failure says what is wrong with a damaged file, including a
    // strip that does not read (the read then succeeds with empty frames).
    bool ReadSequenceFile(CFile& file, const char*& failure);
    // LoadFromFile that also says in damage (noted as a data-file fault,
    // DataFileFault.h) what is wrong with a compiled file that is there but
    // does not read whole; damage stays empty for a missing file.
    bool ReadCompiledFile(const char* folder, const char* name, CJString& damage);

    // --- frames --------------------------------------------------------------------------------
    // The blit type at the index; null for an index outside the list.
    CBlitType* GetBlitType() const;
    // Appends a frame (null allowed) and recomputes the bounds.
    void AddFrame(CFrame* frame);
    // The union of the rectangles of every frame GetFrame hands out (the
    // non-null ones below the count), read without handing them out and as
    // the frames are now, unlike the stored bounds. False when there is none.
    bool GetFrameUnion(CRect& out) const;
    void DeleteAllFrames();

    // --- setters of the properties (each returns its value) ---------------------------------------
    // A change stores the value and calls the change callback; the same
    // value does nothing.
    uint32_t SetBlitTypeIndex(uint32_t index);
    bool SetCenterHotSpot(bool on) { return SetFlag(kCenterHotSpot, on); }
    bool SetBlendedWithBlack(bool on) { return SetFlag(kBlendedWithBlack, on); }
    bool SetCropColor0(bool on) { return SetFlag(kCropColor0, on); }
    bool SetUse8BitAlpha(bool on) { return SetFlag(kUse8BitAlpha, on); }
    bool SetRunLengthEncode(bool on) { return SetFlag(kRunLengthEncode, on); }
    bool SetDoDither(bool on) { return SetFlag(kDoDither, on); }
    bool SetLossLess(bool on) { return SetFlag(kLossLess, on); }
    uint32_t SetJpegQuality(uint32_t quality);
    // Only damaged text claims more entries than frames: the count is held
    // to kMaxSequenceFrames, or to the frames there are when the sequence
    // holds more (the limit FitFramesToCount also keeps). Calls no change
    // callback.
    uint32_t SetFrameCount(uint32_t count);
    // Undo the old shift, apply the new one and recompute the bounds; never
    // a rebuild.
    int32_t SetXOffset(int32_t offset);
    int32_t SetYOffset(int32_t offset);

    // After a setter changed a value: saves the properties to the
    // sequence's own file and rebuilds it from its source folder, unless
    // rebuilding is suppressed or already running.
    static void OnPropertyChanged(CSequence* sequence);

    // --- plain values --------------------------------------------------------------------------
    uint32_t GetFlags() const { return m_Flags; }
    bool HasFlag(uint32_t flag) const { return (m_Flags & flag) != 0; }
    int32_t GetBlitTypeIndex() const { return m_BlitTypeIndex; }
    int32_t GetXOffset() const { return m_XOffset; }
    int32_t GetYOffset() const { return m_YOffset; }
    uint32_t GetJpegQuality() const { return m_JpegQuality; }
    bool GetMipMapForNativeVersion() const { return m_MipMapForNativeVersion != 0; }

private:
    bool SetFlag(uint32_t flag, bool on);
    // The frames array made exactly m_FrameCount entries long, so the count
    // the properties hold and the array always agree before a change.
    void FitFramesToCount();
    void DrawWithBlitType(CFrameInterface* target, CFrame* frame, int32_t x, int32_t y);

    // Owned; entries may be null. m_FrameCount is the count the properties
    // see; lookups never pass the array's own size.
    std::vector<std::unique_ptr<CFrame>> m_Frames;
    CRect m_Bounds;
    uint32_t m_Flags = kCenterHotSpot;
    int32_t m_BlitTypeIndex = -1;
    float m_FramesPerSecond = 0.0f;
    uint32_t m_FrameCount = 0;
    int32_t m_XOffset = 0;
    int32_t m_YOffset = 0;
    uint32_t m_JpegQuality = 0;
    uint8_t m_MipMapForNativeVersion = 1;
};

// --- process-wide rebuild switches ------------------------------------------------------------------
// Set while a sequence is read, reset or loaded by the library, so the
// setters the reads call do not rebuild.
bool& SequenceRebuildSuppressed();
// Set while a rebuild runs.
bool& SequenceRebuildInProgress();

// Sets a switch for its lifetime and restores the old value.
class CSequenceSwitchScope {
public:
    CSequenceSwitchScope(bool& flag, bool value = true)
        : m_Flag(flag)
        , m_Old(flag)
    {
        m_Flag = value;
    }
    ~CSequenceSwitchScope() { m_Flag = m_Old; }
    CSequenceSwitchScope(const CSequenceSwitchScope&) = delete;
    CSequenceSwitchScope& operator=(const CSequenceSwitchScope&) = delete;

private:
    bool& m_Flag;
    bool m_Old;
};

// The sequence's panels in the object editor (the preview and the "File"
// menu with "Save As AVI") belong to the editors, which install this hook at
// start-up; without it a sequence adds nothing to its editor.
using SequenceEditorsHook = void (*)(CSequence& sequence, CObjectEditor* editor);
void SetSequenceEditorsHook(SequenceEditorsHook hook);

// Told by every sequence as it is destroyed: the toolkit's mouse state,
// which holds its cursor by pointer, installs it and drops a cursor that
// goes (a library emptied, an asset deleted in the editor).
using SequenceGoneHook = void (*)(const CSequence* sequence);
void SetSequenceGoneHook(SequenceGoneHook hook);
