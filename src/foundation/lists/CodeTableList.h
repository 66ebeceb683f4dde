// Code tables: the named choices behind enumerated properties. A table is an
// array of rows {name, alternate name or null, value} ended by a row whose
// name is null; item i of the list is row i.
#pragma once

#include "foundation/lists/StaticContentsList.h"

struct CCodeTableRow {
    const char* m_pName;
    const char* m_pAlternateName;
    uint32_t m_Value;
};

class CCodeTableList : public CStaticContentsList {
public:
    explicit CCodeTableList(const CCodeTableRow* table);

    const CCodeTableRow* GetRows() const { return static_cast<const CCodeTableRow*>(GetTable()); }
};

// The two tables built at start-up: {"Linear" 1, "Fast" 2, "Slow" 3} and
// {"Justify Left" 1, "Justify Center" 2, "Justify Right" 3}.
CCodeTableList& GetLinearFastSlowCodeTable();
CCodeTableList& GetJustifyCodeTable();
