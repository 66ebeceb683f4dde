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
};
