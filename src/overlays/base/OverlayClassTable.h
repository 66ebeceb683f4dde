// The reflected classes of the overlays, with the parents and versions that
// stored layouts depend on. Each class registers itself where it is defined
// (DEFINE_CLASS_INFO); this table is the list they must match, checked by
// the tests. A new overlay kind adds its row here.
#pragma once

#include <cstdint>
#include <span>

struct COverlayClassRow {
    const char* m_pName;
    const char* m_pParentName;
    float m_Version;
    bool m_bAbstract;
};

std::span<const COverlayClassRow> GetOverlayClassTable();
