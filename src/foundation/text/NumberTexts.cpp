/*
 * Defines the translatable texts for formatting numbers, each from a default text and a
 * description for translators. Only the thousands separator is handed out, by reference and looked
 * up again on every call, so callers get its current text.
 */
#include "foundation/text/NumberTexts.h"

#include "foundation/text/LocalizableString.h"

namespace {

CLocalizableString g_thousandsSeparator(",", "Thousands Separator");

// Registered so that translators can supply them; nothing reads them yet.
CLocalizableString g_hoursMinutesSeparator(":", "Hours:Minutes separator");
CLocalizableString g_minutesSecondsSeparator(":", "Minutes:Seconds separator");
CLocalizableString g_secondsHundredthsSeparator(".", "Seconds.Hundredths separator");
CLocalizableString g_daysSuffix("d", "\"d\" is short for the days");
CLocalizableString g_minutesSuffix("m", "suffix indicating minutes");
CLocalizableString g_secondsSuffix("s", "suffix indicating seconds");

} // namespace

const CJString& GetThousandsSeparatorText()
{
    return g_thousandsSeparator.GetText();
}
