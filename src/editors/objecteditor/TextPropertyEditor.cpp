/*
 * Shows a string property in one edit field and writes each change straight back to the edited
 * object. CreateControls fills the field; from then on its change command goes through OnCommand
 * to ApplyText, which stores the text inside an undo checkpoint, while UpdateFromValue carries the
 * value the other way. The field pointer is null until CreateControls has run, so SetEnabled and
 * UpdateFromValue test it first.
 */
#include "editors/objecteditor/TextPropertyEditor.h"

#include <memory>

#include "editors/objecteditor/UndoCheckpoints.h"
#include "objects/libraries/Localization.h"
#include "ui/controls/edit/Edit.h"

namespace {

constexpr const char* kCheckpointName = "TextPropertyCheckpoint";

// Switches the localisation token check off for its lifetime: a text being
// typed is an English source in the making, not a translation to check.
class CTokenCheckOff {
public:
    // The one call switches the check off and yields the setting to put back, so a scope opened
    // inside another leaves the check off when it ends.
    CTokenCheckOff()
        : m_bWasEnabled(SetLocalizationTokenCheckEnabled(false))
    {
    }
    ~CTokenCheckOff() { SetLocalizationTokenCheckEnabled(m_bWasEnabled); }
    CTokenCheckOff(const CTokenCheckOff&) = delete;
    CTokenCheckOff& operator=(const CTokenCheckOff&) = delete;

private:
    bool m_bWasEnabled;
};

} // namespace

template <class P>
CTextPropertyEditor<P>::CTextPropertyEditor(
    P* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pTypedProperty(property)
{
}

template <class P> CTextPropertyEditor<P>::~CTextPropertyEditor() = default;

template <class P> bool CTextPropertyEditor<P>::IsMultiLine() const
{
    // A property with the multi-line editor but a line count of 1 still gets a plain single-line
    // field. GetLabelHeight and CreateControls both decide by this test, so label and field agree.
    return m_pTypedProperty->IsMultiLineEditor() && m_pTypedProperty->GetLineCount() > 1;
}

template <class P> CJString CTextPropertyEditor<P>::GetEditedText() const
{
    return m_pTypedProperty->GetText(GetEditedObject());
}

// The height of a field of that many lines, measured on a field that is
// never shown.
template <class P> int32_t CTextPropertyEditor<P>::GetLabelHeight()
{
    if (!IsMultiLine())
        return 0;
    // Needs the pane window to exist already; the field is never added to the pane and is deleted
    // on return.
    std::unique_ptr<CJEdit> measure(new CJEdit(GetPaneWindow(), GetEditedText()));
    measure->SetLineCount(m_pTypedProperty->GetLineCount());
    return measure->GetHeight();
}

template <class P> void CTextPropertyEditor<P>::CreateControls(bool enabled)
{
    CJWindow* pane = GetPaneWindow();
    // Built with the sample text to get its width from it; the real text replaces it below.
    m_pEdit = new CJEdit(pane, CJString(kSampleText));
    m_pEdit->SetAllowZoomEditor(true);
    m_pEdit->SetTitle(GetEditedText());
    m_pEdit->SetEnabled(enabled);
    if (IsMultiLine()) {
        m_pEdit->SetLineCount(m_pTypedProperty->GetLineCount());
        m_pEdit->SetAcceptsReturn(true);
    }
    pane->AddChild(m_pEdit, kPlaceRightOfPrevious);
}

template <class P> bool CTextPropertyEditor<P>::OnCommand(CJWindow* sender, uint32_t code)
{
    // The null test matters before CreateControls: m_pEdit is null then too, so a null sender
    // would match it and ApplyText would use a null field.
    if (!sender || sender != m_pEdit || code != kCommandChanged)
        return false;
    ApplyText();
    return true;
}

template <class P> void CTextPropertyEditor<P>::ApplyText()
{
    // Must come before the write, since it records the object as it was. Locals are destroyed in
    // reverse order, so the token check is restored first and the checkpoint then commits the new
    // value.
    CCheckpointScope checkpoint(kCheckpointName, GetProperty()->GetName());
    CTokenCheckOff tokenCheckOff;
    m_pTypedProperty->SetValueFromText(GetEditedObject(), m_pEdit->GetTitle(), nullptr);
}

template <class P> void CTextPropertyEditor<P>::SetEnabled(bool enabled)
{
    if (m_pEdit)
        m_pEdit->SetEnabled(enabled);
}

template <class P> void CTextPropertyEditor<P>::UpdateFromValue()
{
    if (m_pEdit)
        m_pEdit->SetTitle(GetEditedText());
}

template class CTextPropertyEditor<CJStringProperty>;
