// Where an object is stored. An object read from a library does not know its
// file; the library that holds it does. Code that can answer registers a
// file-name hook here (the registry of object-file lists does so when its
// first library registers, asking every library in turn), and any code can
// then save an object where it belongs without knowing its library.
#pragma once

#include <cstdint>

#include "foundation/memory/List.h"

class CJString;
class CObject;

// True when the hook knows object; it has then written its file name to
// outName. False leaves outName alone.
// (The same type as the registry of object-file lists declares.)
using ObjectFileNameHook = bool (*)(const CObject* object, CJString* outName);

// An ordered list of hooks, asked first to last. Nothing removes a hook; the
// same hook added twice is asked twice.
class CObjectFileNameHookList {
public:
    // Appends the hook; its index.
    uint32_t Add(ObjectFileNameHook hook);
    uint32_t GetCount() const { return m_Hooks.GetCount(); }

    // The first hook that knows object names its file; false when none does
    // (outName untouched).
    bool GetFileName(const CObject* object, CJString* outName) const;
    // Writes object to the file a hook names (CObject::SaveToFile, flags 0);
    // false, writing nothing, when no hook knows it.
    bool SaveObject(CObject* object) const;
    // Whether the named file may be written; true when no hook knows object.
    bool IsWritable(const CObject* object) const;
    // Whether the named file exists, on disk or in a mounted archive; true
    // when no hook knows object (nothing says it is missing).
    bool FileExists(const CObject* object) const;

private:
    CList<ObjectFileNameHook> m_Hooks;
};

// The process-wide list, built on first use and destroyed at exit. Its first
// query also hands the registry of object-file lists the way to add its
// hook, so libraries that registered earlier are asked too.
uint32_t AddObjectFileNameHook(ObjectFileNameHook hook);
bool GetObjectFileNameFromHooks(const CObject* object, CJString* outName);
bool SaveObjectToItsFile(CObject* object);
bool IsObjectFileWritable(const CObject* object);
bool ObjectFileExists(const CObject* object);

// Lets the registry of object-file lists add its hook to the process-wide
// list (once). Libraries call it before they register; idempotent.
void ConnectObjectFileNameHooks();
