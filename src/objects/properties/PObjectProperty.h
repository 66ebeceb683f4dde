// CPObjectProperty: a field that points to an owned object of a required
// class or of a class derived from it (an overlay's "Options", a frame's
// "Palette"). The property creates, replaces, copies and deletes the pointed
// object, checks its class when reading, and writes the class name with the
// object's block so that any derived class round-trips.
//
// The field is one CObject* (null allowed): a COwnedObjectPointer<T> member,
// whose destructor deletes the object with its owner.
//
// Text forms:
//   Options=CDerivedOptions     the class, then its block
//   {
//       ...
//   }
//   Options=                    null
//   Second Property=value       short form: a line naming the required
//                               class's first own property starts an object
//                               of the required class whose lines follow
//                               inline in the owner's block
#pragma once

#include <cstdint>

#include "objects/properties/Property.h"

class CPObjectProperty : public CProperty {
public:
    // Called instead of storing: receives the owner (or the dynamic value
    // block) and the new object, whose ownership it takes.
    using Setter = void (*)(void* object, CObject* pointer);

    // unusedOffset: a repeated field offset that the declarations carry and
    // nothing reads. defaultClass: SetDefault creates an object of it.
    CPObjectProperty(const char* name, uint32_t fieldOffset, uint32_t fieldSize, uint32_t unusedOffset,
        CClassInfo* requiredClass, int32_t level, CClassInfo* defaultClass = nullptr,
        Setter setter = nullptr);
    ~CPObjectProperty() override;
    CPObjectProperty& operator=(const CPObjectProperty&) = delete;

    // --- attributes ---------------------------------------------------------------------
    CClassInfo* GetRequiredClass() const { return m_pRequiredClass; }
    CClassInfo* GetDefaultClass() const { return m_pDefaultClass; }
    // Drops the default image.
    void SetDefaultClass(CClassInfo* defaultClass);
    bool HasDefaultImage() const { return m_pDefaultImage != nullptr; }
    // --- editor options ---------------------------------------------------------------
    // Whether the field may hold no object: the editor offers "(none)",
    // "Delete" and cutting the object (on by default).
    void SetMayBeEmpty(bool on) { m_bMayBeEmpty = on ? 1 : 0; }
    bool MayBeEmpty() const { return m_bMayBeEmpty != 0; }
    // Whether the editor lets the object be replaced or deleted (on by
    // default); off leaves its class chooser disabled.
    void SetChangeable(bool on) { m_bChangeable = on ? 1 : 0; }
    bool IsChangeable() const { return m_bChangeable != 0; }
    // "Delete" of an object that asks to be edited inline (mode 2) puts the
    // default back instead of leaving the field empty.
    void SetResetOnDelete(bool on) { m_bResetOnDelete = on ? 1 : 0; }
    bool ResetsOnDelete() const { return m_bResetOnDelete != 0; }
    // A class between the required class and the offered classes: the
    // chooser lists only classes derived from it until "more" is pressed.
    void SetNarrowerClass(CClassInfo* narrower) { m_pNarrowerClass = narrower; }
    CClassInfo* GetNarrowerClass() const { return m_pNarrowerClass; }
    // Whether the pointed object's properties are edited as rows of the
    // owner: kNeverInline, kAlwaysInline, or kAskObjectInline (the object's
    // IsEditedInline answers).
    static constexpr uint32_t kNeverInline = 0;
    static constexpr uint32_t kAlwaysInline = 1;
    static constexpr uint32_t kAskObjectInline = 2;
    void SetInlineMode(uint32_t mode) { m_InlineMode = mode <= kAskObjectInline ? mode : kNeverInline; }
    uint32_t GetInlineMode() const { return m_InlineMode; }
    // Expanded mode is always inline (true) or never (false).
    void SetTestMode(bool expanded) { SetInlineMode(expanded ? kAlwaysInline : kNeverInline); }
    // Whether the object's pointed object is edited inline, by the mode.
    bool TestPointedObject(const void* object) const;
    Setter GetSetter() const { return m_pSetter; }
    // The pointer held in object's field.
    CObject* GetPointer(const void* object) const { return PointerOf(object); }
    // Off: the text form holds the pointed object's lines without the
    // property's name, the class name and the braces.
    void SetWritesHeader(bool on) { m_bHeader = on ? 1 : 0; }
    bool WritesHeader() const { return m_bHeader != 0; }

    // --- the pointed object -------------------------------------------------------------
    // A new object of the default class reset to its defaults; else one
    // loaded from the default image; else null.
    CObject* GetDefaultObject() const;
    // For a dynamic property: the object's value of it, null without one.
    CObject* GetDynamicPointer(const CObject& object) const;
    // Gets or creates the object's value of this dynamic property and stores
    // pointer there (through the setter when there is one).
    void SetDynamicPointer(CObject& object, CObject* pointer);

    // --- CProperty ------------------------------------------------------------------------
    // The clone keeps a default image of this property's default object in
    // place of the default class.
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
    // The pointed object's class name; "" for null.
    CJString& GetValueText(const void* object, CJString& out) const override;

    void SetValueFromText(void* object, const CJString& text, CObjectStream* stream) const override;
    void ReadValue(void* object, const CJString& name, const CJString& text, CObjectStream* stream,
        uint32_t lineStart) const override;
    void WriteTextName(const void* object, CObjectStream& stream) const override;
    void WriteTextValue(const void* object, CObjectStream& stream) const override;
    void WriteTextValueRaw(const void* object, CObjectStream& stream) const override;

    // The class name (length-prefixed, "" for null), then the object's
    // record. A read fails for a name that does not fit 255 characters, an
    // unknown or abstract class, or one that does not derive from the
    // required class: binary records are caches and get rebuilt.
    void WriteBinary(const void* object, CObjectStream& stream) const override;
    bool ReadBinary(void* object, CObjectStream& stream) const override;
    void WriteToMessage(const void* object, CBitMessageBuffer& buffer, const void* reference) const override;
    // A class the receiver cannot hold here, or a "same class" bit while it
    // holds nothing, fails the buffer's read.
    void ReadFromMessage(void* object, CBitMessageBuffer& buffer) const override;

    // The required class's first own property names the short form.
    bool MatchesName(const char* name) const override;
    void LoadReferencedItems(void* object) const override;
    void VisitValue(void* object, CPropertyTreeVisitor& visitor) const override;

private:
    CPObjectProperty(const CPObjectProperty& other);

    CObject*& PointerOf(void* object) const { return FieldOf<CObject*>(object); }
    CObject* PointerOf(const void* object) const { return FieldOf<CObject*>(object); }
    void DeleteObject(void* object) const;
    // The new object reads its block (or, in short form, the owner's lines
    // from lineStart); the after-read hook follows a clean read.
    void ReadObjectBlock(void* object, CObjectStream* stream, bool shortForm, uint32_t lineStart) const;

    CClassInfo* m_pRequiredClass;
    CClassInfo* m_pDefaultClass;
    // Text object image (class line and block); malloc'd, owned.
    uint8_t* m_pDefaultImage = nullptr;
    uint32_t m_DefaultImageSize = 0;
    Setter m_pSetter;
    CClassInfo* m_pNarrowerClass = nullptr;
    uint8_t m_bMayBeEmpty = 1;
    uint8_t m_bChangeable = 1;
    uint8_t m_bResetOnDelete = 0;
    uint32_t m_InlineMode = kNeverInline;
    uint8_t m_bHeader = 1;
};
