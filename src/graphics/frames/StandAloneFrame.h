// CStandAloneFrame: the frame class of the frame library. It carries its own
// load options as reflected properties, kept in the frame's property file
// beside its source image: which filters run when it is built (run-length
// encoding, cropping, depth change with or without dithering, black-bias
// loading, hot-spot centring), whether its cache may take the lossy JPEG form
// and at what quality, and the blit mode that draws it. While the game
// editor is open a changed option saves the property file and rebuilds the
// frame at once; otherwise it is only stored.
#pragma once

#include <cstdint>

#include "graphics/frames/Frame.h"

class CBlitType;
class CGenericTypedCObjectPointer;

class CStandAloneFrame : public CFrame {
    DECLARE_CLASS_INFO(CStandAloneFrame)

public:
    // The bits of the options word; the property file names them.
    enum Option : uint32_t {
        kLossLess = 0x1,
        kRunLengthEncode = 0x2,
        kChangeBitDepth = 0x4,
        kCropColor0 = 0x8,
        kDoDither = 0x10,
        kRleAllCopy = 0x20,
        kCenterHotSpot = 0x40,
        kLoadBlackBiased = 0x80,
        kBlendedWithBlack = 0x100,
    };
    static constexpr uint32_t kDefaultOptions
        = kRunLengthEncode | kChangeBitDepth | kCropColor0 | kDoDither | kBlendedWithBlack;
    static constexpr uint32_t kDefaultJpegQuality = 80;

    CStandAloneFrame() = default;
    ~CStandAloneFrame() override;

    // --- CObject -----------------------------------------------------------------------------
    // A black-biased frame always draws through "Blend Black Bias".
    void AfterRead(CGenericTypedCObjectPointer* replacementHolder) override;
    // Asks the editors' hook for the frame's preview panel.
    void CreateCustomEditors(CObjectEditor* editor) override;

    // --- CFrameInterface ------------------------------------------------------------------------
    // The flag is this class's own reflected byte: the base keeps its copy
    // private, and every reader goes through these two slots.
    bool GetMipMapForNativeVersion() const override { return m_bMipMapForNativeVersion; }
    void SetMipMapForNativeVersion(bool on) override;

    // --- CFrame -------------------------------------------------------------------------------
    // Builds or loads with the chain edited by the options, and with the
    // process-wide cache switches set from them for this call only.
    bool LoadOrBuild(const char* folder, const char* name, CFrameFilter* filters, uint32_t unused,
        uint32_t modeFlags) override;

    // --- options (an unchanged value does nothing) -----------------------------------------
    void SetLossLess(bool on) { SetOption(kLossLess, on); }
    void SetRunLengthEncode(bool on) { SetOption(kRunLengthEncode, on); }
    void SetCropColor0(bool on) { SetOption(kCropColor0, on); }
    void SetDoDither(bool on) { SetOption(kDoDither, on); }
    void SetRleAllCopy(bool on) { SetOption(kRleAllCopy, on); }
    void SetCenterHotSpot(bool on) { SetOption(kCenterHotSpot, on); }
    void SetBlendedWithBlack(bool on) { SetOption(kBlendedWithBlack, on); }
    // Also chooses the blit mode: "Blend Black Bias" on, "Transparent Mask" off.
    void SetLoadBlackBiased(bool on);
    // An index into the blit-type list; choosing a black-bias mode switches
    // "Load Black Biased" on, any other mode switches it off.
    void SetBlitType(uint32_t index);
    void SetJpegQuality(uint32_t quality);

    uint32_t GetOptions() const { return m_Options; }
    bool HasOption(Option option) const { return (m_Options & option) != 0; }
    uint32_t GetJpegQuality() const { return m_JpegQuality; }
    uint32_t GetBlitTypeIndex() const { return m_BlitType; }
    // The mode at the stored index of the blit-type list; null for an index
    // the list does not hold.
    CBlitType* GetBlitType() const;

private:
    void SetOption(uint32_t bit, bool on);
    // Saves the property file and rebuilds, only while the game editor is
    // open and the frame is not being built already.
    void OnOptionChanged();

    // The property setters: each receives the object it sets.
    template <uint32_t Bit> static void SetOptionThunk(void* object, uint32_t word)
    {
        static_cast<CStandAloneFrame*>(object)->SetOption(Bit, word != 0);
    }
    static void SetLoadBlackBiasedThunk(void* object, uint32_t word);
    static void SetBlitTypeThunk(void* object, uint32_t index);
    static void SetJpegQualityThunk(void* object, uint32_t quality);
    static void SetMipMapThunk(void* object, bool on);

    uint32_t m_Options = kDefaultOptions;
    uint32_t m_JpegQuality = kDefaultJpegQuality;
    uint32_t m_BlitType = 0;
    bool m_bMipMapForNativeVersion = true;
    // Set while LoadOrBuild runs: a reader that switches an option (the PNG
    // reader clears "Blended With Black") must not start a second build of
    // the frame from inside the first.
    bool m_bBuilding = false;
};

// Whether the game's editor window is open. The editors sit above the
// frames, so they install the query when they start; until then the editor
// counts as closed. Returns the query it replaces.
using GameEditorOpenQuery = bool (*)();
GameEditorOpenQuery SetGameEditorOpenQuery(GameEditorOpenQuery query);
bool IsGameEditorOpen();

// The frame's preview panel in the object editor belongs to the editors,
// which install this factory at start-up; without it a frame adds nothing.
// Returns the factory it replaces.
using FrameEditorFactory = void (*)(CStandAloneFrame* frame, CObjectEditor* editor);
FrameEditorFactory SetFrameEditorFactory(FrameEditorFactory factory);
