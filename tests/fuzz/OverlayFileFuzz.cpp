// Overlay option files (".FOO") are screen layouts that come with the data
// and from the editors, so any bytes may reach the reader and then the
// overlays' drawing. The input is read as an object file (the text form the
// library loads) and as the binary record of a layout; whatever reads as a
// layout is drawn onto a small 32-bit frame with editing off and on, with
// and without a pointer and a substitution list. The libraries hold a few
// pictures made in code, so the overlays' indexes lead to real drawing. A
// prescribed fatal report (an unknown class, a name missing from a library)
// is caught as a clean failure; a crash, hang or sanitizer report is not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ObjectFuzzSupport.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/pictures/PictureLibraries.h"
#include "overlays/text/TextSubstitution.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

CMemFileBuf* CopyOf(const uint8_t* data, size_t size)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(copy, data, size);
    return new CMemFileBuf(copy, static_cast<uint32_t>(size), true);
}

void DrawEveryWay(CFrameOverlayOptions& layout)
{
    CStandAloneFrame target;
    target.Create(64, 48, 32);
    CTextSubstitutionList substitutions;
    substitutions.Add("%s[Value]", "3");
    substitutions.Add("%s[MaxValue]", "10");
    substitutions.Add("%s[Health]", "30");
    substitutions.Add("%s[MaxHealth]", "120");
    substitutions.Add("%s[Over]", "500");
    const CPoint pointer { 20, 12 };
    for (const bool editing : { false, true })
        for (const CPoint* at : { static_cast<const CPoint*>(nullptr), &pointer })
            for (CTextSubstitutionList* list : { static_cast<CTextSubstitutionList*>(nullptr), &substitutions })
                layout.DrawOnFrame(&target, list, editing, at);
}

void ReadAsObjectFile(const uint8_t* data, size_t size)
{
    try {
        platform::RecoverableFatalScope scope;
        std::unique_ptr<CObject> object(LoadObjectFromBuffer(CopyOf(data, size), 0));
        if (object && object->IsKindOf(CFrameOverlayOptions::SGetClassInfo()))
            DrawEveryWay(*static_cast<CFrameOverlayOptions*>(object.get()));
    } catch (const platform::RecoverableFatal&) {
    }
}

void ReadAsBinaryRecord(const uint8_t* data, size_t size)
{
    try {
        platform::RecoverableFatalScope scope;
        CFrameOverlayOptions layout;
        layout.ResetToDefaults();
        CObjectStream stream;
        stream.AttachBuffer(CopyOf(data, size), kFileRead, true);
        if (layout.ReadBinary(stream))
            DrawEveryWay(layout);
    } catch (const platform::RecoverableFatal&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_bReady = [] {
        platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
        SetFrameBitDepth(32);
        pictures_test::FillPictureLibraries();
        return true;
    }();
    (void)s_bReady;
    if (size > (256u << 10))
        return 0;
    ReadAsObjectFile(data, size);
    ReadAsBinaryRecord(data, size);
    return 0;
}
