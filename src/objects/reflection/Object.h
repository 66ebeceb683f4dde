// CObject: the root of every reflected class (assets, data records, editor
// objects). An object carries no description of itself: its class record
// (CClassInfo) lists its fields as properties, and CObject drives every
// generic operation (reset, copy, compare, clone, describe, walk, the file
// and message forms) through that list.
//
// C++ builds and destroys the members of a reflected class; the properties
// only describe them. Every plain member must be value-initialised.
//
// Declare a reflected class with the helpers of ReflectionMacros.h.
#pragma once

#include <cstdint>

#include "foundation/memory/PooledClassBase.h"

class CBitMessageBuffer;
class CClassInfo;
class CDynamicPropertyRegistry;
class CDynamicPropertyValues;
class CGenericTypedCObjectPointer;
class CJString;
class CMessage;
class CObjectEditor;
class CObjectStream;
class CProperty;
class CPropertyEditNotice;
class CPropertyTreeVisitor;

// Anything that can be notified by a sender.
class CSubscriber : public CPooledClassBase {
public:
    virtual void Notify(CSubscriber* sender, CMessage* message);
    virtual ~CSubscriber() = default;
};

class CObject : public CSubscriber {
public:
    CObject() = default;
    // Frees the dynamic values.
    ~CObject() override;
    // Copies go through CopyPropertiesFrom or Clone, which know the class.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static CClassInfo* SGetClassInfo();
    virtual CClassInfo* GetClassInfo() const;

    // --- editor slots (the editors call them; the base does nothing) -------------
    // While the object editor builds its rows: a class adds its own panels.
    virtual void CreateCustomEditors(CObjectEditor* editor);
    // After an edit through the object editor: the notice names the row's
    // top-level property, so a class can refresh what depends on it.
    virtual void OnPropertyEdited(const CPropertyEditNotice& notice);
    // Once the window is built: a class adds its buttons.
    virtual void AddEditorControls(CObjectEditor* editor);
    // The editor closed for good (not when it is only rebuilt).
    virtual void OnObjectEditorClosed();
    // Whether the editor lists this object's rows inside its owner's editor
    // (under an object-pointer row that asks the object) rather than behind
    // a button of its own. owner is the structure holding the pointer.
    virtual bool IsEditedInline(const void* owner) const;

    // --- tree passes -----------------------------------------------------------------------
    // Each property's LoadReferencedItems: prepares a whole object tree.
    virtual void LoadReferencedItems();
    virtual void VisitPropertyTree(CPropertyTreeVisitor& visitor);

    // --- text, XML and binary hooks -----------------------------------------------------
    // ORed into the flags of a save to file.
    virtual uint32_t GetSaveFlags() const;
    // Called after the property lines of the text form.
    virtual void WriteCustomText(CObjectStream& stream);
    virtual bool UsesIndentation() const;
    virtual bool KeepsObjectIds() const;
    virtual bool OmitsDefaultValues() const;
    // A text line whose name the class does not know: a dynamic property of
    // the class reads it; anything else is skipped with its nested block.
    virtual void ReadCustomProperties(const CJString& name, const CJString& value, CObjectStream& stream);
    virtual void WriteCustomXml(CObjectStream& stream);
    virtual void WriteCustomBinary(CObjectStream& stream);
    // Its result is the result of the binary read.
    virtual bool ReadCustomBinary(CObjectStream& stream);

    // --- text and binary forms of the object ----------------------------------------------
    // The object's block; withHeader adds the class-name line and the braces.
    void WriteText(CObjectStream& stream, bool withHeader);
    // Reads property lines into the object. inlineMode: no header, and the
    // parse returns (true, positioned at that line) at a "}" line, at a line
    // the class does not resolve, and when the first property read reappears
    // (the next element of a repeated embedded object begins).
    bool ParseClassBlock(CObjectStream& stream, bool inlineMode);
    // BeforeRead, ResetToDefaults, ParseClassBlock, then AfterRead.
    bool ReadTextBody(CObjectStream& stream);
    // Reads the file into this object; false (after ResetToDefaults) when it
    // cannot be opened.
    bool LoadFromFile(const char* name, uint32_t modeFlags);
    // Writes the text form through a temporary file renamed over it; true
    // when the file already holds exactly that text. False on any failure,
    // leaving the old file as it was.
    bool SaveToFile(const char* name, uint32_t flags);
    void WriteXml(CObjectStream& stream);
    // The binary record: a cache; any change of the class's property list
    // or version makes old records fail ReadBinary.
    void WriteBinary(CObjectStream& stream);
    bool ReadBinary(CObjectStream& stream);
    // The text form (with its class line) in a malloc'd block the caller
    // frees; size receives the byte count. Null when memory runs out.
    uint8_t* WriteToMemory(uint32_t& size);

    // --- bit-packed delta form ------------------------------------------------------------
    // One "unchanged" bit per property (against baseline, which may be null),
    // then the changed values.
    virtual void WriteToMessage(CBitMessageBuffer& buffer, const CObject* baseline) const;
    // Needs the same class, with the same property list, as the writer.
    virtual void ReadFromMessage(CBitMessageBuffer& buffer);

    // --- read and write protocol --------------------------------------------------------------
    virtual void BeforeRead();
    // holder says where the object is referenced from; an override may put a
    // replacement there. Null when the read keeps object ids.
    virtual void AfterRead(CGenericTypedCObjectPointer* replacementHolder);
    virtual void BeforeWrite();

    // --- generic operations over the property list ------------------------------------
    // Each property's default, then the dynamic values of mode 3.
    virtual void ResetToDefaults();
    // Copies the properties of the common class and resets the rest.
    virtual void CopyPropertiesFrom(const CObject& source);
    virtual uint32_t GetMemoryUsage() const;
    // Friendly class name and the texts of the first two visible properties,
    // each followed by a blank.
    virtual CJString& GetDescription(CJString& out, const char* removeText) const;

    // Same class record and every property equal.
    bool IsEqual(const CObject& other) const;
    bool AreAllPropertiesDefault() const;
    // A new object of the same class with every property copied; null for
    // classes that make no objects.
    CObject* Clone() const;
    // A new object of the same class, not copied.
    CObject* CreateObjectOfSameClass() const;
    bool IsKindOf(const CClassInfo* classInfo) const;
    // The property's SetValueFromText on this object.
    void SetPropertyFromText(const CProperty& property, const CJString& text, CObjectStream* stream);

    // --- dynamic values ------------------------------------------------------------------------------
    CDynamicPropertyRegistry& GetDynamicPropertyRegistry() const;
    // The new value set to its default; null when the object holds one.
    void* AddDynamicPropertyValue(CProperty& property);
    void* GetOrCreateDynamicPropertyValue(CProperty& property);
    // A new constructed value (not defaulted); null when the object holds one.
    void* CreateDynamicPropertyValue(CProperty& property);
    void* FindDynamicPropertyValue(const CProperty& property) const;
    bool HasDynamicPropertyValue(const CProperty& property) const;
    bool RemoveDynamicPropertyValue(const CProperty& property);
    void FreeDynamicPropertyValues();
    // Frees every value but the bookkeeping ones (CProperty::IsBookkeeping).
    void FreeDynamicPropertyData();
    // Null until the first value; the store of "Dynamic Properties".
    CDynamicPropertyValues* GetDynamicPropertyValues() const { return m_pDynamicValues; }
    CDynamicPropertyValues& GetOrCreateDynamicPropertyValues();

private:
    static void RegisterProperties(CClassInfo& classInfo);

    CDynamicPropertyValues* m_pDynamicValues = nullptr;
};

// Called once per object the text and binary readers start to read; null
// switches it off. The game sets it for its loading screen.
using ObjectLoadProgressCallback = void (*)();
void SetObjectLoadProgressCallback(ObjectLoadProgressCallback callback);
ObjectLoadProgressCallback GetObjectLoadProgressCallback();
