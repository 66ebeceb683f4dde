// CClassInfoList: the process-wide registry of class records, through which
// object files create objects by class name. Every registered class enters
// it from a static RegisterClassAtStartup object; the framework then sorts it
// once (SortByName) so lookups use binary search.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/memory/ArrayPOD.h"

class CClassInfo;
class CJString;
class CObject;

class CClassInfoList : public CSimpleVirtualArray {
public:
    // Built on first use; its destruction at exit deletes every registered
    // record.
    static CClassInfoList& GetInstance();

    ~CClassInfoList() override;

    // Appends the record and clears the sorted flag. When a record of the
    // same name is registered, the one with the higher version stays: false
    // when the existing one is not lower (the registry is unchanged);
    // otherwise the old record leaves the registry, not deleted.
    bool Register(CClassInfo* record);
    // Ignoring case; a name that does not begin with 'C' is tried once more
    // with "C" in front ("Frame" finds "CFrame"). outIndex gets the index or
    // -1. Unsorted: the last match wins.
    CClassInfo* FindByName(const char* name, int32_t* outIndex = nullptr) const;
    CClassInfo* GetAt(uint32_t index) const;  // null past the end
    int32_t IndexOf(const CClassInfo* record) const;
    // The records derived from base (base itself among them; every record
    // for null), in registry order. Kept per base until the registry
    // changes: the object editor's class choosers ask for the same few
    // bases each time a row is built, and the registry holds every class
    // of the program.
    const std::vector<CClassInfo*>& GetRecordsDerivedFrom(const CClassInfo* base) const;
    // Case-insensitive order; later registrations clear the sorted flag.
    void SortByName();
    // A new object of the named class. For an unknown or abstract class:
    // null, or with reportErrors the fatal report and the end of the process.
    CObject* CreateObjectByClassName(const char* name, bool reportErrors) const;

    // --- named-item array of the records --------------------------------------------
    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    uint32_t GetCount() const override { return m_Records.GetCount(); }
    // Removes the entry without deleting the record.
    void RemoveAt(uint32_t index) override;

private:
    CClassInfoList();
    int32_t FindIndexOnce(const char* name) const;
    [[noreturn]] void ReportBadClassName(const char* name, bool isAbstract) const;

    // Unsorted, the name (folded to lower case) of each record with the
    // index of its last record of that name: what the scan from the end
    // would find. Kept up as records are registered, made again on the
    // first lookup after a removal.
    struct SNameIndex;
    void NoteRegistered(uint32_t index) const;

    CArrayPOD<CClassInfo*> m_Records;
    mutable std::unique_ptr<SNameIndex> m_pNameIndex;
    // GetRecordsDerivedFrom's answers, dropped whenever a record enters or
    // leaves the registry or it is sorted.
    struct SDerivedIndex;
    mutable std::unique_ptr<SDerivedIndex> m_pDerivedIndex;
    // The index the last successful lookup found, while the records and the
    // sorted flag are as they were then (-1: none). Files name the same few
    // classes over and over, and an unsorted registry is searched linearly.
    mutable int32_t m_LastFound = -1;
    mutable bool m_bLastFoundSorted = false;
};

// The static registration object of one reflected class (see
// ReflectionMacros.h): builds the record and enters it in the registry.
class RegisterClassAtStartup {
public:
    explicit RegisterClassAtStartup(CClassInfo* (*getClassInfo)());
};
