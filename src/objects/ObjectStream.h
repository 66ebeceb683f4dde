// CObjectStream: the file stream through which objects are written and read
// in their text and binary forms. Beyond CFile it carries the options of one
// read or write and its error record.
//
// This is the part the property and object layers need today; the reference
// table (object ids and the referenced-object list) joins it with the object
// files.
#pragma once

#include "foundation/File.h"
#include "foundation/String.h"

class CObjectStream : public CFile {
public:
    CObjectStream() = default;

    // A stream that keeps ids writes and reads object ids and the reference
    // list; no save of the system does.
    bool KeepsIds() const { return m_bKeepsIds; }
    void SetKeepsIds(bool on) { m_bKeepsIds = on; }
    // The text writer also writes properties whose text-save flag is off.
    bool WritesUnsavedProperties() const { return m_bWriteUnsaved; }
    void SetWritesUnsavedProperties(bool on) { m_bWriteUnsaved = on; }
    // The text writer leaves out default values.
    bool OmitsDefaults() const { return m_bOmitDefaults; }
    void SetOmitDefaults(bool on) { m_bOmitDefaults = on; }
    // Creating objects by class name through this stream reports nothing.
    bool IsQuiet() const { return m_bQuiet; }
    void SetQuiet(bool on) { m_bQuiet = on; }

    // The latest error wins.
    bool HasError() const { return m_bError; }
    void SetError(const CJString& fileName, const CJString& message);
    void SetErrorInCurrentFile(const CJString& message);
    const CJString& GetErrorText() const { return m_ErrorMessage; }
    const CJString& GetErrorFileName() const { return m_ErrorFileName; }

private:
    bool m_bKeepsIds = false;
    bool m_bOmitDefaults = false;
    bool m_bQuiet = false;
    bool m_bError = false;
    CJString m_ErrorFileName;
    CJString m_ErrorMessage;
    bool m_bWriteUnsaved = false;
};
