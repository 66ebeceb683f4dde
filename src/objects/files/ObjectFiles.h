// Object files on disk: loading an object by the class its file names, and
// the name of the file being read, which error reports quote.
//
// CObject::LoadFromFile and CObject::SaveToFile (Object.h) are the members
// for an existing object.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

class CFileBuf;
class CObject;

// Opens the file (whole into memory), creates the object its class line
// names and reads it. outObject (may be null) receives the object before its
// block is read, so code run during the read can find it, and null again on
// failure. resave writes the object back in the current form after a good
// read. Without reportErrors unknown classes are not fatal and give the
// stream error "Corrupt file (no class name)". outErrorText (may be null)
// receives the stream's error when the result is null.
CObject* LoadObjectFromFile(const char* name, uint32_t modeFlags, bool resave = false, CObject** outObject = nullptr,
                            bool keepIds = false, bool reportErrors = true, CJString* outErrorText = nullptr);

// As LoadObjectFromFile over a buffer already in memory; no resave, and the
// current source file name is left alone. With bufferOwnedByStream false the
// caller keeps the buffer; otherwise it is deleted.
CObject* LoadObjectFromBuffer(CFileBuf* buffer, uint32_t modeFlags, CObject** outObject = nullptr,
                              bool keepIds = false, bool bufferOwnedByStream = true, bool reportErrors = true,
                              CJString* outErrorText = nullptr);

// Sets CurrentSourceFileName for its lifetime and restores the previous
// name on every exit, so nested loads quote the right file.
class CSourceFileNameScope {
public:
    explicit CSourceFileNameScope(const char* name);
    ~CSourceFileNameScope();
    CSourceFileNameScope(const CSourceFileNameScope&) = delete;
    CSourceFileNameScope& operator=(const CSourceFileNameScope&) = delete;

private:
    CJString m_Previous;
};
