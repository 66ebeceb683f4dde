/*
 * Edits a colour field in place through number spins and a separate picker window. Both routes end
 * alike: inside a checkpoint scope the spins are read into a colour, the colour is stored and the
 * object is told. The spot points straight at the field, so it needs no update of its own value.
 * Row and picker can each go first, so they are tied by a weak pointer and two link commands: the
 * row's destructor disarms the commands, and a closing picker calls ForgetPicker.
 */
#include "editors/objecteditor/ColorPropertyEditor.h"

#include "editors/color/ColorPickerWindow.h"
#include "editors/objecteditor/ColorSpot.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/RowLinkCommand.h"
#include "editors/objecteditor/UndoCheckpoints.h"
#include "objects/messages/Command.h"
#include "objects/properties/ColorProperty.h"
#include "ui/controls/Spin.h"
#include "ui/controls/Static.h"
#include "ui/controls/menus/CloseNotification.h"

namespace {

constexpr const char* kCheckpointName = "ColorPropertyCheckpoint";
constexpr const char* kChannelCaptions[4] = { "R:", "G:", "B:", "A:" };
constexpr float kChannelMaximum = 255.0f;
constexpr uint32_t kOpaque = 255;
// Each caption stands this many dialog units right of the control before it.
constexpr int32_t kCaptionOffset = 1;

// Holds a plain pointer to the row, so it must not run once the row is gone.
class CSpotCommand : public CCommand {
public:
    explicit CSpotCommand(CColorPropertyEditor* row)
        : m_pRow(row)
    {
    }
    void Execute() override { m_pRow->OpenPicker(); }

private:
    CColorPropertyEditor* m_pRow;
};

} // namespace

CColorPropertyEditor::CColorPropertyEditor(
    CColorProperty* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pTypedProperty(property)
{
}

CColorPropertyEditor::~CColorPropertyEditor()
{
    CColorPickerWindow* picker = m_Picker.Get();
    if (!picker)
        return;
    // Neither points at the other from here on.
    m_pPickerChanged->Disarm();
    // Disarmed before Close, as the close notice would otherwise call ForgetPicker on a row that
    // is being destroyed.
    m_pPickerClosed->Disarm();
    m_Picker = nullptr;
    picker->Close();
}

const CColor& CColorPropertyEditor::GetColor() const
{
    // Refers to the field inside the edited object and not to a copy, so the reference shows later
    // stores and is valid as long as the object is.
    return *reinterpret_cast<const CColor*>(
        static_cast<const char*>(GetEditedObject()) + m_pTypedProperty->GetFieldOffset());
}

void CColorPropertyEditor::CreateControls(bool enabled)
{
    CJWindow* pane = GetPaneWindow();
    // Without alpha the fourth spin stays null, and the methods that go over the spins test for
    // that.
    const uint32_t channels = m_pTypedProperty->IsWithAlpha() ? 4 : 3;
    for (uint32_t i = 0; i < channels; ++i) {
        auto* caption = new CJStatic(pane, kChannelCaptions[i]);
        pane->AddChild(caption, kPlaceRightOfPrevious, nullptr, kCaptionOffset, kDefaultOffset);
        m_pSpins[i] = new CJSpin(pane, "", kSpinSample);
        m_pSpins[i]->SetLimits(0.0f, kChannelMaximum);
        m_pSpins[i]->SetStep(1.0f);
        m_pSpins[i]->SetEnabled(enabled);
        pane->AddChild(m_pSpins[i], kPlaceRightOfPrevious);
    }
    // Whether a press opens the picker is settled here: a row created disabled gets a spot without
    // a command.
    m_pSpot = new CColorSpot(pane, &GetColor(), enabled ? new CSpotCommand(this) : nullptr);
    pane->AddChild(m_pSpot, kPlaceRightOfPrevious);
    // The spins were created with empty titles; this fills in the first numbers.
    UpdateFromValue();
}

void CColorPropertyEditor::UpdateFromValue()
{
    // The red spin stands for the whole row: if it is null, CreateControls has not run.
    if (!m_pSpins[0])
        return;
    const CColor& color = GetColor();
    const uint32_t values[4] = { color.GetRed(), color.GetGreen(), color.GetBlue(), color.GetAlpha() };
    for (uint32_t i = 0; i < 4; ++i)
        if (m_pSpins[i])
            m_pSpins[i]->SetTitleFromInt(int32_t(values[i]));
}

void CColorPropertyEditor::SetEnabled(bool enabled)
{
    for (CJSpin* spin : m_pSpins)
        if (spin)
            spin->SetEnabled(enabled);
}

bool CColorPropertyEditor::HandlesClipboard()
{
    return true;
}

CColor CColorPropertyEditor::ColorFromSpins() const
{
    const auto value = [](const CJSpin* spin) {
        // Clamps what the title holds to a channel's range: 300 becomes 255 and -5 becomes 0.
        const int32_t v = spin->GetTitleAsInt();
        return uint32_t(v < 0 ? 0 : (v > 255 ? 255 : v));
    };
    CColor color;
    color.SetRGBA(value(m_pSpins[0]), value(m_pSpins[1]), value(m_pSpins[2]),
        m_pSpins[3] ? value(m_pSpins[3]) : kOpaque);
    return color;
}

void CColorPropertyEditor::StoreColor(const CColor& color)
{
    // Every field of the colour: channels, their second copy, the cached
    // pixel forms, palette index and flags.
    m_pTypedProperty->SetValue(GetEditedObject(), color);
}

bool CColorPropertyEditor::OnCommand(CJWindow* sender, uint32_t code)
{
    if (!sender || code != kCommandChanged)
        return false;
    bool fromSpin = false;
    for (CJSpin* spin : m_pSpins)
        fromSpin = fromSpin || (spin && sender == spin);
    if (!fromSpin)
        return false;
    // Opened after the sender is known to be a spin, so other commands make no checkpoint, and
    // before the store, so that the scope encloses the change.
    CCheckpointScope checkpoint(kCheckpointName, GetProperty()->GetName());
    StoreColor(ColorFromSpins());
    NotifyValueChanged();
    return true;
}

void CColorPropertyEditor::OnPickerColourChanged()
{
    CColorPickerWindow* picker = m_Picker.Get();
    if (!picker || !m_pSpins[0])
        return;
    CCheckpointScope checkpoint(kCheckpointName, GetProperty()->GetName());
    const CColor picked = picker->GetColor();
    m_pSpins[0]->SetTitleFromInt(picked.GetRed());
    m_pSpins[1]->SetTitleFromInt(picked.GetGreen());
    m_pSpins[2]->SetTitleFromInt(picked.GetBlue());
    // Takes alpha from the field again, replacing any other number in the spin. With a stored
    // alpha of 40, picking 200, 100, 50 stores 200, 100, 50, 40.
    if (m_pSpins[3])
        m_pSpins[3]->SetTitleFromInt(GetColor().GetAlpha());
    StoreColor(ColorFromSpins());
    NotifyValueChanged();
}

void CColorPropertyEditor::OpenPicker()
{
    // One picker per row: a second press raises the open one through its parent and creates
    // nothing.
    if (CColorPickerWindow* open = m_Picker.Get()) {
        if (CJWindow* parent = open->GetParent())
            parent->ActivateChild(open);
        return;
    }
    CObjectEditor* editor = GetObjectEditor();
    auto* picker = new CColorPickerWindow(editor);
    m_pPickerChanged = new CRowLinkCommand<CColorPropertyEditor>(this, &CColorPropertyEditor::OnPickerColourChanged);
    picker->SetCommand(m_pPickerChanged);
    editor->OpenOnTop(picker, kPlaceCentred);
    m_pPickerClosed = new CRowLinkCommand<CColorPropertyEditor>(this, &CColorPropertyEditor::ForgetPicker);
    // An unplaced child of the picker that reports its closing to this row.
    picker->AddChild(new CCloseNotification(m_pPickerClosed), kPlaceNone);
    m_Picker = picker;
}

// Drops the pointers without deleting the commands, which were handed to the picker; the next
// press on the spot then opens a new one.
void CColorPropertyEditor::ForgetPicker()
{
    m_Picker = nullptr;
    m_pPickerChanged = nullptr;
    m_pPickerClosed = nullptr;
}
