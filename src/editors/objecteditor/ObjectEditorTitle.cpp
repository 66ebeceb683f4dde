/*
 * Builds a window title by cutting up a path as plain text, without touching the disk. Both kinds
 * of slash separate folders, and a null argument counts as empty text.
 */
#include "editors/objecteditor/ObjectEditorTitle.h"

#include <string>

namespace {

size_t LastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

} // namespace

CJString MakeObjectEditorTitle(const char* fileName, const char* className)
{
    const std::string path(fileName ? fileName : "");
    const size_t separator = LastSeparator(path);
    const std::string folder = separator == std::string::npos ? std::string() : path.substr(0, separator);
    std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const size_t dot = name.rfind('.');
    // Only the last extension goes: "a.b.txt" gives "a.b".
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    // "seq/-Run/Properties.txt" has the folder "seq/-Run" and so the name "Run". Without a folder
    // the name stays "Properties".
    if (CJString(name.c_str()).CompareNoCaseChars("Properties") == 0 && !folder.empty()) {
        const size_t folderSeparator = LastSeparator(folder);
        name = folderSeparator == std::string::npos ? folder : folder.substr(folderSeparator + 1);
        if (!name.empty() && name[0] == '-')
            name.erase(0, 1);
    }
    CJString title;
    title.Format("%s : %s", name.c_str(), className ? className : "");
    return title;
}
