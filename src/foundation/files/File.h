// CFile: the one stream through which the engine reads and writes files. The
// open path decides where the bytes live (an archive entry, a disk file, a
// memory copy, a compressed block or a buffer named "~CFileBuf 0x...") and
// attaches a buffer of that kind; CFile adds text with "\r\n" line ends and
// tab indentation, line reading in 8-bit or UTF-16 text, little-endian binary
// values and whole-file copy and compare.
#pragma once

#include <cstdint>

#include "foundation/files/FileBuf.h"
#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"

class CFile : public CPooledClassBase {
public:
    CFile();
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // --- life cycle ------------------------------------------------------------
    bool Open(const char* name, uint32_t modeFlags);
    // Packs a compressed write into its target, then releases the buffer.
    // Never fails for the caller; see LastCloseFailed.
    virtual void Close();
    // Takes ownership of the buffer (the current one is closed first); true
    // when it is not null.
    bool AttachBuffer(CFileBuf* buffer, uint32_t modeFlags);
    // Gives the buffer to the caller without closing it.
    CFileBuf* DetachBuffer();
    CJString& GetName(CJString& out) const;
    const CJString& GetNameRef() const { return m_Name; }
    CFileBuf* GetBuffer() const { return m_pBuffer; }
    bool IsOpen() const { return m_pBuffer != nullptr; }
    uint32_t GetModeFlags() const { return m_ModeFlags; }
    bool IsUtf16() const { return m_IsUtf16 != 0; }
    void SetUtf16(bool utf16) { m_IsUtf16 = utf16 ? 1 : 0; }
    uint32_t GetLineCount() const { return m_LineCount; }
    // True when the last Close of a compressed write could not store its
    // block (the target did not open or the packing failed); the old target
    // file is then left as it was.
    bool LastCloseFailed() const { return m_LastCloseFailed != 0; }

    // --- stream ------------------------------------------------------------------
    uint32_t Write(const void* data, uint32_t size);
    uint32_t Read(void* buffer, uint32_t size);
    // size bytes from offset; the position stays where it was.
    uint32_t ReadAt(uint32_t offset, void* buffer, uint32_t size);
    bool SeekRelative(int32_t offset);
    bool Seek(uint32_t position);
    uint32_t Tell();
    uint32_t GetSize();
    void SetSize(uint32_t size);
    uint8_t* ReserveBytes(uint32_t count);

    // --- text writing ------------------------------------------------------------
    void WriteChar(char c);
    void WriteText(const char* text);
    void WriteStringChars(const CJString& s);
    void WriteString(const CJString& s);
    void WriteLine(const char* text);
    void WriteLineChars(const CJString& s);
    void WriteStringLine(const CJString& s);
    // The same value line times times, as that many WriteStringLine calls
    // write it; a long run of equal array elements goes out in a few writes.
    void WriteStringLineRepeated(const CJString& s, uint32_t times);
    void IncreaseIndent();
    void DecreaseIndent();
    void DisableIndent() { m_Indenting = 0; }
    void SetIndentEnabled(bool enabled) { m_Indenting = enabled ? 1 : 0; }
    bool IsIndentEnabled() const { return m_Indenting != 0; }
    uint32_t GetIndentLevel() const { return m_IndentLevel; }

    // --- text reading ------------------------------------------------------------
    bool ReadLine(CJString& out);
    bool ReadNonEmptyLine(CJString& out);
    // The next line that holds more than whitespace (tab, blank, CR, LF),
    // with its leading whitespace removed; false at the end. lineStart (may
    // be null) receives the position where that line begins. Every line
    // consumed counts, as with ReadLine.
    bool ReadNonBlankLine(CJString& out, uint32_t* lineStart = nullptr);
    // The same, but where the file is 8-bit text in memory the kept text is
    // handed out in place: text points into the file's memory (valid until
    // it changes) and length stops before the line end or a 0 byte.
    // Elsewhere the line is read into storage and text points there, or is
    // null when the line is 16-bit text (storage holds it).
    bool ReadNonBlankLineText(CJString& storage, const char*& text, uint32_t& length, uint32_t* lineStart = nullptr);
    // False when there is no line or it does not fit with its terminator
    // (the line is consumed either way).
    bool ReadLineInto(char* buffer, uint32_t size);

    // --- binary values, little-endian ---------------------------------------------
    // A short read leaves the rest of the destination unchanged.
    CFile& WriteByte(uint8_t value);
    CFile& ReadByte(uint8_t* value);
    CFile& WriteDword(uint32_t value);
    CFile& ReadDword(uint32_t* value);
    CFile& WriteQword(uint64_t value);
    CFile& ReadQword(uint64_t* value);
    // u32 byte count, then the bytes without terminator.
    CFile& WriteLengthPrefixedString(const char* text);
    // errno 0, then the count; when it exceeds the bytes left in the file, or
    // does not fit capacity with a terminator, errno 34 and nothing stored.
    CFile& ReadLengthPrefixedString(char* buffer, uint32_t capacity);

    // --- whole-file operations -------------------------------------------------------
    // False when a chunk is read or written short.
    bool CopyTo(CFile& dest, void (*progress)(float fraction));
    bool ContentsEqual(CFile& other);
    // Moves count bytes from src down to dest (dest <= src) inside this file.
    bool MoveBytesDown(uint32_t dest, uint32_t src, uint32_t count);

    // Sets the UTF-16 flag from the first two bytes (FF FE); the position
    // is kept.
    void DetectUtf16();

private:
    bool IsCompressedWrite() const;
    void WriteLineEnd();
    void WriteWideText(const char* text, uint32_t length);
    // length bytes of text, as WriteText writes them.
    void WriteTextN(const char* text, uint32_t length);
    bool OpenCompressedRead(const char* name, uint32_t modeFlags);
    void PackCompressedWrite();

    CFileBuf* m_pBuffer = nullptr;
    uint32_t m_IndentLevel = 0;
    uint8_t m_Indenting = 1;
    uint32_t m_ModeFlags = 0;
    uint8_t m_IsUtf16 = 0;
    uint8_t m_LastCloseFailed = 0;
    CJString m_Name;
    CJString m_PackedTarget;
    uint32_t m_LineCount = 0;
};
