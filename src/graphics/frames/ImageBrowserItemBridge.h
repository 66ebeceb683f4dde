// CImageBrowserItemBridge: the picture of one library item in the editors'
// asset browser. The browser knows no asset kind; each library names a
// factory (BrowserItemFactory) that makes the bridge for its items, and the
// bridge draws, animates and measures the picture. It lives below the
// editors because the libraries that make bridges (frames, sequences, fonts,
// overlays) do.
#pragma once

#include <cstdint>

class CFrameInterface;
class CObject;
class CVirtualTree;
struct CPoint;
struct CRect;

class CImageBrowserItemBridge {
public:
    // The tree the item lives in and its handle there (for a library's
    // folder tree, the item's index in the library); either may be empty.
    CImageBrowserItemBridge(CVirtualTree* tree, uint32_t handle)
        : m_pTree(tree)
        , m_Handle(handle)
    {
    }
    virtual ~CImageBrowserItemBridge() = default;
    CImageBrowserItemBridge(const CImageBrowserItemBridge&) = delete;
    CImageBrowserItemBridge& operator=(const CImageBrowserItemBridge&) = delete;

    // Draws the picture with its own origin (hot spot) at position.
    virtual void Draw(CFrameInterface* target, const CPoint& position) = 0;
    // Animation tick.
    virtual void Update(float seconds) = 0;
    // A press on the picture, point relative to its origin; true when handled.
    virtual bool OnMouseDown(uint32_t button, const CPoint& point) { return false; }
    // The picture's rectangle relative to its origin.
    virtual void GetRect(CRect& out) = 0;

    // The loaded object of item index of the library behind the tree, or
    // null; the factories' constructors cast it to their asset class.
    static CObject* LoadItemObject(CVirtualTree* tree, uint32_t index);

    CVirtualTree* GetTree() const { return m_pTree; }
    uint32_t GetHandle() const { return m_Handle; }

private:
    CVirtualTree* m_pTree;
    uint32_t m_Handle;
};
