// IObjectFileList: what the registry of object-file lists asks of a library
// (an object-file array of the object layer). The libraries live above this
// layer and implement it; the registry only ever talks to them through it.
#pragma once

#include <cstdint>

class CJString;
class CObject;
class CVirtualArray;

class IObjectFileList {
public:
    // The library as the named-item array that browsers show and that its
    // items are unloaded through.
    virtual CVirtualArray& GetObjectFileArray() = 0;
    // The index of the entry holding object; -1 when none does (or the
    // library has not enumerated its folder yet).
    virtual int32_t FindIndexOfObject(const CObject* object) const = 0;
    // Forgets which items were requested since the last clearing.
    virtual void ClearRequestMarks() = 0;
    // Sets the library up to enumerate folders on first need. A null display
    // name keeps the current one.
    virtual void Initialise(const char* displayName, const char* folders, uint32_t modeFlags) = 0;
    // When the library holds object, writes the path of its file to out and
    // answers true; else false and out is left alone.
    virtual bool GetObjectFilePath(const CObject* object, CJString* out) const = 0;

protected:
    // Libraries are never deleted through the registry.
    ~IObjectFileList() = default;
};
