// The asset browser's preview of one library item is made by a factory that
// each library names; the browser and its items belong to the editors, which
// install the factories at start-up.
#pragma once

#include <cstdint>

class CImageBrowserItemBridge;
class CVirtualTree;

// A new preview of the item at handle of the tree's source list.
using BrowserItemFactory = CImageBrowserItemBridge* (*)(CVirtualTree* tree, uint32_t handle);
