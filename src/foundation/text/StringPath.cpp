// CJString path joining and splitting. Joins insert '/'; splitting accepts
// '/' and '\' alike, since data written on the original platform uses both.
#include <cstring>

#include "foundation/text/String.h"

namespace {

bool EndsWithSlash(const CJString& text)
{
    uint32_t length = text.GetLength();
    return length > 0 && text.GetAtOrZero(length - 1) == '/';
}

}  // namespace

void CJString::AppendPathCharsN(const char* text, uint32_t n)
{
    if (!text)
        text = "";
    if (PointsIntoBuffer(text)) {
        // The '/' may move the buffer text lives in.
        CJString copy(text, n);
        AppendPathCharsN(copy.GetCString(), n);
        return;
    }
    if (IsNotEmpty() && !EndsWithSlash(*this))
        AppendChar('/');
    AppendCharsN(text, n);
}

void CJString::AppendPathChars(const char* text)
{
    if (!text)
        text = "";
    AppendPathCharsN(text, static_cast<uint32_t>(std::strlen(text)));
}

void CJString::AppendPath(const CJString& component)
{
    CJString keep(component);  // component may be this string
    if (IsNotEmpty() && !EndsWithSlash(*this))
        AppendChar('/');
    AppendString(keep);
}

void CJString::JoinPath(const CJString& a, const CJString& b)
{
    CJString second(b);  // b may be this string
    Assign(a);
    Reserve(GetLength() + 1 + second.GetLength());
    AppendPath(second);
}

void CJString::JoinPathAndAppend(const CJString& a, const CJString& b, const CJString& c)
{
    CJString last(c);  // c may be this string
    JoinPath(a, b);
    AppendString(last);
}

void CJString::SetDerivedFilePath(const CJString& base, const CJString& source, const CJString& subName,
                                  const char* suffix)
{
    CJString folder;
    CJString name;
    SplitPath(source, &folder, &name);
    CJString sub(subName);  // subName may be this string
    Assign(base);
    AppendPath(folder);
    AppendPathChars("-");
    AppendString(name);
    AppendPath(sub);
    AppendChars(suffix);
}

void SplitPath(const CJString& path, CJString* folder, CJString* name)
{
    CJString source(path);  // path may be one of the outputs
    int32_t slash = source.FindChar(u'/', source.GetLength() - 1, false);
    int32_t backslash = source.FindChar(u'\\', source.GetLength() - 1, false);
    int32_t separator = slash > backslash ? slash : backslash;
    if (separator < 0) {
        if (folder)
            folder->Empty();
        if (name)
            name->Assign(source);
        return;
    }
    if (folder)
        source.Left(*folder, static_cast<uint32_t>(separator));
    if (name)
        source.Mid(*name, static_cast<uint32_t>(separator) + 1);
}

void SplitPathChars(const char* path, CJString* folder, CJString* name) { SplitPath(CJString(path), folder, name); }
