// The two searches of the asset dependency browser, both walks of objects'
// property trees. An asset refers to another through a list property whose
// value is the other's index in its registered library.
//
// CAssetDependencyFinder answers which assets refer to a target: nothing
// indexes references, so it loads every object of every registered library
// and walks each. CAssetForwardDependencyFinder answers which assets one
// object refers to, walking that object alone.
//
// Each finding is a pair (item, library) and a row of text with four
// tab-separated fields: the library's name, the item's file name, the
// property's name and the item's full name.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/lists/DynamicList.h"
#include "objects/reflection/PropertyTreeVisitor.h"

class CProperty;
class CVirtualArray;

struct CAssetDependencyPair {
    uint32_t m_Item = 0;
    CVirtualArray* m_pList = nullptr;
};

class CAssetDependencyResults : public CPropertyTreeVisitor {
public:
    CAssetDependencyResults() = default;
    virtual ~CAssetDependencyResults() = default;
    CAssetDependencyResults(const CAssetDependencyResults&) = delete;
    CAssetDependencyResults& operator=(const CAssetDependencyResults&) = delete;

    void EnterObject(CObject&) override { }
    void LeaveObject(CObject&) override { }

    void Clear();
    uint32_t GetPairCount() const { return uint32_t(m_Pairs.size()); }
    // index must be below the count.
    const CAssetDependencyPair& GetPair(uint32_t index) const { return m_Pairs[index]; }
    // The rows, one per pair in the same order: what the result lists show.
    CDynamicList& GetRows() { return m_Rows; }

protected:
    void Add(uint32_t item, CVirtualArray* list, const CProperty& property);

private:
    std::vector<CAssetDependencyPair> m_Pairs;
    CDynamicList m_Rows;
};

class CAssetDependencyFinder : public CAssetDependencyResults {
public:
    // Every object of every registered library that holds objects is loaded
    // (as the library loads it: a broken file gets the library's report)
    // and walked; each list value naming the target adds the walked item.
    // The window messages are pumped once per library, so the program
    // keeps answering. Loaded objects stay loaded.
    void Find(CVirtualArray* targetList, uint32_t targetItem);

    void VisitListValue(uint32_t index, const CListPropertyABC& property, void* object) override;

private:
    CVirtualArray* m_pTargetList = nullptr;
    uint32_t m_TargetItem = 0;
    int32_t m_CurrentItem = -1;
    CVirtualArray* m_pCurrentList = nullptr;
};

class CAssetForwardDependencyFinder : public CAssetDependencyResults {
public:
    // Each list value of a registered library adds the item it names,
    // except the placeholder item 0 whose name begins with "!" (a default
    // font) and a value the library does not hold (a stale index in a file).
    void VisitListValue(uint32_t index, const CListPropertyABC& property, void* object) override;
};

// The row of a finding: "<list>\t<file name>\t<property>\t<item name>".
CJString& MakeAssetDependencyRow(CJString& out, uint32_t item, CVirtualArray& list, const CProperty& property);
