/*
 * Checks the global list that localizable strings enter when they are constructed, where each
 * entry pairs a pointer to the text with an optional note. Two helpers find an entry by the
 * address of its text or by its note. One test registers strings of its own, and the other looks
 * up the built-in ones. Entries point at the live text, so whoever changes it through the list
 * changes what the program reads.
 */
#include "foundation/text/LocalizableString.h"
#include "foundation/text/NumberTexts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Index of the entry that translates text in place, or -1.
int FindEntry(const CJString& text)
{
    const CList<CStringAnnotationPair>* list = GetLocalizableStringRegistrations();
    if (!list)
        return -1;
    for (uint32_t i = 0; i < list->GetCount(); ++i) {
        // Compares addresses, since equal texts can be registered twice, as the two ":" separators
        // are.
        if ((*list)[i].m_pString == &text)
            return static_cast<int>(i);
    }
    return -1;
}

// Index of the one entry with this note, or -1 when there is none or more.
int FindEntryByNote(const char* note)
{
    const CList<CStringAnnotationPair>* list = GetLocalizableStringRegistrations();
    int found = -1;
    // The list pointer may be null; the loop is then skipped and the result is -1.
    for (uint32_t i = 0; list && i < list->GetCount(); ++i) {
        const char* annotation = (*list)[i].m_pAnnotation;
        // The note is optional, and strcmp must not be given a null pointer.
        if (annotation && std::strcmp(annotation, note) == 0) {
            // A second match makes the note ambiguous, so the lookup fails instead of picking one.
            if (found != -1)
                return -1;
            found = static_cast<int>(i);
        }
    }
    return found;
}

TEST(LocalizableString, RegistrationSkipsEmptyTextsAndKeepsOrder)
{
    // Static, like every real instance: the list keeps pointers to them.
    static CLocalizableString first("First test text", "first note");
    // Its note is used nowhere else, so a failed search by note also shows that no entry was made.
    static CLocalizableString empty("", "never entered");
    static CLocalizableString second("Second test text");

    EXPECT_EQ(first.GetText(), "First test text");
    EXPECT_STREQ(first.GetEnglishText(), "First test text");

    int firstIndex = FindEntry(first.GetText());
    int secondIndex = FindEntry(second.GetText());
    ASSERT_GE(firstIndex, 0);
    ASSERT_GE(secondIndex, 0);
    // Only the relative order is checked, because other strings share the list.
    EXPECT_LT(firstIndex, secondIndex);
    EXPECT_EQ(FindEntry(empty.GetText()), -1);
    EXPECT_EQ(FindEntryByNote("never entered"), -1);

    const CList<CStringAnnotationPair>& list = *GetLocalizableStringRegistrations();
    EXPECT_STREQ(list[firstIndex].m_pAnnotation, "first note");
    EXPECT_EQ(list[secondIndex].m_pAnnotation, nullptr);
    EXPECT_EQ(list[firstIndex].m_Flags, 0u);
}

TEST(LocalizableString, BuiltInTextsAreRegisteredWithTheirNotes)
{
    struct Expected {
        const char* note;
        const char* text;
    };
    // The first three notes differ only in which word is in capitals, so the lookup has to respect
    // case.
    const Expected texts[] = {
        { "As in \"Qel Demo VERSION 1.0 Build 345\"", "Version" },
        { "As in \"Qel Demo Version 1.0 BUILD 345\"", "Build" },
        { "As in \"Qel DEMO Version 1.0 Build 345\"", "Demo" },
        { "Thousands Separator", "," },
        { "Hours:Minutes separator", ":" },
        { "Minutes:Seconds separator", ":" },
        { "Seconds.Hundredths separator", "." },
        { "\"d\" is short for the days", "d" },
        { "suffix indicating minutes", "m" },
        { "suffix indicating seconds", "s" },
    };
    const CList<CStringAnnotationPair>* list = GetLocalizableStringRegistrations();
    ASSERT_NE(list, nullptr);
    int previousVersionWord = -1;
    for (const Expected& expected : texts) {
        int index = FindEntryByNote(expected.note);
        // Stops the test on -1, which would otherwise be used as an index below.
        ASSERT_GE(index, 0) << expected.note;
        EXPECT_EQ(*(*list)[index].m_pString, expected.text) << expected.note;
        EXPECT_EQ((*list)[index].m_Flags, 0u);
        // Picks out Version, Build and Demo. C++ fixes the order of construction only within one
        // source file, so the separators and suffixes are not held to an order.
        if (expected.text[0] >= 'A' && expected.text[0] <= 'Z') {
            EXPECT_GT(index, previousVersionWord) << "texts of one file keep their order";
            previousVersionWord = index;
        }
    }

    // A translation of the separator reaches its readers.
    EXPECT_EQ(&GetThousandsSeparatorText(), (*list)[FindEntryByNote("Thousands Separator")].m_pString);
}

} // namespace
