/*
 * Writes each problem line out at once and counts it.
 */
#include "CheckReport.h"

#include <ostream>

void CCheckReport::List(const std::string& line)
{
    m_Out << line << '\n';
    ++m_Count;
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}
