// CProperty: the description of one reflected field of a reflected class.
//
// A property knows where its value lies inside an object (a byte offset from
// the object's start) and how to default, copy, compare, show, write and read
// it. Class records own their properties; objects never do: every operation
// is called with the address against which the field offset applies. That is
// the object for a property declared on a class, the element for an array
// element, and the value block for a dynamic value (declared at offset 0).
//
// Construct/Destroy/Allocate/Free/Move act on raw storage only (dynamic value
// blocks and array elements). Members of a class are built and destroyed by
// the class's own C++ constructor and destructor.
//
// Visibility levels: 0 hidden but saved; 1 and 2 shown and editable; 3 shown
// read-only; 4 shown (as 1) only while the game grants "Marolvent Only
// Property"; 5 hidden and never saved (grouped under "Debug").
#pragma once

#include <cstdint>

#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"

class CBitMessageBuffer;
class CClassInfo;
class CObject;
class CObjectEditor;
class CObjectStream;
class CPropertyTreeVisitor;

class CProperty : public CPooledClassBase {
public:
    // declaredName is "Group/Name" or "Name"; units may be null.
    CProperty(const char* declaredName, const char* units, uint32_t fieldOffset, uint32_t fieldSize, int32_t level);
    CProperty(const CProperty& other);
    CProperty& operator=(const CProperty&) = delete;
    virtual ~CProperty();

    // --- identity and editor ------------------------------------------------------
    virtual CProperty* Clone() const = 0;
    // Numbers, flags, choices, strings, colours, points, pointers: true.
    virtual bool IsSimpleValue() const = 0;
    // The object editor's row of this property: the kinds that have a row
    // editor make it through the editors' hook (PropertyEditorHooks.h) and
    // hand it to the editor with the label; the base makes none.
    // topProperty is the row group's top-level property (the property
    // itself for a top-level row).
    virtual void CreateEditor(CObjectEditor* editor, void* editedObject, CProperty* topProperty, const char* label);
    // Once the object editor is built; the base adds nothing.
    virtual void AddCustomEditorControls(CObjectEditor* editor, void* object);

    // --- value operations -----------------------------------------------------------
    // Reads source's field at sourceProperty's offset.
    virtual void CopyValue(void* destination, const void* source, const CProperty& sourceProperty) const = 0;
    virtual bool IsEqual(const void* object, const void* other, const CProperty& otherProperty) const = 0;
    // Raw storage only; plain data needs nothing.
    virtual void ConstructValue(void* object) const;
    virtual void DestroyValue(void* object) const;
    virtual void SetDefault(void* object) const = 0;
    virtual void NotifyAfterRead(void* object, bool keepsIds) const;
    virtual CJString& GetValueText(const void* object, CJString& out) const = 0;

    // --- text form ----------------------------------------------------------------------
    // stream is the object stream being read; null when text comes from elsewhere.
    virtual void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const = 0;
    // One file line: SetValueFromText unless the property reads blocks itself.
    virtual void ReadValue(void* object, const CJString& name, const CJString& text, CObjectStream* stream,
                           uint32_t lineStart) const;
    virtual bool ShouldSave(const void* object) const;
    virtual bool IsDefault(const void* object) const;
    // "name=" without a line end.
    virtual void WriteTextName(const void* object, CObjectStream& stream) const;
    // The value text and a line end.
    virtual void WriteTextValue(const void* object, CObjectStream& stream) const;
    // <Tag>value</Tag> and a line end.
    virtual void WriteXml(const void* object, CObjectStream& stream) const;
    virtual void WriteTextValueRaw(const void* object, CObjectStream& stream) const;

    // --- binary and bit-packed forms ----------------------------------------------------
    virtual void WriteBinary(const void* object, CObjectStream& stream) const = 0;
    // False stops the binary read of the object.
    virtual bool ReadBinary(void* object, CObjectStream& stream) const = 0;
    // reference may be null (no baseline).
    virtual void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const;
    virtual void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const;

    // --- queries and walks ----------------------------------------------------------------
    virtual uint32_t GetBitMask() const;
    // True for file-line names this property claims besides its own.
    virtual bool MatchesName(const char* name) const;
    virtual void LoadReferencedItems(void* object) const;
    virtual void VisitValue(void* object, CPropertyTreeVisitor& visitor) const;

    // --- raw storage ----------------------------------------------------------------------
    virtual void* AllocateValue() const;                 // pool block of the storage size
    virtual void FreeValue(void* block) const;
    virtual void* AllocateValueArray(uint32_t count, uint32_t first, uint32_t last) const;  // heap
    virtual void FreeValueArray(void* block) const;
    virtual void MoveValue(void* destination, const void* source) const;  // byte copy

    // --- attributes ---------------------------------------------------------------------------
    const char* GetName() const { return m_Name.GetCString(); }
    const CJString& GetNameString() const { return m_Name; }
    const char* GetGroup() const { return m_Group.GetCString(); }
    const char* GetUnits() const { return m_Units.GetCString(); }
    const CJString& GetHelpText() const { return m_HelpText; }
    void SetHelpText(const char* text) { m_HelpText = text; }
    const CJString& GetAlternateName() const { return m_AlternateName; }
    void SetAlternateName(const char* text) { m_AlternateName = text; }
    void SetUnits(const char* text) { m_Units = text; }
    // The declared level, except 5 -> 0 and 4 -> 1 or 0 by the game's answer.
    int32_t GetVisibility() const;
    int32_t GetDeclaredLevel() const { return m_Level; }

    uint32_t GetFieldOffset() const { return m_FieldOffset; }
    uint32_t GetFieldSize() const { return m_FieldSize; }
    uint32_t GetStorageOffset() const { return m_StorageOffset; }
    uint32_t GetStorageSize() const { return m_StorageSize; }
    // A value that spans more than its field (an array record).
    void SetStorage(uint32_t offset, uint32_t size)
    {
        m_StorageOffset = offset;
        m_StorageSize = size;
    }
    void SetRange(int32_t low, int32_t high)
    {
        m_RangeLow = low;
        m_RangeHigh = high;
    }
    // The second range word: the width a declaration gives the row's
    // control (a list row's combo box); -1, as every class declares, keeps
    // the row's own.
    int32_t GetDisplayWidth() const { return m_RangeHigh; }

    bool IsAlwaysSaved() const { return m_bAlwaysSave; }
    void SetAlwaysSave(bool on) { m_bAlwaysSave = on; }
    bool OmitsDefault() const { return m_bOmitDefault; }
    void SetOmitDefault(bool on) { m_bOmitDefault = on; }
    bool IsTextSaved() const { return m_bTextSave; }
    void SetTextSave(bool on) { m_bTextSave = on; }
    bool IsBinarySaved() const { return m_bBinarySave; }
    void SetBinarySave(bool on) { m_bBinarySave = on; }
    bool IsSavedWithoutReferences() const { return m_bSaveWithoutReferences; }
    void SetSaveWithoutReferences(bool on) { m_bSaveWithoutReferences = on; }
    bool IsSavedWithReferences() const { return m_bSaveWithReferences; }
    void SetSaveWithReferences(bool on) { m_bSaveWithReferences = on; }
    // Whether a stream with (or without) a reference table writes it.
    bool IsSavedInReferenceMode(bool keepsIds) const
    {
        return keepsIds ? m_bSaveWithReferences : m_bSaveWithoutReferences;
    }
    bool IsTopLevel() const { return m_bTopLevel; }
    void SetTopLevel(bool on) { m_bTopLevel = on; }
    bool IsDynamic() const { return m_bDynamic; }
    void SetDynamic(bool on) { m_bDynamic = on; }
    bool HasOwnWindow() const { return m_bOwnWindow; }
    void SetOwnWindow(bool on) { m_bOwnWindow = on; }
    // The object editor puts the row on the line of the previous row, after
    // a caption with the property's name, instead of under a label.
    bool ContinuesPreviousRow() const { return m_bContinuesPreviousRow; }
    void SetContinuesPreviousRow(bool on) { m_bContinuesPreviousRow = on; }
    // A dynamic value the program attaches to an object for its own
    // bookkeeping (the holders of pointers cleared on its destruction): no
    // part of the object's value. Copies, comparisons, resets, reads and
    // files leave it alone; it lives as long as the object.
    bool IsBookkeeping() const { return m_bBookkeeping; }
    void SetBookkeeping(bool on) { m_bBookkeeping = on; }

    // --- dynamic values of an object (see DynamicProperties.h) ---------------------
    // Creates the object's value and sets its default; null when it has one.
    void* CreateDynamicValue(CObject& object);
    // Creates the value without a default, for a value about to be read.
    void* CreateDynamicValueForRead(CObject& object);
    bool RemoveDynamicValue(CObject& object);
    bool HasDynamicValue(const CObject& object) const;
    // Adds this property as a dynamic property of the class and every class
    // derived from it.
    void AddToClassAsDynamic(CClassInfo& classInfo, uint32_t mode);

    // The tag form of a name: ' ', '?', '&' and '\'' become '_'.
    static CJString& MakeXmlTag(const char* name, CJString& out);

protected:
    // The field of object as a T (the caller knows the field's type).
    template <class T> T& FieldOf(void* object) const
    {
        return *reinterpret_cast<T*>(static_cast<char*>(object) + m_FieldOffset);
    }
    template <class T> const T& FieldOf(const void* object) const
    {
        return *reinterpret_cast<const T*>(static_cast<const char*>(object) + m_FieldOffset);
    }

private:
    bool m_bAlwaysSave = true;
    bool m_bOmitDefault = false;
    CJString m_Name;
    CJString m_HelpText;
    CJString m_Group;
    uint32_t m_FieldOffset = 0;
    uint32_t m_FieldSize = 0;
    bool m_bTextSave = true;
    bool m_bBinarySave = true;
    bool m_bSaveWithoutReferences = true;
    bool m_bSaveWithReferences = true;
    uint32_t m_StorageOffset = 0;
    uint32_t m_StorageSize = 0;
    bool m_bTopLevel = true;
    int32_t m_Level = 0;
    CJString m_AlternateName;
    CJString m_Units;
    bool m_bDynamic = false;
    bool m_bOwnWindow = false;
    bool m_bContinuesPreviousRow = false;
    bool m_bBookkeeping = false;
    int32_t m_RangeLow = 0;
    int32_t m_RangeHigh = -1;
};
