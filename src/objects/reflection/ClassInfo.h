// CClassInfo: the record a reflected class keeps of itself, built once on
// first use: name, version, parent, instance size, factories and the ordered
// list of its properties. The list starts with clones of the parent's
// properties in the parent's order, so property i means the same field in a
// class and in every class derived from it ("Dynamic Properties" is always
// property 0). The record owns its properties.
//
// Records are items of the class registry (CClassInfoList) and are themselves
// named-item arrays of their properties, so browsers can list either.
#pragma once

#include <cstdint>

#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/memory/ArrayPOD.h"
#include "foundation/text/String.h"

class CDynamicPropertyRegistry;
class CObject;
class CProperty;

class CClassInfo : public CSimpleVirtualArray {
public:
    // Adds the class's own properties; may set help text, category and
    // ignored names.
    using RegisterPropertiesFunction = void (*)(CClassInfo& classInfo);

    ~CClassInfo() override;

    // --- the record ---------------------------------------------------------------------
    const char* GetName() const { return m_pName; }
    // The stored version: the declared one adjusted by the property counts of
    // the class and its ancestors, so binary records of an older layout fail.
    float GetVersion() const { return m_Version; }
    CClassInfo* GetParent() const { return m_pParent; }
    uint32_t GetInstanceSize() const { return m_InstanceSize; }
    bool IsAbstract() const { return m_bAbstract; }
    const CJString& GetHelpText() const { return m_HelpText; }
    void SetHelpText(const char* text) { m_HelpText = text; }
    const CJString& GetCategory() const { return m_Category; }
    void SetCategory(const char* text) { m_Category = text; }
    // Whether the object editor's class choosers list the class (abstract
    // classes never are); on unless the registration turns it off.
    bool IsOfferedInClassChoosers() const { return m_bOfferedInClassChoosers; }
    void SetOfferedInClassChoosers(bool offered) { m_bOfferedInClassChoosers = offered; }
    // True for this record, an ancestor, or null.
    bool IsDerivedFrom(const CClassInfo* other) const;
    uint32_t GetDerivedClassCount() const { return m_DerivedClasses.GetCount(); }
    CClassInfo* GetDerivedClassAt(uint32_t index) const { return m_DerivedClasses[index]; }

    // --- names ----------------------------------------------------------------------------
    // The name without a leading 'C' when the next letter is upper case.
    CJString& GetShortName(CJString& out) const;
    // The short name without removeText (may be null), with a blank before
    // every capital after the first character: "Frame Overlay Timeline".
    CJString& GetFriendlyName(CJString& out, const char* removeText = nullptr) const;

    // --- factories --------------------------------------------------------------------------
    // A new pooled object, or null for classes that make none.
    virtual CObject* CreateObject() const = 0;
    // A new array of count objects (new[]), or null.
    virtual CObject* CreateObjectArray(uint32_t count) const = 0;

    // --- properties ---------------------------------------------------------------------------
    // Takes ownership; low and high are the property's range words.
    CProperty* AddProperty(CProperty* property, int32_t low = 0, int32_t high = -1);
    // The property added last (to set its attributes), or null.
    CProperty* GetLastProperty() const;
    uint32_t GetPropertyCount() const { return m_Properties.GetCount(); }
    CProperty* GetPropertyAt(uint32_t index) const { return m_Properties[index]; }
    uint32_t GetFirstOwnPropertyIndex() const { return m_FirstOwnProperty; }
    // By name (hinted first, then in order), then by alternate name, ignoring
    // case. outIndex receives the index or -1.
    CProperty* FindProperty(const char* name, int32_t* outIndex = nullptr) const;
    CProperty* FindPropertyClaimingName(const char* name) const;

    // --- ignored names (file lines the class drops without complaint) --------------------
    void AddIgnoredPropertyName(const char* name);  // a literal: kept by address
    // Listed here or in an ancestor, ignoring case.
    bool IsIgnoredPropertyName(const char* name) const;

    // --- dynamic properties ----------------------------------------------------------------------
    CDynamicPropertyRegistry& GetDynamicPropertyRegistry() const { return *m_pDynamicProperties; }
    // Marks the property dynamic and enters it here and in every derived
    // record, present and future.
    void AddDynamicProperty(CProperty* property, uint32_t mode);

    // --- named-item array of the properties ----------------------------------------------------
    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    uint32_t GetCount() const override { return m_Properties.GetCount(); }

protected:
    // Builds the record: see CNormalClassInfo, the only kind of record.
    CClassInfo(const char* name, double declaredVersion, CClassInfo* parent, uint32_t instanceSize, bool isAbstract);
    // The parent's clones, the registration, then the stored version.
    void BuildProperties(RegisterPropertiesFunction registerProperties, double declaredVersion);

private:
    // Appends the child and gives it every dynamic property of this record.
    void AddChildClass(CClassInfo* child);

    CArrayPOD<CProperty*> m_Properties;
    uint32_t m_FirstOwnProperty = 0;
    const char* m_pName;
    float m_Version = 0.0f;
    CJString m_HelpText;
    CJString m_Category;
    CClassInfo* m_pParent;
    CArrayPOD<CClassInfo*> m_DerivedClasses;
    CDynamicPropertyRegistry* m_pDynamicProperties;
    bool m_bAbstract;
    bool m_bOfferedInClassChoosers = true;
    uint32_t m_InstanceSize;
    CArrayPOD<const char*> m_IgnoredPropertyNames;
};

class CNormalClassInfo : public CClassInfo {
public:
    using CreateFunction = CObject* (*)();
    using CreateArrayFunction = CObject* (*)(uint32_t count);

    // Stores itself in *storage before the registration runs, so that
    // SGetClassInfo calls made by the registration see the record. parent is
    // null only for "CObject".
    CNormalClassInfo(CClassInfo** storage, const char* name, double declaredVersion, CClassInfo* parent,
                     uint32_t instanceSize, bool isAbstract, CreateFunction create, CreateArrayFunction createArray,
                     RegisterPropertiesFunction registerProperties);

    CObject* CreateObject() const override;
    CObject* CreateObjectArray(uint32_t count) const override;

private:
    CreateFunction m_pCreate;
    CreateArrayFunction m_pCreateArray;
};
