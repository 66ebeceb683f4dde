// The check's list of problems: one line each, written as found, counted so
// the check knows its exit code.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

class CCheckReport {
public:
    explicit CCheckReport(std::ostream& out)
        : m_Out(out)
    {
    }

    // One problem; the line says what is wrong and where.
    void List(const std::string& line);
    size_t GetCount() const { return m_Count; }

private:
    std::ostream& m_Out;
    size_t m_Count = 0;
};

// name in double quotes, as the engine's own reports quote item names.
std::string Quoted(const std::string& name);
