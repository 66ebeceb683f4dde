/*
 * Holds two fixed choice tables and wraps each in a function-local static list, which is built on
 * the first call and shared by later ones.
 */
#include "foundation/lists/CodeTableList.h"

namespace {

// Values start at 1 while items count from 0, so "Slow" is item 2 with value 3.
const CCodeTableRow g_linearFastSlowRows[] = {
    { "Linear", nullptr, 1 },
    { "Fast", nullptr, 2 },
    { "Slow", nullptr, 3 },
    { nullptr, nullptr, 0 },
};

const CCodeTableRow g_justifyRows[] = {
    { "Justify Left", nullptr, 1 },
    { "Justify Center", nullptr, 2 },
    { "Justify Right", nullptr, 3 },
    { nullptr, nullptr, 0 },
};

} // namespace

CCodeTableList::CCodeTableList(const CCodeTableRow* table)
    : CStaticContentsList(&table->m_pName, sizeof(CCodeTableRow), table, &table->m_pAlternateName)
{
}

CCodeTableList& GetLinearFastSlowCodeTable()
{
    static CCodeTableList list(g_linearFastSlowRows);
    return list;
}

CCodeTableList& GetJustifyCodeTable()
{
    static CCodeTableList list(g_justifyRows);
    return list;
}
