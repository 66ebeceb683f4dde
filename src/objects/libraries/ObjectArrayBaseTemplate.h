// CObjectArrayBaseTemplate<T>: a library of objects of class T (or classes
// derived from it). The work is done by CObjectArrayBase; the template adds
// the class and the typed access. CObjectArrayTemplate<T> is the concrete
// list the game uses: it shows its objects to browsers and list properties
// and makes new items and files.
//
//   class CFontList : public CObjectArrayTemplate<CFont> {
//   public:
//       CFontList() : CObjectArrayTemplate({ "FONT.TXT", "property", false }) {}
//   };
//   fonts.Initialise("Fonts", "Resources|Fonts", 0);
//   if (CFont* font = fonts.GetAt(fonts.Find("Arial", -1))) ...
//
// GetAt answers null the first time an item fails to load, even in a
// strict library; callers that need the item check and report.
#pragma once

#include "objects/libraries/ObjectArrayBase.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/Object.h"

template <class T> class CObjectArrayBaseTemplate : public CObjectArrayBase {
public:
    explicit CObjectArrayBaseTemplate(const CObjectFileKind& kind)
        : CObjectArrayBase(kind)
    {
    }

    CClassInfo* GetObjectClassInfo() const override { return T::SGetClassInfo(); }

    // Every object held is of class T: loads and additions check the class.
    T* GetAt(uint32_t index) { return static_cast<T*>(GetAtObject(index)); }
    uint32_t AddEntry(T* object, const char* name) { return CObjectArrayBase::AddEntry(object, name); }
};

template <class T> class CObjectArrayTemplate : public CObjectArrayBaseTemplate<T> {
public:
    explicit CObjectArrayTemplate(const CObjectFileKind& kind)
        : CObjectArrayBaseTemplate<T>(kind)
    {
    }

    bool HasItemObjects() const override { return true; }
    CObject* GetItemObject(uint32_t index) override { return this->GetAtObject(index); }
    // The class of the item's object (loading it); null when it has none.
    CClassInfo* GetItemClassInfo(uint32_t index) const override
    {
        CObject* object = const_cast<CObjectArrayTemplate*>(this)->GetItemObject(index);
        return object ? object->GetClassInfo() : nullptr;
    }
    // A new object of T, reset, added under name (without the file type)
    // and saved where it belongs; -1 when T makes no objects.
    int32_t AddItem(const CJString& name) override { return this->AddNewItem(name.GetCString()); }
    int32_t AddItem(const char* name) override { return this->AddNewItem(name); }
    // The caller owns the options; null when the library has no file type.
    CNewFileOptions* GetNewFileOptions() override { return this->MakeNewFileOptions(); }
    int32_t AddNewFile(CNewFileOptions* options) override { return this->AddNewFileFromOptions(options); }
};
