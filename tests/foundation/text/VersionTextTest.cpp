/*
 * Checks the version line put together from the application name, two translatable words and the
 * build number. The name comes from the launcher block and the words from registered strings, both
 * global state, so the fixture and the tests that change them put the old values back.
 */
#include "foundation/system/FrameworkServices.h"
#include "foundation/text/LocalizableString.h"
#include "foundation/text/String.h"
#include "foundation/text/VersionText.h"
#include "platform/LauncherArguments.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The registered text with this note, as the localisation loader reaches it.
CJString* FindRegisteredText(const char* note)
{
    const CList<CStringAnnotationPair>* list = GetLocalizableStringRegistrations();
    // With no list at all the loop ends at once and the result is null, the same as for an unknown
    // note.
    for (uint32_t i = 0; list && i < list->GetCount(); ++i) {
        const char* annotation = (*list)[i].m_pAnnotation;
        if (annotation && std::strcmp(annotation, note) == 0)
            return (*list)[i].m_pString;
    }
    return nullptr;
}

// Gives each test a launcher block that names the application "Game", then restores the previous
// one so that other tests see it unchanged.
class VersionText : public testing::Test {
protected:
    void SetUp() override
    {
        m_pSavedLauncherInfo = GetLauncherInfo();
        SetLauncherInfo(&m_Arguments);
    }
    void TearDown() override { SetLauncherInfo(m_pSavedLauncherInfo); }

    // A member and not a local of SetUp, so that its address stays valid for the whole test body
    // and for TearDown.
    LauncherArguments m_Arguments { "Game", 0, nullptr };
    const LauncherArguments* m_pSavedLauncherInfo = nullptr;
};

TEST_F(VersionText, EnglishTextNamesTheApplicationVersionAndBuild)
{
    CJString text("previous contents");
    BuildVersionText(text);
    EXPECT_EQ(text, "Game Version 1.0 Build 63");
    EXPECT_EQ(GetBuildNumber(), 63u);
}

TEST_F(VersionText, UsesTheTranslatedWords)
{
    CJString* build = FindRegisteredText("As in \"Qel Demo Version 1.0 BUILD 345\"");
    CJString* version = FindRegisteredText("As in \"Qel Demo VERSION 1.0 Build 345\"");
    ASSERT_NE(build, nullptr);
    ASSERT_NE(version, nullptr);
    // The registered strings outlive this test, so their texts are kept here and written back at
    // the end.
    CJString savedBuild = *build;
    CJString savedVersion = *version;

    *build = "Kompilat";
    CJString text;
    BuildVersionText(text);
    EXPECT_EQ(text, "Game Version 1.0 Kompilat 63");

    *version = "Fassung";
    BuildVersionText(text);
    EXPECT_EQ(text, "Game Fassung 1.0 Kompilat 63");

    *build = savedBuild;
    *version = savedVersion;
}

TEST_F(VersionText, ApplicationNameIsEmptyBeforeTheLauncherBlockIsStored)
{
    CJString name("stale");
    GetApplicationName(name);
    EXPECT_EQ(name, "Game");

    SetLauncherInfo(nullptr);
    GetApplicationName(name);
    EXPECT_EQ(name, "");
    // With an empty name the separating space still stands, so the text begins with a blank.
    BuildVersionText(name);
    EXPECT_EQ(name, " Version 1.0 Build 63");
}

} // namespace
