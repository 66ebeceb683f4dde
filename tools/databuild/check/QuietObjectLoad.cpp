#include "QuietObjectLoad.h"

#include "foundation/text/String.h"
#include "objects/files/ObjectFiles.h"
#include "objects/reflection/Object.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

bool CaptureReport(const char*, const char* text, void* context)
{
    std::string& captured = *static_cast<std::string*>(context);
    if (captured.empty() && text)
        captured = text;
    return true;
}

// Takes the first line of a report ("\r\n" ends it).
std::string FirstLine(const std::string& text)
{
    const size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

// The not-found report reads: ... The item we are looking for is "X" and,
// when the list has a name, which should be in the "L" list ...
void ParseNotFound(const std::string& text, SQuietLoadResult& result)
{
    static const std::string kItem = "The item we are looking for is \"";
    static const std::string kList = "which should be in the \"";
    const size_t item = text.find(kItem);
    if (item == std::string::npos)
        return;
    const size_t nameStart = item + kItem.size();
    const size_t nameEnd = text.find('"', nameStart);
    if (nameEnd == std::string::npos)
        return;
    result.m_MissingName = text.substr(nameStart, nameEnd - nameStart);
    const size_t list = text.find(kList, nameEnd);
    const size_t lineEnd = text.find_first_of("\r\n", nameEnd);
    if (list == std::string::npos || list > lineEnd)
        return;
    const size_t listStart = list + kList.size();
    const size_t listEnd = text.find('"', listStart);
    // A list without a name is reported by its folder instead.
    if (listEnd != std::string::npos && text.compare(listEnd, 6, "\" list") == 0)
        result.m_MissingList = text.substr(listStart, listEnd - listStart);
}

// Boxes go to the capture while it lives, and back to stderr after: the
// check runs before any window exists.
class CReportCapture {
public:
    CReportCapture() { platform::SetMessageBoxPresenter(&CaptureReport, &m_Text); }
    ~CReportCapture() { platform::SetMessageBoxPresenter(nullptr, nullptr); }
    CReportCapture(const CReportCapture&) = delete;
    CReportCapture& operator=(const CReportCapture&) = delete;
    const std::string& GetText() const { return m_Text; }

private:
    std::string m_Text;
};

} // namespace

SQuietLoadResult LoadObjectQuietly(const std::string& path)
{
    SQuietLoadResult result;
    CReportCapture capture;
    CJString streamError;
    try {
        platform::RecoverableFatalScope recoverable;
        result.m_pObject.reset(
            LoadObjectFromFile(path.c_str(), 0, false, nullptr, false, true, &streamError));
    } catch (const platform::RecoverableFatal&) {
        result.m_pObject.reset();
    }
    if (result.m_pObject)
        return result;
    if (!capture.GetText().empty()) {
        result.m_Error = FirstLine(capture.GetText());
        ParseNotFound(capture.GetText(), result);
    } else if (streamError.IsNotEmpty()) {
        result.m_Error = streamError.GetCString();
    } else {
        result.m_Error = "the file cannot be read";
    }
    return result;
}
