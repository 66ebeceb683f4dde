// Text substitution: entries run in list order over the text, each a
// case-insensitive replace-all that resumes behind what it inserted; null
// entries and empty tokens change nothing. Plus the stored form of a list.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "objects/reflection/ClassInfo.h"
#include "overlays/base/OverlayTestStreams.h"
#include "overlays/text/TextSubstitution.h"

namespace {

using Entries = std::vector<std::pair<const char*, const char*>>;

// Each call builds its own list, so no entry carries over between table rows. The result is copied
// into a std::string before the list goes away.
std::string Applied(const Entries& entries, const char* text)
{
    CTextSubstitutionList list;
    for (const auto& [token, replacement] : entries)
        list.Add(token, replacement);
    return list.Apply(CJString(text)).GetCString();
}

TEST(TextSubstitution, ApplyRunsEachEntryOverTheTextInListOrder)
{
    // The two A and B rows differ only in entry order. With A first, "x %s[A]" becomes "x <%s[B]>"
    // and the B entry then finds its token; with B first, that entry runs while the text holds no
    // B yet, so the B inserted later stays. The %s[N] row would grow without end if the search
    // went back over inserted text.
    const struct {
        const char* what;
        Entries entries;
        const char* text;
        const char* expected;
    } cases[] = {
        { "tokens in other letter cases", { { "%s[Value]", "3" }, { "%s[MaxValue]", "10" } },
            "%S[value] of %s[MAXVALUE]", "3 of 10" },
        { "a token present twice", { { "%s[Value]", "7" } }, "%s[Value]/%s[value]", "7/7" },
        { "an empty list", {}, "%s[Value] stays", "%s[Value] stays" },
        { "A to a text holding B, then B to a word", { { "%s[A]", "<%s[B]>" }, { "%s[B]", "word" } }, "x %s[A]",
            "x <word>" },
        { "B first, then A: B is left", { { "%s[B]", "word" }, { "%s[A]", "<%s[B]>" } }, "x %s[A]",
            "x <%s[B]>" },
        { "a replacement holding its own token", { { "%s[N]", "(%s[N])" } }, "%s[N]+%s[N]",
            "(%s[N])+(%s[N])" },
        { "an empty token", { { "", "X" } }, "abc", "abc" },
        { "an empty token over an empty text", { { "", "" } }, "", "" },
        { "a replacement by nothing", { { "%s[Gone]", "" } }, "a%s[Gone]b", "ab" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Applied(c.entries, c.text), c.expected);
    }
}

TEST(TextSubstitution, NullEntriesAreSkipped)
{
    // The one-argument Add takes an entry, here a null one, while the two-string Add used
    // elsewhere supplies a token and its replacement.
    CTextSubstitutionList nulls;
    nulls.Add(nullptr);
    nulls.Add(nullptr);
    EXPECT_STREQ(nulls.Apply(CJString("%s[Something] here")).GetCString(), "%s[Something] here");

    // The null comes first, so the run has to step over it and go on to the real entry instead of
    // stopping there.
    CTextSubstitutionList mixed;
    mixed.Add(nullptr);
    mixed.Add("%s[Something]", "it");
    EXPECT_STREQ(mixed.Apply(CJString("%s[Something] here")).GetCString(), "it here");
}

TEST(TextSubstitution, ClassesAndDefaultsAreThoseStoredFilesUse)
{
    // Class name, property names and default values are pinned as literals, so renaming one in the
    // class fails here before it can part the class from stored data.
    CTextSubstitution substitution;
    substitution.ResetToDefaults();
    EXPECT_EQ(substitution.m_Token, "%s[Something]");
    EXPECT_EQ(substitution.m_Text, "Value");
    CClassInfo* record = CTextSubstitution::SGetClassInfo();
    EXPECT_STREQ(record->GetName(), "CTextSubstitution");
    // Versions are checked with the other overlay classes.
    EXPECT_NE(record->FindProperty("Token"), nullptr);
    EXPECT_NE(record->FindProperty("Text"), nullptr);
    EXPECT_NE(CTextSubstitutionList::SGetClassInfo()->FindProperty("Text Substitution List"), nullptr);
}

TEST(TextSubstitution, AListReadsBackFromItsTextForm)
{
    CTextSubstitutionList list;
    list.Add("%s[Value]", "3");
    // The line break in the replacement has to survive being written as text and read back.
    list.Add("%s[MaxValue]", "ten\nlines");
    const std::string form = overlaytest::TextFormOf(list);
    EXPECT_NE(form.find("Text Substitution List"), std::string::npos) << form;

    CObject* read = overlaytest::ReadTextForm(form);
    ASSERT_NE(read, nullptr) << form;
    // The static_cast below relies on this check of the exact class.
    ASSERT_EQ(read->GetClassInfo(), CTextSubstitutionList::SGetClassInfo());
    EXPECT_TRUE(read->IsEqual(list)) << form;
    // Lower-case tokens show that the list read back still replaces without regard to case, not
    // just that it compares equal.
    EXPECT_STREQ(static_cast<CTextSubstitutionList*>(read)->Apply(CJString("%s[value]/%s[maxvalue]")).GetCString(),
        "3/ten\nlines");
    delete read;

    // The binary reader fills an existing list, while the text reader above hands back a new
    // object that the test deletes.
    CTextSubstitutionList binary;
    ASSERT_TRUE(overlaytest::ReadBinaryRecord(overlaytest::BinaryRecordOf(list), binary));
    EXPECT_TRUE(binary.IsEqual(list));
}

} // namespace
