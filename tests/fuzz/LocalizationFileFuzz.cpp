// Translation files ("Local.txt") come from translators and from installed
// archives, 8-bit or UTF-16, and may hold anything. Loading one must never
// crash or hang: a damaged file gets its error reports and the prescribed
// end of the process, caught here as a clean failure. A file that loads
// translates every registered text and looks up any other text without
// trouble. With an input of odd length the simulated translation is on too.
//
// Every registered text is put back after each run, so runs do not feed
// each other.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "FuzzWorkFolder.h"
#include "ObjectFuzzSupport.h"
#include "foundation/text/LocalizableString.h"
#include "foundation/text/String.h"
#include "objects/libraries/Localization.h"
#include "objects/libraries/LocalizationTable.h"
#include "platform/FatalExit.h"
#include "platform/MessageBox.h"

namespace {

std::vector<std::pair<CJString*, CJString>> SaveRegisteredTexts()
{
    std::vector<std::pair<CJString*, CJString>> saved;
    if (const CList<CStringAnnotationPair>* list = GetLocalizableStringRegistrations()) {
        for (uint32_t i = 0; i < list->GetCount(); ++i)
            saved.emplace_back((*list)[i].m_pString, *(*list)[i].m_pString);
    }
    return saved;
}

void TranslateSomeTexts()
{
    const char* const texts[] = { "Hello", "%d of %s[Name]", "Score: %d", "" };
    for (const char* english : texts) {
        CJString text(english);
        TranslateRegisteredString(&text, nullptr, 0);
        CJString noted(english);
        TranslateRegisteredString(&noted, "a note", 1);
    }
    CJString value[2] = { CJString("Options"), CJString() };
    TranslatePropertyText(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<std::pair<CJString*, CJString>> s_Saved = SaveRegisteredTexts();
    platform::SetMessageBoxPresenter(&fuzz::ShowNothing, nullptr);
    // Each missing text is appended to the file and each pair is sorted in:
    // larger files only measure that.
    if (size > (64u << 10))
        return 0;
    const fuzz::WorkFolder& work = fuzz::WorkFolder::Get();
    work.Write("Local.txt", data, size);
    if (size % 2)
        work.Write("SimulateTranslation.txt", "", 0);
    else
        work.Remove("SimulateTranslation.txt");

    CLocalizationTable& table = CLocalizationTable::Get();
    try {
        platform::RecoverableFatalScope scope;
        LoadLocalizationText();
        TranslateSomeTexts();
        // A load that returns left the table sorted and searchable, with its
        // one free slot.
        for (uint32_t i = 0; i < table.GetCount(); ++i) {
            if (table.FindKey(table.GetPairs()[i].m_Key) < 0)
                __builtin_trap();
        }
        if (table.GetCapacity() != 0 && table.GetCount() >= table.GetCapacity())
            __builtin_trap();
    } catch (const platform::RecoverableFatal&) {
    }

    table.Unload();
    for (const auto& [text, english] : s_Saved)
        *text = english;
    return 0;
}
