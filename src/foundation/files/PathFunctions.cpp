/*
 * Edits and measures path text in place, in caller buffers or in CJString objects. Two private
 * backward scans find the last separator and the extension's dot, and the file-name, folder and
 * extension functions work from those offsets. The char versions allocate nothing and check no
 * capacity, so the caller provides room for the longer result and its terminator. The write-name
 * check and the folder-length functions scan for themselves.
 */
#include "foundation/files/PathFunctions.h"

#include <cstring>

#include "foundation/text/String.h"

namespace {

const char g_nullPathText[] = "In Path Name Null!";

// Index of the last separator, or -1.
int64_t LastSeparator(const char* path, size_t length)
{
    for (size_t i = length; i > 0; --i) {
        if (IsPathSeparator(path[i - 1]))
            return static_cast<int64_t>(i - 1);
    }
    return -1;
}

// Offset of the extension's '.' inside path (length when there is none).
size_t ExtensionOffset(const char* path, size_t length)
{
    // The search stops at the start of the file name, so a dot in a folder name is no extension:
    // "a.b/c" has its name at 4 and gives 5, its length.
    const size_t nameStart = static_cast<size_t>(LastSeparator(path, length) + 1);
    for (size_t i = length; i > nameStart; --i) {
        if (path[i - 1] == '.')
            return i - 1;
    }
    return length;
}

} // namespace

void AppendPathComponent(char* path, const char* name)
{
    if (!path || !name)
        return;
    const size_t length = std::strlen(path);
    if (length == 0) {
        std::memmove(path, name, std::strlen(name) + 1);
        return;
    }
    char* end = path + length;
    // An empty name still gets the separator: "Data" with "" becomes "Data/".
    if (!IsPathSeparator(end[-1]))
        *end++ = '/';
    std::memmove(end, name, std::strlen(name) + 1);
}

void AppendPathComponent(CJString& path, const char* name)
{
    if (!name)
        return;
    const uint32_t length = path.GetLength();
    if (length != 0) {
        const int last = path.GetAt(length - 1);
        if (last != '/' && last != '\\')
            path.AppendChar('/');
    }
    path.AppendChars(name);
}

void JoinPath(char* dest, const char* folder, const char* name)
{
    if (!dest)
        return;
    // A folder that is dest itself is already in place. The name is read after this copy, so it
    // must not lie in the part of dest that the folder overwrites.
    if (folder != dest) {
        if (folder)
            std::memmove(dest, folder, std::strlen(folder) + 1);
        else
            dest[0] = 0;
    }
    AppendPathComponent(dest, name);
}

const char* GetFileNamePart(const char* path)
{
    if (!path)
        return g_nullPathText;
    // Without a separator the index is -1, and adding 1 gives the start of the path.
    return path + (LastSeparator(path, std::strlen(path)) + 1);
}

void CutToFolder(char* path)
{
    if (!path)
        return;
    path[LastSeparator(path, std::strlen(path)) + 1] = 0;
}

void CutToFolder(CJString& path)
{
    const char* text = path.GetCString();
    path.SetLength(static_cast<int32_t>(LastSeparator(text, path.GetLength()) + 1));
}

char* FindFileExtension(char* path)
{
    if (!path)
        return nullptr;
    const size_t length = std::strlen(path);
    return path + ExtensionOffset(path, length);
}

const char* FindFileExtension(const char* path)
{
    return FindFileExtension(const_cast<char*>(path));
}

void ReplaceFileExtension(char* path, const char* newExtension)
{
    char* extension = FindFileExtension(path);
    if (!extension)
        return;
    if (!newExtension)
        newExtension = "";
    // With no old extension this writes at the terminator and so appends; "" moves just the
    // terminator, which cuts the extension off.
    std::memmove(extension, newExtension, std::strlen(newExtension) + 1);
}

void ReplaceFileExtension(CJString& path, const char* newExtension)
{
    path.SetLength(static_cast<int32_t>(ExtensionOffset(path.GetCString(), path.GetLength())));
    path.AppendChars(newExtension);
}

const char* GetCacheFolderName()
{
    return "Cache";
}

bool IsSafeWriteName(const char* name)
{
    if (!name || !name[0] || IsPathSeparator(name[0]))
        return false;
    if (name[1] == ':')
        return false;
    const char* component = name;
    // The terminator ends a component too, so the ".." in "a/.." is caught before the loop stops.
    // Names such as "a..b" pass, since the whole component must be two dots.
    for (const char* p = name;; ++p) {
        if (*p == 0 || IsPathSeparator(*p)) {
            if (p - component == 2 && component[0] == '.' && component[1] == '.')
                return false;
            if (*p == 0)
                break;
            component = p + 1;
        }
    }
    return true;
}

uint32_t GetFolderPartLength(const char* path)
{
    // Every lookup of a name in the archives asks this, several times.
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    // The later of the two separators wins: in "a/b\c" they stand at 1 and 3, which gives 4.
    const char* last = !slash || (backslash && backslash > slash) ? backslash : slash;
    return last ? uint32_t(last - path + 1) : 0;
}

uint32_t GetFolderPartLength(const CJString& path)
{
    const uint32_t count = path.GetLength();
    uint32_t length = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (IsPathSeparator(path.GetAt(i)))
            length = i + 1;
    }
    return length;
}
