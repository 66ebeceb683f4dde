/*
 * Turns three fields (location, name and a fixed extension) into a checked request to create a
 * file. Save and Enter both lead to TrySave, which copies the fields into the options object, runs
 * its checks and executes the options' done command only when all of them pass. A missing folder
 * opens a question box whose button calls CreateFolderAndSave, which makes the folder and enters
 * TrySave again from the top. The options object carries the state between these steps, so
 * ReadFields has to run before a path is built from it.
 */
#include "editors/browsers/NewFileDialog.h"

#include "editors/browsers/EnterEscapeKeys.h"
#include "editors/browsers/NewFileDialogTexts.h"
#include "foundation/files/FileQueries.h"
#include "foundation/text/LocalizableString.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/messages/Command.h"
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/controls/edit/Edit.h"
#include "ui/dialogs/MessageBox.h"
#include "ui/windows/ToolkitState.h"
#include "ui/windows/WindowWeakPointer.h"

namespace {

namespace texts = new_file_dialog_texts;

// The fields are as wide as these texts.
constexpr const char* kNameSizingText = "123456789012345678901234567890";
constexpr const char* kExtensionSizingText = "1234567890";
// What no file name may hold; the name cannot hold a folder either.
constexpr const char* kForbiddenInLocation = "\\:;*?\"><|";
constexpr const char* kForbiddenInName = "\\:;*?\"><|/";

// "Create Folder" of the question: the box outlives nothing it must not, but
// the dialog may have gone when the button is pressed.
class CCreateFolderCommand : public CCommand {
public:
    explicit CCreateFolderCommand(CNewFileDialog* dialog)
        : m_pDialog(dialog)
    {
    }
    void Execute() override
    {
        // The weak pointer yields null once the dialog is gone, and the button then does nothing.
        if (CNewFileDialog* dialog = m_pDialog.Get())
            dialog->CreateFolderAndSave();
    }

private:
    CWeakWindowPointer<CNewFileDialog> m_pDialog;
};

bool IsSeparator(char16_t c)
{
    return c == '/' || c == '\\';
}

// The text in double quotes after the message and a blank.
CJString QuotedAfter(const CLocalizableString& message, const CJString& quoted)
{
    // Works on a copy, so the shared message stays unchanged. For the location Ships the result
    // ends in: named "Ships".
    CJString text(message.GetText());
    text.AppendChars(" \"");
    text.AppendString(quoted);
    text.AppendChar('"');
    return text;
}

} // namespace

// Splits the path at separators and refuses it at the first component that is exactly "." or "..".
// "Ships/../x" fails at its second component, while "a..b" passes because only whole components
// count. An empty path passes, so an empty location is accepted.
bool IsPathBelowItsFolder(const CJString& path)
{
    const uint32_t length = path.GetLength();
    if (length > 0 && IsSeparator(path.GetAt(0)))
        return false;
    // A trailing separator, as in "Ships/", leaves a last component of size 0 at begin == length.
    // The size tests come before GetAt, so no character past the end is read.
    for (uint32_t begin = 0; begin <= length;) {
        uint32_t end = begin;
        while (end < length && !IsSeparator(path.GetAt(end)))
            ++end;
        const uint32_t size = end - begin;
        const bool dots = (size == 1 && path.GetAt(begin) == '.')
            || (size == 2 && path.GetAt(begin) == '.' && path.GetAt(begin + 1) == '.');
        if (dots)
            return false;
        begin = end + 1;
    }
    return true;
}

// The order of the AddChild calls is part of the layout, since several placements refer to the
// child added just before. A control inserted between two of them shifts the one that follows.
CNewFileDialog::CNewFileDialog(CJWindow* parent, CNewFileOptions* options)
    : CJFrameWindow(parent, options->m_DialogText)
    , m_pOptions(options)
{
    AddCloseButton();

    m_pLocationLabel = new CJStatic(this, "Location:");
    AddChild(m_pLocationLabel, kPlaceTopLeft);
    m_pLocationField = new CJEdit(this, CJString(kNameSizingText));
    m_pLocationField->SetTitle(options->m_Location);
    // '/' is absent from this set, so nested folders such as Ships/Small can be typed here.
    m_pLocationField->SetForbiddenCharacters(kForbiddenInLocation);
    AddChild(m_pLocationField, kPlaceRightOfPrevious);

    m_pNameLabel = new CJStatic(this, "Name:");
    AddChild(m_pNameLabel, kPlaceBelowRightAligned, m_pLocationLabel);
    m_pNameField = new CJEdit(this, CJString(kNameSizingText));
    m_pNameField->SetTitle(options->m_Name);
    m_pNameField->SetForbiddenCharacters(kForbiddenInName);
    AddChild(m_pNameField, kPlaceRightOfPrevious);

    m_pExtensionLabel = new CJStatic(this, "Extension:");
    AddChild(m_pExtensionLabel, kPlaceBelowRightAligned, m_pNameLabel);
    m_pExtensionField = new CJEdit(this, CJString(kExtensionSizingText));
    m_pExtensionField->SetTitle(options->m_FileType);
    // The user cannot edit the type, but ReadFields still takes it from this field.
    m_pExtensionField->SetEnabled(false);
    AddChild(m_pExtensionField, kPlaceRightOfPrevious);
    // A subclass places its own row under this label and then moves the mark on with SetLastLabel.
    m_pLastLabel = m_pExtensionLabel;

    m_pSaveButton = new CJButton(this, "Save", nullptr);
    AddChild(m_pSaveButton, kPlaceRightOf, m_pNameField);
    m_pCancelButton = new CJButton(this, "Cancel", nullptr);
    AddChild(m_pCancelButton, kPlaceBelowPrevious);
    m_pSaveButton->EqualizeWidths(m_pCancelButton, 0);

    // The location may be long: its field reaches the right margin.
    const int32_t width = GetWidth() - GetMargin() - m_pLocationField->GetRect().left;
    // The field is only ever widened. With a dialog width of 400, a margin of 10 and the field's
    // left edge at 80 it grows to 310; a field already wider than that keeps its width.
    if (width > m_pLocationField->GetWidth())
        m_pLocationField->SetWidth(width);

    ActivateChild(m_pNameField);
}

CNewFileDialog::~CNewFileDialog() = default;

bool CNewFileDialog::OnKeyDown(uint32_t key)
{
    // TrySave's result is dropped: a refusal has already put up its own box and left the dialog
    // open.
    return ActOnEnterCloseOnEscape(*this, key, [this] { TrySave(); });
}

void CNewFileDialog::OnCommand(CJWindow* sender, uint32_t code)
{
    // The test for a null sender matters while the button members are still null, as a command
    // without a sender would otherwise match them.
    if (code == kCommandActivated && sender && sender == m_pCancelButton) {
        ProcessClose();
        return;
    }
    if (code == kCommandActivated && sender && sender == m_pSaveButton) {
        TrySave();
        return;
    }
    CJFrameWindow::OnCommand(sender, code);
}

// Trims copies, so the fields keep what was typed while the options get the trimmed text. A name
// made only of blanks becomes empty here, and TrySave then refuses it.
void CNewFileDialog::ReadFields()
{
    CJString location(m_pLocationField->GetTitle());
    location.TrimLeft();
    location.TrimRight();
    CJString name(m_pNameField->GetTitle());
    name.TrimLeft();
    name.TrimRight();
    m_pOptions->m_Location = location;
    m_pOptions->m_Name = name;
    m_pOptions->m_FileType = m_pExtensionField->GetTitle();
}

// Each failed check returns at once, so one attempt shows at most one box. The result is also
// false when the question about a missing folder was opened; a save that follows from that
// question is a separate call.
bool CNewFileDialog::TrySave()
{
    // The done command may close windows, this one too: it is deleted only
    // when this returns.
    CToolkitDispatchScope scope(this);
    ReadFields();
    CNewFileOptions& options = *m_pOptions;
    // This path is relative to m_Folder. It is stored before the checks, so the options hold it
    // even after a refusal.
    options.m_FileName.JoinPathAndAppend(options.m_Location, options.m_Name, options.m_FileType);

    if (options.m_Name.IsEmpty()) {
        ShowError(texts::NoFileName());
        return false;
    }
    // "Create Folder" would otherwise make folders anywhere, and the file
    // would land outside the library.
    if (!IsPathBelowItsFolder(options.m_FileName)) {
        ShowError(texts::LocationOutside());
        return false;
    }
    CJString file;
    file.JoinPath(options.m_Folder, options.m_FileName);
    if (FileExists(file.GetCString(), 0)) {
        ShowError(texts::FileExists());
        return false;
    }
    CJString folder;
    folder.JoinPath(options.m_Folder, options.m_Location);
    if (!FolderExists(folder.GetCString(), 0)) {
        AskToCreateFolder();
        return false;
    }

    // The command may replace the options: they are not touched after it.
    if (CCommand* done = options.GetDoneCommand())
        done->Execute();
    // If the done command has already closed this window, closing it a second time is skipped.
    if (!scope.IsWindowGone())
        ProcessClose();
    return true;
}

// Uses the location that the last TrySave stored, not the field's present text. The path test
// stands first in the condition, so no folder is made for a location that fails it. The closing
// TrySave reads the fields anew and repeats every check, so a file that has appeared meanwhile is
// still refused.
void CNewFileDialog::CreateFolderAndSave()
{
    CToolkitDispatchScope scope(this);
    const CNewFileOptions& options = *m_pOptions;
    CJString folder;
    folder.JoinPath(options.m_Folder, options.m_Location);
    if (!IsPathBelowItsFolder(options.m_Location) || !EnsureFolderExists(folder.GetCString(), 0)) {
        ShowError(texts::CouldNotCreateFolder());
        return;
    }
    TrySave();
}

void CNewFileDialog::ShowError(const CJString& text)
{
    auto* box = new CJMessageBox(this, texts::Error().GetText().GetCString(), text.GetCString());
    OpenModal(box, kPlaceCentred);
}

void CNewFileDialog::AskToCreateFolder()
{
    // The options hold the trimmed location, so the question quotes the same text from which
    // CreateFolderAndSave builds the folder.
    const CJString text = QuotedAfter(texts::FolderMissing(), m_pOptions->m_Location);
    auto* box = new CJMessageBox(this, texts::Error().GetText().GetCString(), text.GetCString(), nullptr,
        texts::Cancel().GetText().GetCString());
    box->AddButton(texts::CreateFolder().GetText().GetCString(), new CCreateFolderCommand(this));
    OpenModal(box, kPlaceCentred);
}
