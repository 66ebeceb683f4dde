// CGeneralObjectList: the game's library of single settings objects that are
// neither audio events nor pictures: any reflected class, one object per
// "<Name>.Object.txt" file below "Resources", found by name and loaded on
// first access. The game keeps two there, the loading screen's display
// options and the level-select screen's progress path. Registered under
// "General Objects", so the editors browse it and make new entries like
// those of any library. Strict: an entry whose file fails to load ends the
// program when it is fetched.
#pragma once

#include "objects/libraries/ObjectArrayBaseTemplate.h"

class CGeneralObjectList : public CObjectArrayTemplate<CObject> {
public:
    CGeneralObjectList();

    // The named entry, loaded, when it is of class expected (or derived
    // from it). A missing name is the not-found report; a file that does
    // not load, or holds an object of another class, is a fatal data error
    // naming the entry. Never returns null.
    CObject* GetObjectOrFail(const char* name, const CClassInfo* expected);
    // The entry at index, checked the same way.
    CObject* GetObjectAtOrFail(uint32_t index, const CClassInfo* expected);
};

// The process-wide library, made on first use and destroyed at exit with
// every object it loaded.
CGeneralObjectList& GetGeneralObjectList();

// Registers the process-wide library as "General Objects" over "Resources"
// unless it is registered already; the folder is read on first need.
CGeneralObjectList& InitialiseGeneralObjectList();

// The named general object as the class T the caller uses it as.
template <class T> T* GetGeneralObjectOrFail(const char* name)
{
    return static_cast<T*>(GetGeneralObjectList().GetObjectOrFail(name, T::SGetClassInfo()));
}
