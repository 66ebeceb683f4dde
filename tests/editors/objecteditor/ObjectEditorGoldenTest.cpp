// The golden picture of an object editor in use: an audio event's editor
// opened from another object's (so it has a Back button), its rows with
// the sound row (an empty sound list's choice and its "Play"), the focused
// row's band, a read-only row, a check box, and the event's "Play" button
// below the pages.
#include "editors/support/EditorScene.h"

#include "graphics/frames/Frame.h"
#include "ui/windows/ToolkitState.h"

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "game/audio/AudioVolume.h"
#include "objects/properties/NumericProperties.h"
#include "objects/support/EditorTestClasses.h"
#include "ui/controls/Button.h"

// An audio event with a read-only count and a flag beside its volume.
class CEditorTestAudioEvent : public CAudioAdjustVolume {
    DECLARE_CLASS_INFO(CEditorTestAudioEvent)
public:
    int32_t m_Plays = 0;
    bool m_bLoud = false;
};

DEFINE_CLASS_INFO(CEditorTestAudioEvent, CAudioAdjustVolume, 1.0)

BEGIN_CLASS_PROPERTIES(CEditorTestAudioEvent)
classInfo.AddProperty(new CIntProperty("Plays", PROPERTY_FIELD(m_Plays), 3, 0, nullptr, 0, 0));
classInfo.AddProperty(new CBoolProperty("Loud", PROPERTY_FIELD(m_bLoud), 1, 1, nullptr));
END_CLASS_PROPERTIES()

namespace editors_test {
namespace {

class ObjectEditorGolden : public EditorSceneTest {
protected:
    ObjectEditorGolden()
    {
        m_SceneOptions.m_Width = 400;
        m_SceneOptions.m_Height = 300;
    }
    // The classic look's window texture and title tile, as the game's data
    // gives them (the frame windows' golden draws the same).
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        m_Texture.Create(8, 8, 32);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x) {
                const int shade = ((x + y) & 1) ? 0 : 8;
                m_Texture.FillRectangle(x, y, x + 1, y + 1, CColor(150 + shade, 156 + shade, 170 + shade, 255));
            }
        m_TitleTile.Create(8, 16, 32);
        for (int32_t y = 0; y < 16; ++y)
            m_TitleTile.FillRectangle(0, y, 8, y + 1, CColor(40 + 3 * y, 70 + 3 * y, 150 + 3 * y, 255));
        ToolkitState& state = GetToolkitState();
        state.m_pWindowTexture = &m_Texture;
        state.m_pInactiveWindowTexture = &m_Texture;
        state.m_pWindowTitleTile = &m_TitleTile;
        state.m_pInactiveWindowTitleTile = &m_TitleTile;
    }

    CFrame m_Texture;
    CFrame m_TitleTile;
};

TEST_F(ObjectEditorGolden, AnAudioEventsEditorOpenedFromAnother)
{
    CEditorTestObject first;
    first.ResetToDefaults();
    Open(&first);
    CEditorTestAudioEvent event;
    event.ResetToDefaults();
    event.m_Volume = 0.75f;
    event.m_Plays = 12;
    CObjectEditor* editor = Open(&event);
    ASSERT_NE(editor->GetBackButton(), nullptr);
    ASSERT_EQ(editor->GetEditorButtons().size(), 1u);
    EXPECT_EQ(std::string(editor->GetEditorButtons()[0]->GetTitleText()), "Play");
    editor->MoveTo(10, 10);
    // The volume row takes the focus by a click beside its spin.
    CJWindow* label = Row(editor, "Volume")->GetLabel();
    const CRect& rect = label->GetScreenRect();
    Click(rect.left + 2, (rect.top + rect.bottom) / 2);
    // The pointer leaves, and the label's tool tip with it.
    MoveTo(395, 295);
    RunFrames(2);
    EXPECT_EQ(editor->GetFocusedPropertyEditor(), Row(editor, "Volume"));
    SavePicture("object_editor");
    EXPECT_TRUE(golden::MatchesGolden(Picture(), "editors/object_editor"));
}

} // namespace
} // namespace editors_test
