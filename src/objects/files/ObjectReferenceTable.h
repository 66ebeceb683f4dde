// CObjectReferenceTable: the object ids of one object stream. In a stream
// that keeps ids every written object is tagged with an id, the ids the file
// refers to are listed after the top-level object, and a reader maps old ids
// to the objects it created so that pointer fields can be patched at the end.
//
// Ids are small numbers handed out per stream from a pointer-to-id map (an
// address does not fit the file's 32-bit field); the file form is the same
// eight hex digits either way. No save of the system keeps ids; reads told
// to keep them (clipboard paste) still honour both forms.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CJString;
class CObject;
class CObjectStream;

class CObjectReferenceTable {
public:
    enum EForm : uint32_t { kFormText = 0, kFormBinary = 1, kFormUnknown = 2 };
    static constexpr uint32_t kNoPosition = 0xFFFFFFFFu;
    // The value of a placeholder not yet overwritten.
    static constexpr uint32_t kTextPlaceholder = 0x00420042u;
    static constexpr uint32_t kBinaryPlaceholder = 42u;
    static constexpr uint32_t kBinaryListTag = 0x12345678u;

    CObjectReferenceTable() = default;
    CObjectReferenceTable(const CObjectReferenceTable&) = delete;
    CObjectReferenceTable& operator=(const CObjectReferenceTable&) = delete;

    // The form keeps its value.
    void Start(CObjectStream* stream, uint32_t modeFlags, bool noIds);
    bool IsActive() const { return m_bActive; }
    bool KeepsIds() const { return !m_bNoIds; }
    void SetNoIds(bool noIds) { m_bNoIds = noIds; }
    EForm GetForm() const { return m_Form; }
    bool IsListLoaded() const { return m_bListLoaded; }
    // False until the first placeholder was written or list location read.
    bool HasListPosition() const { return m_ListPosition != kNoPosition; }

    // --- writing ---------------------------------------------------------------------
    // First object of the stream only: the line (or u32) that Finish
    // overwrites with the list's offset.
    void WriteTextPlaceholder();
    void WriteBinaryPlaceholder();
    // The id under which object is written in this stream (given on first
    // use; never 0). Null has id 0.
    uint32_t GetObjectId(const CObject* object);
    void AddSavedObject(const CObject* object);
    // For properties that write a reference: enters the object in the list
    // written at the end and returns its id.
    uint32_t AddReferencedObject(const CObject* object);

    // --- reading -----------------------------------------------------------------------
    // The value of a "Referenced Object List Location" line: reads the list
    // it points at and returns to the current position. False when the
    // offset leads nowhere ("Referenced Objects" missing: nothing loaded).
    bool ReadTextList(const CJString& value);
    // The u32 offset of the first binary record and the list it points at.
    // False for an offset or count the stream cannot hold.
    bool ReadBinaryList();
    // Ignored without ids, and for an id the loaded list does not name.
    void RecordObjectId(uint32_t oldId, CObject* newObject);
    // The object read under oldId; null when none.
    CObject* FindNewObject(uint32_t oldId) const;
    // For properties that read a reference: the field receives the object
    // read under oldId when the table finishes (null when there is none).
    void AddPatchRequest(uint32_t oldId, CObject** field);

    // Only while active and keeping ids: a read stream patches, a written
    // one gets its list. Then inactive.
    void Finish();

    uint32_t GetReferencedCount() const { return static_cast<uint32_t>(m_Referenced.size()); }
    uint32_t GetReferencedAt(uint32_t index) const { return m_Referenced[index]; }
    uint32_t GetSavedCount() const { return static_cast<uint32_t>(m_Saved.size()); }

private:
    struct OldNew {
        uint32_t m_OldId;
        CObject* m_pNewObject;
    };
    struct PatchItem {
        uint32_t m_OldId;
        CObject** m_ppField;
        bool m_bDone;
    };

    bool IsReferenced(uint32_t id) const;
    bool IsSaved(uint32_t id) const;
    void Patch();
    void WriteList();
    void WriteTextList();
    void WriteBinaryList();

    bool m_bActive = false;
    uint32_t m_ListPosition = kNoPosition;
    bool m_bListLoaded = false;
    EForm m_Form = kFormUnknown;
    uint32_t m_ModeFlags = 0;
    CObjectStream* m_pStream = nullptr;
    bool m_bNoIds = true;
    std::vector<OldNew> m_OldNew;
    std::vector<PatchItem> m_Patches;
    std::vector<uint32_t> m_Referenced;
    std::vector<uint32_t> m_Saved;
    std::unordered_set<uint32_t> m_SavedSet;
    std::unordered_map<const CObject*, uint32_t> m_Ids;
    uint32_t m_NextId = 1;
};
