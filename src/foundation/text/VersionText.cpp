/*
 * Composes the program's version line from a fixed version number and build number, two
 * translatable words and the application name in the launcher's arguments. BuildVersionText
 * prepares the number and build part in a local string, then lets GetApplicationName start the
 * result and appends the rest. The words are fetched on each call, not stored in the finished
 * text.
 */
#include "foundation/text/VersionText.h"

#include "foundation/system/FrameworkServices.h"
#include "foundation/text/LocalizableString.h"
#include "foundation/text/String.h"
#include "platform/LauncherArguments.h"

namespace {

constexpr const char* kVersionNumber = "1.0";
constexpr uint32_t kBuildNumber = 63;

CLocalizableString g_versionWord("Version", "As in \"Qel Demo VERSION 1.0 Build 345\"");
CLocalizableString g_buildWord("Build", "As in \"Qel Demo Version 1.0 BUILD 345\"");
// Registered for translators; no text uses it.
CLocalizableString g_demoWord("Demo", "As in \"Qel DEMO Version 1.0 Build 345\"");

} // namespace

uint32_t GetBuildNumber()
{
    return kBuildNumber;
}

void GetApplicationName(CJString& out)
{
    const LauncherArguments* arguments = GetLauncherInfo();
    out = arguments ? arguments->m_pApplicationName : nullptr;
}

void BuildVersionText(CJString& out)
{
    CJString version(kVersionNumber);
    version += " ";
    version += g_buildWord.GetText();
    version += " ";
    version.AppendFormattedInt(static_cast<int32_t>(GetBuildNumber()), 0, 0);

    // This assigns where the later steps append, so it must come first; whatever out held before
    // is dropped.
    GetApplicationName(out);
    out += " ";
    out += g_versionWord.GetText();
    out += " ";
    out += version;
}
