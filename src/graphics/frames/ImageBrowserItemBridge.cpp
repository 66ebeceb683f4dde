/*
 * Goes from a tree to its source array and fetches the item there, once tree, array, object
 * support and index pass.
 */
#include "graphics/frames/ImageBrowserItemBridge.h"

#include "foundation/lists/VirtualArray.h"
#include "foundation/lists/VirtualTree.h"

CObject* CImageBrowserItemBridge::LoadItemObject(CVirtualTree* tree, uint32_t index)
{
    CVirtualArray* library = tree ? tree->GetSourceArray() : nullptr;
    if (!library || !library->HasItemObjects() || index >= library->GetCount())
        return nullptr;
    return library->GetItemObject(index);
}
