// A private folder under the system temp folder, removed with its contents
// when the test ends, by the process that made it only: a death test's child
// that leaves through exit() runs the destructors of the parent's static
// folders too, and must not take a shared folder from under its parent.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "drova-test-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            m_Path = made;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!m_Path.empty() && getpid() == m_Maker)
            std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::string m_Path;
    pid_t m_Maker = getpid();
};
