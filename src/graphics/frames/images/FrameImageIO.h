// CFrameImageIO: the image readers and writers through which source images
// reach frames, one subclass per file format, and the process-wide registry
// of the formats a frame or sequence source may be stored in (searched in
// registration order: TGA first). The base class holds the common loading
// path: the whole file read into one shared buffer, a format check, the
// rewrite of uncompressed files into their compressed variant, decoding and
// the frame filters.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"
#include "objects/reflection/ReflectionMacros.h"

class CFrame;
class CFrameFilter;

class CFrameImageIO : public CObject {
    DECLARE_CLASS_INFO(CFrameImageIO)

public:
    CFrameImageIO() = default;
    ~CFrameImageIO() override;

    // Fills the frame from the reader's file; without filters the default
    // chain runs. True when the frame ends up with pixels; otherwise the
    // file and the reason are noted as a data-file fault (DataFileFault.h).
    // Not reentrant: all loads share one read buffer.
    virtual bool Load(CFrame& frame, CFrameFilter* filters, uint32_t modeFlags);
    // Writes the frame in this format.
    virtual bool Save(CFrame& frame, const char* fileName, uint32_t modeFlags) = 0;
    // Lets a reader ask for a rebuild of a frame whose cache is current.
    virtual bool NeedsRebuild() = 0;
    // With its dot, upper case: ".TGA".
    virtual const char* GetExtension() const = 0;
    // Whether the file on disk is a variant Load rewrites compressed.
    virtual bool IsUncompressedFile(const char* fileName) = 0;
    // The same answer for a file whose bytes are already in memory (data,
    // size); formats that can tell from the bytes need not open it again.
    virtual bool IsUncompressedData(const uint8_t*, uint32_t, const char* fileName)
    {
        return IsUncompressedFile(fileName);
    }
    // Decodes size bytes of data into the frame; info is CheckHeader's
    // answer. Non-zero on success.
    virtual int32_t Decode(CFrame& frame, const uint8_t* data, uint32_t size, const char* fileName,
                           uint32_t info) = 0;
    // 0 when the data is not an image of this format.
    virtual uint32_t CheckHeader(const uint8_t* data, uint32_t size) = 0;

    bool SaveFrameToFile(CFrame& frame, uint32_t modeFlags) { return Save(frame, m_FileName.GetCString(), modeFlags); }

    const CJString& GetFileName() const { return m_FileName; }
    void SetFileName(const CJString& name) { m_FileName = name; }

    // Why the last Decode failed, when the decoder said; empty otherwise.
    const CJString& GetDecodeFailure() const { return m_DecodeFailure; }

protected:
    // Decode says here why the data do not decode, for the report that
    // names the file; a decoder that says nothing gets a general reason.
    void SetDecodeFailure(const char* reason) { m_DecodeFailure = reason; }

private:
    // Saves a decoded copy of data to a temporary file beside the reader's
    // file and renames it over the original; the original stays on failure.
    void RewriteCompressed(const uint8_t* data, uint32_t size, uint32_t info, uint32_t modeFlags);

    CJString m_FileName;
    CJString m_DecodeFailure;
};

// --- registry ------------------------------------------------------------------------------
// Appends a prototype; the registry does not own it.
void RegisterFrameImageIO(CFrameImageIO* prototype);
uint32_t GetFrameImageIOCount();
// Null when i is out of range.
const char* GetFrameImageIOExtension(uint32_t i);
// A new reader (the caller deletes it) of the first registered format whose
// extension equals the given one ignoring ASCII case; null when none does.
CFrameImageIO* CreateFrameImageIOForExtension(const char* extension);
// Says, before the disk is asked, whether a source image may exist: a
// caller that has just listed the folder answers from its listing, so the
// kinds a name is not stored in cost no lookups.
class CSourceImagePresence {
public:
    virtual ~CSourceImagePresence() = default;
    // False only when "name.EXT" (extension with its dot) cannot exist.
    virtual bool MayExist(const char* name, const char* extension) const = 0;
};

// A new reader set to the one existing "folder/name.EXT" over the registered
// extensions, or null. A name stored with two extensions is fatal. With a
// presence, the kinds it rules out are taken as missing.
CFrameImageIO* FindSourceImage(
    const char* folder, const char* name, uint32_t modeFlags, const CSourceImagePresence* presence = nullptr);
// A new reader for the extension whose file is folder/baseName plus the
// reader's own extension; null when no format has that extension.
CFrameImageIO* PrepareImageIOForFile(const char* folder, const char* baseName, const char* extension);

// Capacity of the shared read buffer: it only grows.
uint32_t GetImageReadBufferCapacity();
