// CPropertyArrayProperty: a variable-length array field, the record
// {data pointer, count, capacity} inside its object (a CPropertyArray<T>
// member), described element by element by an owned element property (a
// value, string, colour, point or object-pointer property at offset 0).
// The array sizes the block, builds, moves and destroys elements through
// the element property's raw-storage operations, and writes and reads
// elements through its forms.
//
// Text form:
//   Players=Array
//   {
//       Item Count=3        only for two elements or more ("Array Count" is
//       Player=...          read too)
//       Player=...
//       Player=...
//   }
// A line naming the element directly in the owner's block appends one
// element.
#pragma once

#include <cstdint>

#include "objects/properties/Property.h"

class CVirtualArray;

class CPropertyArrayProperty : public CProperty {
public:
    // Position for SetCount: insert or remove at the end.
    static constexpr uint32_t kAtEnd = 0xFFFFFFFFu;
    // Largest element block; larger counts fail to resize.
    static constexpr uint64_t kMaxBlockBytes = 0x40000000u;
    // Largest count taken without a stream (the editor's count row, a
    // paste): as many elements as a sequence may have frames.
    static constexpr uint32_t kMaxTypedCount = 65535;

    // Fields as (offset, size) pairs; capacityOffset 0: no capacity field
    // (the count is the capacity). plainStorage: the block is raw pool
    // memory of stride x capacity bytes, not the element property's
    // AllocateValueArray. Takes ownership of elementProperty and clears its
    // top-level flag. elementNames is kept for the editors and otherwise
    // unused (no declaration names its elements).
    CPropertyArrayProperty(const char* name, uint32_t countOffset, uint32_t countSize,
        uint32_t capacityOffset, uint32_t capacitySize, uint32_t dataOffset, uint32_t dataSize,
        uint32_t recordOffset, uint32_t recordSize, bool plainStorage, CProperty* elementProperty,
        int32_t level, const CVirtualArray* elementNames = nullptr);
    ~CPropertyArrayProperty() override;
    CPropertyArrayProperty& operator=(const CPropertyArrayProperty&) = delete;

    // --- the array ----------------------------------------------------------------------
    // Resizes to n elements, inserting new (constructed, defaulted) elements
    // or removing elements at position (kAtEnd: at the end). Capacity: n
    // without a capacity field or with exact; else doubled to 2n when n
    // passes it, cut to n + n/16 when n falls below a sixteenth of a
    // capacity above 20, kept otherwise. False, changing nothing, when the
    // block would pass kMaxBlockBytes.
    bool SetCount(void* object, uint32_t n, uint32_t position = kAtEnd, bool exact = false) const;
    uint32_t GetCount(const void* object) const { return FieldOf<uint32_t>(object); }
    uint32_t GetCapacity(const void* object) const;
    void* GetElement(void* object, uint32_t index) const;
    const void* GetElement(const void* object, uint32_t index) const;
    CProperty& GetElementProperty() const { return *m_pElementProperty; }
    uint32_t GetStride() const { return m_Stride; }
    // The count typed in the editor's count row.
    virtual void SetValueFromShownText(void* object, const CJString& text) const;
    // The names the editor labels the elements with; null for numbers.
    const CVirtualArray* GetElementNames() const { return m_pElementNames; }
    // Whether the editor offers to add, insert and delete elements (the
    // count row and the add row); on unless the elements are named.
    bool IsCountEditable() const { return m_bCountRow != 0; }
    void SetCountEditable(bool editable) { m_bCountRow = editable ? 1 : 0; }

    // --- CProperty ------------------------------------------------------------------------
    CProperty* Clone() const override;
    bool IsSimpleValue() const override;
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void ConstructValue(void* object) const override;
    void DestroyValue(void* object) const override;
    void SetDefault(void* object) const override;
    bool IsDefault(const void* object) const override;
    bool ShouldSave(const void* object) const override;
    void NotifyAfterRead(void* object, bool withHolder) const override;
    // The count.
    CJString& GetValueText(const void* object, CJString& out) const override;

    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    void ReadValue(void* object, const CJString& name, const CJString& text, CObjectStream* stream,
        uint32_t lineStart) const override;
    void WriteTextName(const void* object, CObjectStream& stream) const override;
    void WriteTextValue(const void* object, CObjectStream& stream) const override;
    void WriteXml(const void* object, CObjectStream& stream) const override;

    // u32 count, then each element. A count that cannot fit in the bytes
    // left fails the read.
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    // The element property's name.
    bool MatchesName(const char* name) const override;
    void LoadReferencedItems(void* object) const override;
    void VisitValue(void* object, CPropertyTreeVisitor& visitor) const override;

private:
    CPropertyArrayProperty(const CPropertyArrayProperty& other);

    void*& DataOf(void* object) const;
    void* DataOf(const void* object) const;
    bool IsElementName(const CJString& name) const;
    void* AllocateBlock(uint32_t capacity) const;
    void ReleaseBlock(void* block, uint32_t capacity) const;
    // Builds and defaults count elements from first.
    void InitElements(char* data, uint32_t first, uint32_t count) const;
    // The "Array" block after its name line.
    void ReadBlock(void* object, CObjectStream& stream) const;
    void ReportCountTooLarge(CObjectStream& stream) const;

    uint32_t m_CapacityOffset;
    uint32_t m_CapacitySize;
    uint32_t m_DataOffset;
    uint32_t m_DataSize;
    CProperty* m_pElementProperty;
    uint32_t m_Stride;
    const CVirtualArray* m_pElementNames;
    uint8_t m_bPlainStorage;
    uint8_t m_bItemCountLine = 1;
    uint8_t m_bBlockForm = 1;
    uint8_t m_bCountRow;
};
