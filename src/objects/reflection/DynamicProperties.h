// Dynamic properties: properties a class (and every class derived from it)
// acquires after its declaration, without a field in the object. An object
// that holds a value keeps it in its own store (CObject's second word);
// objects hold few, so the store is searched linearly.
//
// Each class record has a CDynamicPropertyRegistry of the dynamic properties
// its objects accept, sorted by name. One global registry holds every dynamic
// property of every class once and owns them.
#pragma once

#include <cstdint>

#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/memory/ArrayPOD.h"
#include "foundation/memory/PooledClassBase.h"

class CClassInfo;
class CJString;
class CProperty;

// One object's dynamic values: (property, value block) pairs in pool memory.
// A value block is the property's AllocateValue, built with ConstructValue.
class CDynamicPropertyValues : public CPooledClassBase {
public:
    struct Pair {
        CProperty* m_pProperty;
        void* m_pValue;
    };

    CDynamicPropertyValues() = default;
    ~CDynamicPropertyValues() { Clear(); }
    CDynamicPropertyValues(const CDynamicPropertyValues&) = delete;
    CDynamicPropertyValues& operator=(const CDynamicPropertyValues&) = delete;

    void* Find(const CProperty& property) const;
    int32_t IndexOf(const CProperty& property) const;
    void* GetOrCreate(CProperty& property);
    // Null when a value exists; else a new constructed (not defaulted) value.
    void* CreateIfAbsent(CProperty& property);
    // CreateIfAbsent, then the property's default.
    void* Add(CProperty& property);
    bool Remove(const CProperty& property);
    void RemoveAt(uint32_t index);
    // Every value destroyed and freed; the pair array goes back to the pool.
    void Clear();
    // Appends a constructed value without looking for an existing one (the
    // message reader builds stores pair by pair).
    void* Append(CProperty& property);
    // Destroys the value at index and puts a new constructed value of
    // property in its place.
    void* ReplaceAt(uint32_t index, CProperty& property);

    uint32_t GetCount() const { return m_Pairs.GetCount(); }
    CProperty* GetPropertyAt(uint32_t index) const { return m_Pairs[index].m_pProperty; }
    void* GetValueAt(uint32_t index) const { return m_Pairs[index].m_pValue; }

private:
    CArrayPOD<Pair> m_Pairs;
};

// Mode of a registry entry: 0 offered in the editor's list of properties
// that may be added to an object; other values shown disabled (attached by
// the program); 3 also created on every object's reset to defaults.
enum EDynamicPropertyMode : uint32_t {
    kDynamicOffered = 0,
    kDynamicProgramOnly = 1,
    kDynamicCreatedOnReset = 3,
};

class CDynamicPropertyRegistry : public CSimpleVirtualArray {
public:
    explicit CDynamicPropertyRegistry(bool owning = false)
        : m_bOwning(owning)
    {
    }
    // The owning registry deletes its properties.
    ~CDynamicPropertyRegistry() override;

    // Appends the entry and keeps the registry sorted by name (ignoring
    // case); a class registry also enters the property in the global one.
    void Add(CProperty* property, uint32_t mode);
    // Sorted search by name, then a linear search by alternate name.
    CProperty* FindByName(const char* name) const;
    bool Contains(const CProperty* property) const;

    CProperty* GetPropertyAt(uint32_t index) const { return m_Entries[index].m_pProperty; }
    uint32_t GetModeAt(uint32_t index) const { return m_Entries[index].m_Mode; }

    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    uint32_t GetCount() const override { return m_Entries.GetCount(); }

    // Every dynamic property of every class, once; built on first use,
    // destroyed at exit.
    static CDynamicPropertyRegistry& GetGlobal();
    // True once the global registry started to delete its properties.
    static bool IsShuttingDown();

private:
    struct Entry {
        CProperty* m_pProperty;
        uint32_t m_Mode;
    };

    CArrayPOD<Entry> m_Entries;
    bool m_bOwning;
};

// The start-up form of CProperty::AddToClassAsDynamic; helpText may be null.
// Returns the property, so a global initialiser can keep it.
CProperty* RegisterDynamicPropertyAtStartup(CProperty* property, CClassInfo& classInfo, uint32_t mode,
                                            const char* helpText);
