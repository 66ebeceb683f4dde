#include "overlays/choices/NestedFooFrameOverlay.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "foundation/math/DrawableRange.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/FrameOverlayOptionsList.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/pictures/PictureOverlayMath.h"

DEFINE_CLASS_INFO(CNestedFooFrameOverlay, CFrameOverlay, 1)

BEGIN_CLASS_PROPERTIES(CNestedFooFrameOverlay)
classInfo.AddProperty(new CPointProperty("Positon", PROPERTY_FIELD(m_Position), 1, 0, 0));
classInfo.AddProperty(
    new CListProperty("Foo File", PROPERTY_FIELD(m_FooFile), &GetFrameOverlayOptionsList(), 1, nullptr));
END_CLASS_PROPERTIES()

namespace {

// The files whose drawing or search is in progress on this thread, outer
// first. A file met again further down the same call is a cycle: it is
// skipped, as the layout has already been (or is being) drawn.
std::vector<const CFrameOverlayOptions*>& FilesInProgress()
{
    thread_local std::vector<const CFrameOverlayOptions*> files;
    return files;
}

bool IsInProgress(const CFrameOverlayOptions* file)
{
    const std::vector<const CFrameOverlayOptions*>& files = FilesInProgress();
    return std::find(files.begin(), files.end(), file) != files.end();
}

// Marks files as in progress for one scope.
class CFilesInProgressScope {
public:
    explicit CFilesInProgressScope(std::initializer_list<const CFrameOverlayOptions*> files)
        : m_Count(files.size())
    {
        FilesInProgress().insert(FilesInProgress().end(), files.begin(), files.end());
    }
    ~CFilesInProgressScope() { FilesInProgress().resize(FilesInProgress().size() - m_Count); }
    CFilesInProgressScope(const CFilesInProgressScope&) = delete;
    CFilesInProgressScope& operator=(const CFilesInProgressScope&) = delete;

private:
    size_t m_Count;
};

} // namespace

CNestedFooFrameOverlay::~CNestedFooFrameOverlay() = default;

CFrameOverlayOptions* CNestedFooFrameOverlay::GetNestedFile() const
{
    return GetFrameOverlayOptionsList().GetAt(m_FooFile);
}

void CNestedFooFrameOverlay::Draw(CFrameOverlayDrawContext& context)
{
    // Moved beyond the drawable range, the nested file lands on no frame.
    if (!context.m_pTarget || !IsDrawablePoint(m_Position))
        return;
    CFrameOverlayOptions* nested = GetNestedFile();
    // The file drawing this overlay is in progress too, though it was
    // started by its own caller.
    CFrameOverlayOptions* outer = context.m_pOptions;
    if (!nested || nested == outer || IsInProgress(nested))
        return;
    CFilesInProgressScope inProgress { outer, nested };
    {
        CSubtreeMoveScope move(context, m_Position.x, m_Position.y);
        nested->DrawOverlays(context);
    }
    // Later text overlays of the outer file keep the outer file's font.
    context.m_pOptions = outer;
}

void CNestedFooFrameOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}

CFrameOverlay* CNestedFooFrameOverlay::FindById(
    const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset)
{
    CFrameOverlayOptions* nested = GetNestedFile();
    if (!nested || IsInProgress(nested))
        return nullptr;
    CFilesInProgressScope inProgress { nested };
    const CPoint keptWindowOffset = windowOffset ? *windowOffset : CPoint {};
    if (windowOffset)
        MovePoint(*windowOffset, m_Position.x, m_Position.y);
    CFrameOverlay* found = nested->FindById(id, substitutions, windowOffset);
    // A hit keeps the moved offset: the caller places the found overlay's
    // window with it.
    if (!found && windowOffset)
        *windowOffset = keptWindowOffset;
    return found;
}

CJString& CNestedFooFrameOverlay::GetDescription(CJString& out, const char* removeText) const
{
    CFrameOverlayOptionsList& files = GetFrameOverlayOptionsList();
    const uint32_t count = files.GetCount();
    // Past the end the overlay draws file 0, so it names file 0.
    const char* entryName = count ? files.GetItemName(m_FooFile < count ? m_FooFile : 0) : nullptr;
    return DescribeWithEntryFileName(*this, out, removeText, entryName);
}
