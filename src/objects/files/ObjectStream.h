// CObjectStream: the file stream through which objects are written and read
// in their text and binary forms. Beyond CFile it carries the options of one
// read or write, its error record and a reference table (object ids and the
// referenced-object list of streams that keep ids).
//
// A stream lives for one read or write: opened or attached (the table
// starts), used, finished (the list written or the pointers patched) and
// closed. Close and the destructor finish an unfinished table.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/File.h"
#include "foundation/text/String.h"

class CObjectReferenceTable;

class CObjectStream : public CFile {
public:
    CObjectStream();
    ~CObjectStream() override;

    // CFile::Open, then a new start of the table; false (table not started)
    // when the file cannot be opened.
    bool Open(const char* name, uint32_t modeFlags, bool noIds = true);
    // Takes the buffer as CFile::AttachBuffer does, then starts the table.
    bool AttachBuffer(CFileBuf* buffer, uint32_t modeFlags, bool noIds = true);
    // False when already finished; otherwise finishes the table once.
    bool Finish();
    bool IsFinished() const { return m_bFinished; }
    // Finishes an unfinished table, then closes the file.
    void Close() override;

    // Object ids of this stream (ObjectReferenceTable.h).
    CObjectReferenceTable& GetReferenceTable() { return *m_pTable; }

    // A stream that keeps ids writes and reads object ids and the reference
    // list; no save of the system does.
    bool KeepsIds() const;
    void SetKeepsIds(bool on);
    // The text writer also writes properties whose text-save flag is off.
    bool WritesUnsavedProperties() const { return m_bWriteUnsaved; }
    void SetWritesUnsavedProperties(bool on) { m_bWriteUnsaved = on; }
    // The text writer leaves out default values.
    bool OmitsDefaults() const { return m_bOmitDefaults; }
    void SetOmitDefaults(bool on) { m_bOmitDefaults = on; }
    // Creating objects by class name through this stream reports nothing.
    bool IsQuiet() const { return m_bQuiet; }
    void SetQuiet(bool on) { m_bQuiet = on; }
    // Outside input (a paste): damage that a file read bounds and reads past
    // (an array count beyond what the stream still holds) is an error.
    bool IsStrict() const { return m_bStrict; }
    void SetStrict(bool on) { m_bStrict = on; }

    // The latest error wins.
    bool HasError() const { return m_bError; }
    void SetError(const CJString& fileName, const CJString& message);
    void SetErrorInCurrentFile(const CJString& message);
    const CJString& GetErrorText() const { return m_ErrorMessage; }
    CJString& GetErrorText(CJString& out) const
    {
        out = m_ErrorMessage;
        return out;
    }
    const CJString& GetErrorFileName() const { return m_ErrorFileName; }

    // Bytes from the position to the end (0 past it): what a count read
    // from the stream may claim at most.
    uint32_t GetBytesLeft();

    // The line, name and value buffers of one block of a text read. They
    // are lent per nesting level and kept from one block to the next, so
    // reading many small objects does not allocate them for every object.
    struct CTextLineBuffers {
        CJString m_Line;
        CJString m_Name;
        CJString m_Value;
    };
    // The buffers for the next nesting level; ReturnTextLineBuffers gives
    // them back, innermost first.
    CTextLineBuffers& LendTextLineBuffers();
    void ReturnTextLineBuffers();

    // base, ":" and propertyName: the source name error texts quote while
    // an object held by that property reads. The last one made is kept for
    // as long as both texts are unchanged, so the many objects of one array
    // share it instead of each building its own.
    const CJString& MakeSuffixedSourceName(const CJString& base, const CJString& propertyName);

private:
    std::unique_ptr<CObjectReferenceTable> m_pTable;
    bool m_bFinished = false;
    bool m_bOmitDefaults = false;
    bool m_bQuiet = false;
    bool m_bStrict = false;
    bool m_bError = false;
    CJString m_ErrorFileName;
    CJString m_ErrorMessage;
    bool m_bWriteUnsaved = false;
    std::vector<std::unique_ptr<CTextLineBuffers>> m_TextLineBuffers;
    uint32_t m_TextLineBuffersLent = 0;
    // Shares of the texts the kept suffixed name was made from: a shared
    // buffer is never changed in place, so the same buffers mean the same
    // texts.
    CJString m_SuffixBase;
    CJString m_SuffixName;
    CJString m_SuffixedName;
    bool m_bSuffixedNameMade = false;
};
