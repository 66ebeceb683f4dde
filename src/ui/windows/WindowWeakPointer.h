// A pointer to a window that is cleared when the window is deleted first:
// dialogs hold their buttons, bars their bound windows, and the screen
// window its status window this way.
#pragma once

#include "objects/reflection/PointerToBeNulled.h"
#include "ui/windows/JWindow.h"

// Lets a weak holder aim at a window through the window's own list of holders.
struct CJWindowPointerHoldersAccessor {
    static CPointerToBeNulledArray* Get(CJWindow* window) { return window->GetPointerHolders().Get(); }
    static void Set(CJWindow* window, CPointerToBeNulledArray* array)
    {
        window->GetPointerHolders().Set(array);
    }
};

template <class T>
using CWeakWindowPointer = CSmartPointerToBeNulledTemplate<T, CPointerToBeNulledArray, CJWindowPointerHoldersAccessor>;
using CJWindowWeakPointer = CWeakWindowPointer<CJWindow>;
