// List properties: a u32 field holding the index of one item of a named-item
// list (CVirtualArray). Files hold the item's name, so lists can be reordered
// and grow without breaking saved objects.
//
// In text, an empty (or blank) value is item 0 and a name the list lacks is
// fatal: the "not found" report names the file being read followed by
// ":<property>". In a binary record a name the list lacks is not fatal: the
// field becomes kNoItem, whose text is "". A default name missing from its
// list is fatal on first use, reported as the program's own default.
#pragma once

#include <cstdint>

#include "objects/properties/Property.h"

class CListFilter;
class CVirtualArray;

class CListPropertyABC : public CProperty {
public:
    using Setter = void (*)(void* object, uint32_t index);

    // The field of a binary record that named an item the list lacks.
    static constexpr uint32_t kNoItem = 0xFFFFFFFF;

    // defaultName null or "" means item 0; editorOption1 goes to the list
    // editor as its first option.
    CListPropertyABC(const char* name, uint32_t fieldOffset, uint32_t fieldSize, int32_t level,
        const char* defaultName, Setter setter = nullptr, uint8_t editorOption1 = 0);

    bool IsSimpleValue() const override;
    // The list row, through the editors' hook.
    void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label) override;

    void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const override;
    bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const override;
    void SetDefault(void* object) const override;
    CJString& GetValueText(const void* object, CJString& out) const override;
    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    bool ShouldSave(const void* object) const override;
    bool IsDefault(const void* object) const override;
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    // False when the name's length runs past the data or exceeds 255.
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    // A damaged message leaves the field unchanged.
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;
    void LoadReferencedItems(void* object) const override;
    void VisitValue(void* object, CPropertyTreeVisitor& visitor) const override;

    // The list the object's value indexes.
    virtual CVirtualArray* GetList(const void* object) const = 0;
    virtual CListFilter* GetListFilter() const;

    // Through the setter, or straight into the field.
    void SetValue(void* object, uint32_t index) const;
    uint32_t GetIndex(const void* object) const { return FieldOf<uint32_t>(object); }
    // The item index of text in the object's list, as the text form reads it
    // (fatal for a name the list lacks).
    uint32_t FindItemIndex(const void* object, const CJString& text) const;

    const char* GetDefaultName() const { return m_pDefaultName; }
    bool HasDefaultName() const { return m_pDefaultName && m_pDefaultName[0]; }
    uint8_t GetEditorOption(uint32_t which) const;

    // The source name under which declared defaults are looked up.
    static const CJString& GetBuiltInDefaultSourceName();

protected:
    void SetFilter(CListFilter* filter) { m_pListFilter = filter; }

private:
    const char* m_pDefaultName;
    uint8_t m_EditorOption1;
    uint8_t m_EditorOption2 = 1;
    uint8_t m_EditorOption3 = 1;
    Setter m_pSetter;
    CListFilter* m_pListFilter = nullptr;
};

// Bound to one list for every object.
class CListProperty : public CListPropertyABC {
public:
    CListProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, CVirtualArray* list,
        int32_t level, const char* defaultName, Setter setter = nullptr, uint8_t editorOption1 = 0);

    CProperty* Clone() const override;
    CVirtualArray* GetList(const void* object) const override;

    // Not owned; null offers every item.
    void SetListFilter(CListFilter* filter) { SetFilter(filter); }

private:
    CVirtualArray* m_pList;
};
