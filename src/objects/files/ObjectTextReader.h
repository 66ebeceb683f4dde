// Reading the text form of objects: the class block parser itself is
// CObject::ParseClassBlock (with its inline mode for short-form embedded
// objects and array elements) and CObject::ReadTextBody; these are the
// creators by class name and the line helpers the property readers share.
//
// Grammar, line by line after leading tabs, blanks, CR and LF (blank lines
// are skipped everywhere):
//   ClassName           optional where the reader already has the object
//   {                   exactly
//   Name=value          the name is the text before the first '=', untrimmed
//   ----------...       a comment
//   }                   exactly
#pragma once

#include <cstdint>

class CClassInfo;
class CJString;
class CObject;
class CObjectStream;

// The next line that holds more than whitespace, with its leading whitespace
// removed; false at the end of the stream. lineStart (may be null) receives
// the stream position of that line, for a reader that hands it back.
bool ReadObjectTextLine(CObjectStream& stream, CJString& line, uint32_t* lineStart = nullptr);

// Splits a "Name=value" line at its first '=': name is the text before it,
// untrimmed, value the rest. False, name and value untouched, when the line
// has no '='. 8-bit text reuses the buffers name and value already hold.
bool SplitObjectTextLine(const CJString& line, CJString& name, CJString& value);

// A class line's name as 8-bit text (in scratch or in line), without the
// byte-order mark a text editor may have put before it (UTF-8 or UTF-16).
const char* ClassNameOfLine(const CJString& line, CJString& scratch);

// Objects nest (embedded objects, pointers, arrays of them) at most this
// deep in a text file; deeper data is refused as damaged rather than left
// to exhaust the stack.
constexpr uint32_t kMaxObjectTextNesting = 200;

// After a line whose value the reader does not take: consumes a following
// class-name line (one that begins with 'C' and has no '=') with its block,
// or a block that follows directly, nested blocks included; anything else
// is left for the next read.
void SkipObjectTextBlock(CObjectStream& stream);

// The class named on the next non-blank line, created and read. Unknown or
// abstract names end the process unless the stream is quiet; a quiet stream
// records "Tried to use an unknown class <name>" instead. Null when the
// read fails (the stream's error says why).
CObject* CreateObjectFromTextStream(CObjectStream& stream);

// The same over a memory image (quiet, keeping ids); the image is not
// copied or kept.
CObject* CreateObjectFromMemory(const void* data, uint32_t size);
// The class record of the object stored in a memory image, or null.
CClassInfo* GetClassOfObjectInMemory(const void* data, uint32_t size);
