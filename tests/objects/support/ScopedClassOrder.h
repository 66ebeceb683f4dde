// Puts the process-wide class registry back in the order it had, with its
// sorted flag, when the scope ends: a test that sorts it (as the
// framework's start-up does) would otherwise hand later tests of the same
// program another class order. Classes registered meanwhile stay, after
// the others.
#pragma once

#include <algorithm>
#include <vector>

#include "objects/reflection/ClassInfoList.h"

class ScopedClassOrder {
public:
    ScopedClassOrder()
        : m_bSorted(CClassInfoList::GetInstance().IsSorted())
    {
        const CClassInfoList& registry = CClassInfoList::GetInstance();
        for (uint32_t i = 0; i < registry.GetCount(); ++i)
            m_Order.push_back(registry.GetAt(i));
    }
    ~ScopedClassOrder()
    {
        CClassInfoList& registry = CClassInfoList::GetInstance();
        std::vector<CClassInfo*> order;
        for (CClassInfo* record : m_Order) {
            if (registry.IndexOf(record) >= 0)
                order.push_back(record);
        }
        for (uint32_t i = 0; i < registry.GetCount(); ++i) {
            if (std::find(m_Order.begin(), m_Order.end(), registry.GetAt(i)) == m_Order.end())
                order.push_back(registry.GetAt(i));
        }
        while (registry.GetCount() > 0)
            registry.RemoveAt(registry.GetCount() - 1);
        for (CClassInfo* record : order)
            registry.Register(record);
        registry.SetSorted(m_bSorted);
    }
    ScopedClassOrder(const ScopedClassOrder&) = delete;
    ScopedClassOrder& operator=(const ScopedClassOrder&) = delete;

private:
    std::vector<CClassInfo*> m_Order;
    bool m_bSorted;
};
