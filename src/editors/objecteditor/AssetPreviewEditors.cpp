/*
 * Builds the preview panels for frames, fonts and sequences and runs the playback controls of the
 * last. CreateControls casts the edited object to the panel's class, then adds the label and the
 * controls, many of them placed relative to the control added just before, so the order of the
 * AddChild calls is part of the layout. The frame and font panels take no commands. The sequence
 * panel's OnCommand turns clicks into calls on the browser item that CreateControls gave to the
 * preview window.
 */
#include "editors/objecteditor/AssetPreviewEditors.h"

#include "editors/objecteditor/AssetPreviewLabel.h"
#include "editors/objecteditor/FontGlyphSheet.h"
#include "editors/objecteditor/WindowedBrowsableImage.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBrowserItem.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceBrowserItem.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/RadioButton.h"
#include "ui/dialogs/PictureWindow.h"
#include "ui/fonts/Font.h"

namespace {

constexpr int32_t kToolTipKind = 1;

void SetToolTip(CJButton* button, const char* text)
{
    button->SetToolTipString(CJString(text), kToolTipKind);
}

} // namespace

// --- CFrameEditor -----------------------------------------------------------------------------------

CFrameEditor::CFrameEditor()
    : CCustomEditor(nullptr)
{
}

void CFrameEditor::CreateControls(CJWindow* pane, CJWindow* rowReference, CObject* editedObject, CObject*)
{
    m_pFrame = dynamic_cast<CFrame*>(editedObject);
    AddPreviewLabel(pane, rowReference);
    m_pPreview = new CWindowedBrowsableImage(pane);
    m_pPreview->SetItem(new CFrameBrowserItem(m_pFrame));
    pane->AddChild(m_pPreview, kPlaceRightOfPrevious);
}

// --- CFontEditor ------------------------------------------------------------------------------------

CFontEditor::CFontEditor()
    : CCustomEditor(kCategory)
{
}

// Defined here because destroying the unique_ptr needs the complete CFrame, which the header just
// forward-declares.
CFontEditor::~CFontEditor() = default;

void CFontEditor::CreateControls(CJWindow* pane, CJWindow* rowReference, CObject* editedObject, CObject*)
{
    m_pFont = dynamic_cast<CFont*>(editedObject);
    // An object that is not a CFont leaves the pane without even the label.
    if (!m_pFont)
        return;
    // Must come before BuildGlyphSheet, or the sheet could be drawn from glyphs rendered earlier.
    m_pFont->ReleaseGlyphs();
    m_pPaneFont = pane->GetFont();
    AddPreviewLabel(pane, rowReference);
    // The picture window shows the sheet it is given: the old one goes
    // only after the new window has it.
    std::unique_ptr<CFrame> sheet = BuildGlyphSheet(*m_pFont, m_pPaneFont);
    // The window gets a plain pointer; m_pSheet holds the ownership, so the sheet must stay there
    // as long as the window shows it.
    m_pPictureWindow = new CJPictureWindow(pane, sheet.get(), 0, 0);
    m_pSheet = std::move(sheet);
    pane->AddChild(m_pPictureWindow, kPlaceRightOfPrevious);
}

// --- CSequenceEditor --------------------------------------------------------------------------------

CSequenceEditor::CSequenceEditor()
    : CCustomEditor(kCategory)
{
}

// Lays out three rows: the label and check boxes, then the radios and step buttons under "Show Hot
// Spot", then the preview under the play radio.
void CSequenceEditor::CreateControls(CJWindow* pane, CJWindow* rowReference, CObject* editedObject, CObject*)
{
    auto* sequence = dynamic_cast<CSequence*>(editedObject);
    AddPreviewLabel(pane, rowReference);

    m_pShowHotSpot = new CJCheckBox(pane, "Show Hot Spot", nullptr);
    pane->AddChild(m_pShowHotSpot, kPlaceRightOfPrevious);
    // Asking attaches an empty list to a sequence that can hold one.
    if (GetSequenceCoordinates(sequence)) {
        // Stays null for a sequence without coordinates, which is why OnCommand tests the pointer
        // before using it.
        m_pShowCoordinates = new CJCheckBox(pane, "Show Coordinates", nullptr);
        pane->AddChild(m_pShowCoordinates, kPlaceRightOfPrevious);
    }

    // A zero-terminated char16_t string, since the triangle does not fit in a plain char.
    const char16_t playTitle[] = { kPlayCharacter, 0 };
    m_pPlay = new CJRadioButton(pane, CJString(playTitle), nullptr);
    SetToolTip(m_pPlay, "Play");
    m_pPlay->SetChecked(1);
    pane->AddChild(m_pPlay, kPlaceBelow, m_pShowHotSpot);
    // Given the play radio as its partner, where the play radio itself got null; when stepping,
    // OnCommand checks Pause and does not touch Play.
    m_pPause = new CJRadioButton(pane, "||", m_pPlay);
    SetToolTip(m_pPause, "Pause");
    pane->AddChild(m_pPause, kPlaceRightOfPrevious);
    m_pPrevious = new CJButton(pane, "|<", nullptr);
    m_pPrevious->SetShortcutChar(kPreviousKey);
    SetToolTip(m_pPrevious, "Previous");
    pane->AddChild(m_pPrevious, kPlaceRightOfPrevious);
    m_pNext = new CJButton(pane, ">|", nullptr);
    m_pNext->SetShortcutChar(kNextKey);
    SetToolTip(m_pNext, "Next");
    pane->AddChild(m_pNext, kPlaceRightOfPrevious);

    m_pPreview = new CWindowedBrowsableImage(pane);
    // Kept in m_pItem as well as given to the preview, because OnCommand drives the playback
    // through it.
    m_pItem = CreateSequenceBrowserItem(sequence);
    m_pPreview->SetItem(m_pItem);
    pane->AddChild(m_pPreview, kPlaceBelow, m_pPlay);
}

// Returns true just for a click on one of this panel's own controls; false lets the object editor
// offer the command elsewhere. Before CreateControls has made the item, nothing is handled.
bool CSequenceEditor::OnCommand(CJWindow* sender, uint32_t code)
{
    if (code != kCommandActivated || !sender || !m_pItem)
        return false;
    if (sender == m_pShowHotSpot) {
        m_pItem->SetShowHotSpot(m_pShowHotSpot->GetChecked() != 0);
    } else if (m_pShowCoordinates && sender == m_pShowCoordinates) {
        m_pItem->SetShowCoordinates(m_pShowCoordinates->GetChecked() != 0);
    } else if (sender == m_pPlay) {
        m_pItem->Play();
    } else if (sender == m_pPause) {
        m_pItem->Pause();
    } else if (sender == m_pPrevious || sender == m_pNext) {
        // Stepping stops the playing first, and the radios say so.
        m_pItem->Pause();
        // Set by hand because the pause came from a step button and not from a click on the radio.
        m_pPause->SetChecked(1);
        if (sender == m_pPrevious)
            m_pItem->PreviousFrame();
        else
            m_pItem->NextFrame();
    } else {
        return false;
    }
    return true;
}
