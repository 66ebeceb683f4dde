/*
 * Paints small row icons as layered vector shapes and stores them as frames through a registered
 * build step. Each drawing function makes a new frame and hands its ownership to the caller. Later
 * shapes cover earlier ones, so the order of fills and outlines decides what stays visible.
 */
#include "art/IconListBox.h"

#include <string>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/SkinPaint.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace skin_art {
namespace {

const CColor kFolderInk(104, 66, 12, 255);
const CColor kPageInk(62, 72, 92, 255);

} // namespace

std::unique_ptr<CFrame> DrawFolderIcon(bool open)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kListIconSize, kListIconSize);
    // Half-pixel coordinates put the one-pixel outlines on whole pixels.
    const CShape2D back = Polygon({ { 1.5f, 3.5f }, { 6.0f, 3.5f }, { 7.5f, 5.0f }, { 14.5f, 5.0f },
        { 14.5f, 13.5f }, { 1.5f, 13.5f } });
    // The closed folder is the back shape plus one pale line, so it returns early. The open one
    // gives the same back darker colours, so that the brighter front leaf stands out against it.
    if (!open) {
        title::FillShapeVertically(
            *frame, back, CColor(255, 214, 102, 255), CColor(218, 152, 40, 255), 3.5f, 13.5f);
        title::OutlineShape(*frame, Line(2.5f, 6.5f, 13.5f, 6.5f), CColor(255, 240, 190, 200), 1.0f);
        title::OutlineShape(*frame, back, kFolderInk, 1.0f);
        return frame;
    }
    title::FillShapeVertically(
        *frame, back, CColor(214, 160, 60, 255), CColor(170, 112, 24, 255), 3.5f, 13.5f);
    title::OutlineShape(*frame, back, kFolderInk, 1.0f);
    // The front leaf tilts open towards the viewer.
    const CShape2D front = Polygon({ { 4.0f, 7.5f }, { 15.5f, 7.5f }, { 13.0f, 13.5f }, { 1.5f, 13.5f } });
    title::FillShapeVertically(
        *frame, front, CColor(255, 230, 130, 255), CColor(236, 174, 58, 255), 7.5f, 13.5f);
    title::OutlineShape(*frame, front, kFolderInk, 1.0f);
    return frame;
}

std::unique_ptr<CFrame> DrawFileIcon()
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kListIconSize, kListIconSize);
    const CShape2D page
        = Polygon({ { 3.5f, 1.5f }, { 9.5f, 1.5f }, { 13.5f, 5.5f }, { 13.5f, 14.5f }, { 3.5f, 14.5f } });
    // The fold shares the corners (9.5, 1.5) and (13.5, 5.5) with the page's cut edge, so both
    // outlines meet along that diagonal.
    const CShape2D fold = Polygon({ { 9.5f, 1.5f }, { 9.5f, 5.5f }, { 13.5f, 5.5f } });
    title::FillShapeVertically(
        *frame, page, CColor(255, 255, 255, 255), CColor(218, 226, 238, 255), 1.5f, 14.5f);
    title::FillShape(*frame, fold, CColor(190, 202, 222, 255));
    title::OutlineShape(*frame, page, kPageInk, 1.0f);
    title::OutlineShape(*frame, fold, kPageInk, 1.0f);
    // The text lines start below the fold, which ends at y 5.5, and keep inside the page's sides
    // at x 3.5 and 13.5.
    for (float y : { 7.5f, 9.5f, 11.5f })
        title::OutlineShape(*frame, Line(5.0f, y, 12.0f, y), CColor(96, 126, 178, 255), 1.0f);
    return frame;
}

namespace {

std::string InterfaceName(const char* name)
{
    return std::string("Interface/") + name;
}

void WriteListIcons(CDataWriter& writer)
{
    writer.WriteFrame(InterfaceName(kFolderOpenIconName), *DrawFolderIcon(true));
    writer.WriteFrame(InterfaceName(kFolderClosedIconName), *DrawFolderIcon(false));
    writer.WriteFrame(InterfaceName(kFileIconName), *DrawFileIcon());
}

// The initialiser is run for its side effect: it registers the step during static initialisation,
// before any build phase can look for it.
const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 32, "list box icons", &WriteListIcons);

} // namespace
} // namespace skin_art
