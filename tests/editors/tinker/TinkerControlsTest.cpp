/*
 * Tests the tinker options' check boxes from the click to the settings file. A click on a box
 * reaches its parent window as a notification, the window offers it to the options, and the option
 * that owns the box takes the new value and, if it has a key, stores it. The options, their hooks
 * and the settings path are shared by the whole process, so the fixture turns the options off
 * around each test and puts the path back.
 */
#include "app/GameBaseServices.h"
#include "editors/support/EditorScene.h"
#include "editors/tinker/TinkerControls.h"
#include "foundation/system/IniSettings.h"
#include "foundation/system/TinkerOptions.h"
#include "platform/IniFile.h"
#include "platform/TempFolder.h"
#include "ui/controls/CheckBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A window that hands every notification of its children to the options,
// as a window showing the tinker options would.
class OptionsWindow : public CJWindow {
public:
    OptionsWindow()
        : CJWindow(nullptr, "Options")
    {
    }
    void OnCommand(CJWindow* sender, uint32_t code) override
    {
        // The loop does not stop at the first option that takes the notification, so m_Taken also
        // shows when two options claim the same one.
        for (uint32_t i = 0; i < GetTinkerOptionCount(); ++i)
            m_Taken += GetTinkerOption(i)->OnControlNotify(sender, code) ? 1 : 0;
        CJWindow::OnCommand(sender, code);
    }
    int m_Taken = 0;
};

// Every option off, the settings file private to the test.
class TinkerControls : public editors_test::EditorSceneTest {
protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        InstallTinkerControlHooks();
        // The old path has to be read before SetFileName replaces it, as TearDown puts it back
        // from here.
        m_SavedPath = GetOptionsIniSection().m_Path;
        m_File = m_Folder.File("Drova.CFG");
        GetOptionsIniSection().SetFileName(m_File.c_str());
        for (CTinkerCheckBox* option : Options())
            option->SetValue(false);
        m_pWindow = new OptionsWindow();
        Place(m_pWindow, { 20, 20, 300, 200 });
    }
    void TearDown() override
    {
        for (CTinkerCheckBox* option : Options())
            option->SetValue(false);
        // The windows go while the settings still point at the test's own file; the real path
        // comes back after that.
        EditorSceneTest::TearDown();
        GetOptionsIniSection().SetFileName(m_SavedPath.c_str());
        platform::ClearProfileCache();
    }
    static std::vector<CTinkerCheckBox*> Options()
    {
        // These are the shared options themselves, not copies, so a value set through the list
        // stays set for later tests.
        return { &GetEnableLoadingMessagesOption(), &GetDrawSafeZoneRectOption(),
            &GetSkipBlitXDrawPrimitiveOption() };
    }
    // Makes the option's control in the test window and runs a frame, so the box can be clicked on
    // return. Gives null when the control is no check box, which callers must check.
    CJCheckBox* BoxOf(CTinkerCheckBox& option)
    {
        option.CreateControl(m_pWindow);
        auto* box = dynamic_cast<CJCheckBox*>(option.GetControl());
        EXPECT_NE(box, nullptr);
        if (box) {
            EXPECT_EQ(box->GetParent(), m_pWindow);
        }
        RunFrame();
        return box;
    }

    TempFolder m_Folder;
    std::string m_File;
    std::string m_SavedPath;
    OptionsWindow* m_pWindow = nullptr;
};

TEST_F(TinkerControls, AdjustingFlipsTheValue)
{
    CTinkerCheckBox& option = GetEnableLoadingMessagesOption();
    CJString text;
    // Both directions flip the value, and the result matches the new value: from off, up gives
    // true and "Yes", then down gives false and "No".
    EXPECT_TRUE(option.AdjustUp());
    option.GetValueText(text);
    EXPECT_STREQ(text.GetCString(), "Yes");
    EXPECT_FALSE(option.AdjustDown());
    option.GetValueText(text);
    EXPECT_STREQ(text.GetCString(), "No");
}

TEST_F(TinkerControls, ClickedBoxStoresItsValueAndTheNextStartReadsIt)
{
    CTinkerCheckBox& option = GetEnableLoadingMessagesOption();
    CJCheckBox* box = BoxOf(option);
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->GetTitleText(), "Enable Loading Messages");
    EXPECT_EQ(box->GetChecked(), 0);

    ClickWindow(box);
    // One click is one notification taken by one option, although all are asked.
    EXPECT_EQ(m_pWindow->m_Taken, 1);
    EXPECT_TRUE(option.GetValue());
    // The cache is cleared before the file is read from disk, so the check is on what was really
    // stored.
    platform::ClearProfileCache();
    EXPECT_NE(TempFolder::Read(m_File).find("Enable Loading Messages=1"), std::string::npos) << TempFolder::Read(m_File);

    // The framework's settings step of the next start.
    option.SetValue(false);
    CGameBaseServices().SetSettingsFileName(m_File.c_str());
    EXPECT_TRUE(option.GetValue());

    // A box made while the option is on shows it checked; the box made
    // before no longer speaks for the option.
    option.CreateControl(m_pWindow);
    EXPECT_EQ(static_cast<CJCheckBox*>(option.GetControl())->GetChecked(), 1);
    EXPECT_FALSE(option.OnControlNotify(box, 0));

    // A box that goes takes itself out of its option: a later box at the
    // same address is not taken for it.
    CJWindow* shown = option.GetControl();
    shown->Close();
    RunFrame();
    EXPECT_EQ(option.GetControl(), nullptr);
}

TEST_F(TinkerControls, OptionsWithoutAKeyAreNeverStored)
{
    for (CTinkerCheckBox* option : { &GetDrawSafeZoneRectOption(), &GetSkipBlitXDrawPrimitiveOption() }) {
        CJString label;
        option->GetLabel(label);
        SCOPED_TRACE(label.GetCString());
        CJCheckBox* box = BoxOf(*option);
        ASSERT_NE(box, nullptr);
        // The window is shared by both rounds of the loop, so the count starts again for each
        // option.
        m_pWindow->m_Taken = 0;
        ClickWindow(box);
        EXPECT_EQ(m_pWindow->m_Taken, 1);
        EXPECT_TRUE(option->GetValue());
        EXPECT_FALSE(std::filesystem::exists(m_File));
    }
}

TEST_F(TinkerControls, OtherNotificationsChangeNothing)
{
    CTinkerCheckBox& option = GetEnableLoadingMessagesOption();
    CJCheckBox* box = BoxOf(option);
    ASSERT_NE(box, nullptr);
    // Both boxes are checked while the option is off. If a notification below were taken by
    // mistake, the option would turn on and the last checks would show it.
    box->SetChecked(1);
    auto* other = new CJCheckBox(m_pWindow, "Other", nullptr);
    m_pWindow->AddChild(other, kPlaceBelowPrevious);
    other->SetChecked(1);

    EXPECT_FALSE(option.OnControlNotify(other, 0));
    // The sender is right here but the code is not: a click is reported with code 0.
    EXPECT_FALSE(option.OnControlNotify(box, 1));
    EXPECT_FALSE(option.OnControlNotify(nullptr, 0));
    EXPECT_FALSE(option.GetValue());
    EXPECT_FALSE(std::filesystem::exists(m_File));

    // Without the editors' hooks there is no box to make or to hear from.
    SetTinkerCheckBoxHooks(nullptr, nullptr, nullptr);
    EXPECT_FALSE(option.OnControlNotify(box, 0));
    CTinkerCheckBox fresh("Fresh", nullptr, "Test", false, nullptr);
    fresh.CreateControl(m_pWindow);
    EXPECT_EQ(fresh.GetControl(), nullptr);
    // The hooks are process-wide, so they go back in before TearDown closes the windows.
    InstallTinkerControlHooks();
}

} // namespace
