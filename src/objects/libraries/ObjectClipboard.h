// Copying and pasting whole objects through the clipboard. An object travels
// as its text image under "CObject 2.0"; images under the older "CObject" are
// still read. Plain text stands in for an object as a
// CStringWrappedInAnObject, so that text goes out as ordinary clipboard text.
//
// Another program can put anything under those formats: a paste reads the
// block as outside input. It never reads past the block, never ends the
// process and never allocates without bound. Fatal reports raised while the
// image is read (a stray "{", an unknown list item, a pointer of the wrong
// class, memory running out) are still shown, quoting "Your Clipboard!!!!!!"
// as the file, and then make the paste fail instead of ending the process.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CClassInfo;
class CClipboardBlock;

constexpr const char* kObjectClipboardFormat = "CObject 2.0";
// Read only: images put there by older builds.
constexpr const char* kOldObjectClipboardFormat = "CObject";
// CurrentSourceFileName while a clipboard image is read.
constexpr const char* kClipboardSourceName = "Your Clipboard!!!!!!";

// A text carried as an object; its description is the text itself.
class CStringWrappedInAnObject : public CObject {
    DECLARE_CLASS_INFO(CStringWrappedInAnObject)
public:
    CJString& GetDescription(CJString& out, const char* removeText) const override;

    CJString m_String; // "String", level 1, default empty
};

// The process-wide holder of the last block read, made on first use.
CClipboardBlock& GetObjectClipboardHelperHolder();

// A wrapped string goes out as plain text and nothing else; any other object
// as its text image under "CObject 2.0". A null object changes nothing.
void CopyObjectToClipboard(CClipboardBlock& holder, CObject* object);

// The object on the clipboard ("CObject 2.0", else "CObject"), or, when
// neither is there and allowText is set, the clipboard text wrapped in a
// CStringWrappedInAnObject. Null when there is none or the image cannot be
// read. The caller owns the object.
CObject* PasteObjectFromClipboard(CClipboardBlock& holder, bool allowText);

// The class of the object image on the clipboard; null when there is none or
// it cannot be read.
CClassInfo* GetClassOfClipboardObject(CClipboardBlock& holder);

// False without a readable object image; otherwise whether its class derives
// from classInfo (true for a null classInfo).
bool CanPasteObjectOfClass(CClipboardBlock& holder, const CClassInfo* classInfo);

// The object of a clipboard image of exactly size bytes, read as a paste
// reads it: quiet, keeping ids, strict about damage, under the clipboard's
// source name, with fatal reports turned into a null result.
// CurrentSourceFileName is restored on every path. The caller owns the
// object.
CObject* ReadObjectFromClipboardImage(const void* data, uint32_t size);
