// Pictures for overlay layouts made in code, with no files: frames and
// sequences entered in the process-wide libraries under fixed names, which
// the layouts of the tests, the golden scene and the fuzz corpus refer to.
// Entry 0 of each library is a magenta placeholder, so a layout that reads
// entry 0 by mistake shows it. Free of the test framework, so the fuzz
// target can use it too.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "foundation/math/Color.h"
#include "foundation/text/String.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"

namespace pictures_test {

inline const CColor kPlaceholder { 255, 0, 255, 255 };

// A 32-bit frame whose pixels come from pixel(x, y), hot spot at (hotX, hotY).
inline CStandAloneFrame* MakeFrame(int32_t width, int32_t height, const std::function<CColor(int32_t, int32_t)>& pixel,
    int16_t hotX = 0, int16_t hotY = 0)
{
    auto* frame = new CStandAloneFrame();
    frame->Create(uint32_t(width), uint32_t(height), 32);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            frame->SetPixel(x, y, pixel(x, y));
    frame->SetOffset(int16_t(-hotX), int16_t(-hotY));
    return frame;
}

inline CStandAloneFrame* SolidFrame(int32_t width, int32_t height, const CColor& color)
{
    return MakeFrame(width, height, [color](int32_t, int32_t) { return color; });
}

inline void SetSequenceProperty(CSequence& sequence, const char* name, const char* text)
{
    if (CProperty* property = sequence.GetClassInfo()->FindProperty(name))
        sequence.SetPropertyFromText(*property, CJString(text), nullptr);
}

// A sequence drawn with "Transparent Mask" at 10 frames a second.
inline CSequence* MakeSequence(std::initializer_list<CFrame*> frames)
{
    auto* sequence = new CSequence();
    CSequenceSwitchScope noRebuild(SequenceRebuildSuppressed());
    sequence->ResetToDefaults();
    SetSequenceProperty(*sequence, "Blit Type", "Transparent Mask");
    SetSequenceProperty(*sequence, "Frames Per Second", "10");
    for (CFrame* frame : frames)
        sequence->AddFrame(frame);
    return sequence;
}

// Empties both libraries and enters their placeholders.
inline void ResetPictureLibraries()
{
    GetFrameList().RemoveAll();
    GetSequenceList().RemoveAll();
    GetFrameList().AddEntry(SolidFrame(4, 4, kPlaceholder), "Placeholder");
    GetSequenceList().AddEntry(MakeSequence({ SolidFrame(4, 4, kPlaceholder) }), "Placeholder");
}

// Library indexes of the layout set.
struct CPictureSet {
    uint32_t m_Badge = 0;        // frame 48 x 32: a lit disc with a soft edge, hot spot top left
    uint32_t m_Arrow = 0;        // frame 32 x 24: an arrow pointing right, transparent around it
    uint32_t m_Dart = 0;         // sequence of two 24 x 16 diamonds, hot spot in the middle
    uint32_t m_Across = 0;       // sequence: a 120 x 12 bar, green to yellow
    uint32_t m_AcrossFrame = 0;  // sequence: its 124 x 16 case, hot spot (2, 2)
    uint32_t m_Upright = 0;      // sequence: a 12 x 80 bar, blue to cyan upwards
    uint32_t m_UprightFrame = 0; // sequence: its 16 x 84 case, hot spot (2, 2)
};

// Resets the libraries and enters the layout set.
inline CPictureSet FillPictureLibraries()
{
    ResetPictureLibraries();
    CFrameList& frames = GetFrameList();
    CSequenceList& sequences = GetSequenceList();
    CPictureSet set;
    set.m_Badge = frames.AddEntry(MakeFrame(48, 32, [](int32_t x, int32_t y) {
        const double distance = std::hypot(x - 23.5, (y - 15.5) * 1.5);
        const int32_t alpha = std::clamp(int32_t((24.0 - distance) * 64.0), 0, 255);
        return CColor(uint32_t(120 + 2 * x), uint32_t(60 + 4 * y), 200, uint32_t(alpha));
    }), "Pictures/Badge");
    set.m_Arrow = frames.AddEntry(MakeFrame(32, 24, [](int32_t x, int32_t y) {
        const bool shaft = x < 18 && y >= 8 && y < 16;
        const bool head = x >= 18 && std::abs(y - 12) <= 31 - x;
        return shaft || head ? CColor(250, 250, 250, 255) : CColor(0, 0, 0, 0);
    }), "Pictures/Arrow");
    auto diamond = [](const CColor& color) {
        return MakeFrame(24, 16, [color](int32_t x, int32_t y) {
            return std::abs(x - 12) * 2 + std::abs(y - 8) * 3 <= 24 ? color : CColor(0, 0, 0, 0);
        }, 12, 8);
    };
    set.m_Dart = sequences.AddEntry(
        MakeSequence({ diamond(CColor(255, 140, 40, 255)), diamond(CColor(255, 200, 60, 255)) }), "Ships/Dart");
    set.m_Across = sequences.AddEntry(MakeSequence({ MakeFrame(120, 12, [](int32_t x, int32_t) {
        return CColor(uint32_t(40 + 2 * x), 220, 40, 255);
    }) }), "Bars/Across");
    auto caseFrame = [](int32_t width, int32_t height) {
        return MakeFrame(width, height, [width, height](int32_t x, int32_t y) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            return edge ? CColor(200, 200, 210, 255) : CColor(30, 30, 40, 255);
        }, 2, 2);
    };
    set.m_AcrossFrame = sequences.AddEntry(MakeSequence({ caseFrame(124, 16) }), "Bars/AcrossCase");
    set.m_Upright = sequences.AddEntry(MakeSequence({ MakeFrame(12, 80, [](int32_t, int32_t y) {
        return CColor(40, uint32_t(250 - 2 * y), 240, 255);
    }) }), "Bars/Upright");
    set.m_UprightFrame = sequences.AddEntry(MakeSequence({ caseFrame(16, 84) }), "Bars/UprightCase");
    return set;
}

} // namespace pictures_test
