/*
 * These free functions are the entry points to the one CLocalizationTable, which holds the pairs
 * and does the lookup. The table calls back here for each registered text, for the simulated
 * alteration, for packing the credits and for the token check's switch.
 */
#include "objects/libraries/Localization.h"

#include "foundation/files/File.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"
#include "objects/libraries/LocalizationTable.h"

namespace {

bool g_tokenCheckEnabled = true;

} // namespace

bool LoadLocalizationText()
{
    return CLocalizationTable::Get().Load();
}

void TranslateRegisteredString(CJString* text, const char* annotation, uint32_t flags)
{
    // Translate overwrites the text in place, so the English must be copied first for the check.
    // The -1 stands where a file line would be reported.
    const CJString english(*text);
    CLocalizationTable& table = CLocalizationTable::Get();
    table.Translate(text, annotation, flags);
    table.CheckTokens(-1, english, *text);
}

void TranslatePropertyText(CJString* value)
{
    // Only the second string is translated; the first keeps the stored text.
    value[1] = value[0];
    TranslateRegisteredString(&value[1], nullptr, 0);
}

void ApplySimulatedTranslation(CJString* text)
{
    if (!CLocalizationTable::Get().IsSimulatingTranslation() || text->GetLength() < 2)
        return;
    // Latin-1 capital E with circumflex, small l and a blank in front, capital
    // O with tilde behind: visibly altered, and still readable.
    CJString altered("\xCA\x6C\x20");
    altered += *text;
    altered += "\xD5";
    *text = altered;
}

void WriteCompressedCopy(const char* source, const char* target)
{
    CFile input;
    if (!input.Open(source, kFileRead | kFileLoadIntoMemory)) {
        ReportFatalDataError("Couldn't load uncompressed file.", "NO FILE");
        EndProcessAfterFatalError();
    }
    CFile output;
    bool copied = output.Open(target, kFileCreate | kFileWrite | kFileCreateFolders | kFileCompressed);
    if (copied) {
        copied = input.CopyTo(output, nullptr);
        output.Close();
        // A write can still fail while closing, so the result is known only after Close.
        copied = copied && !output.LastCloseFailed();
    }
    input.Close();
    if (!copied) {
        ReportFatalDataError("Couldn't write compressed file.", target);
        EndProcessAfterFatalError();
    }
}

bool SetLocalizationTokenCheckEnabled(bool enabled)
{
    // Returning the old value lets a caller put it back afterwards.
    const bool previous = g_tokenCheckEnabled;
    g_tokenCheckEnabled = enabled;
    return previous;
}

bool IsLocalizationTokenCheckEnabled()
{
    return g_tokenCheckEnabled;
}
