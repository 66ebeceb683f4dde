// CNewFileDialog: the dialog through which every editor command creates an
// asset file. It asks for a folder below the library's folder ("Location")
// and a file name, shows the library's fixed file type, refuses what cannot
// be created (no name, a location outside the library's folder, an existing
// file), offers to create a missing folder and then runs the options' done
// command, in which the caller has the library make the file.
//
//   CNewFileOptions* options = list->GetNewFileOptions(); // the caller's
//   options->m_Location = "Ships";
//   options->SetDoneCommand(new CObjectFunctionCommand<CMyWindow>(this, &CMyWindow::OnCreated));
//   root->OpenModal(options->CreateDialog(this), kPlaceCentred);
//
// The options are not owned; they must outlive the dialog. Every refusal is
// a modal message box over the dialog, which stays open with its fields.
#pragma once

#include <cstdint>

#include "ui/windows/FrameWindow.h"

class CJButton;
class CJEdit;
class CJStatic;
class CNewFileOptions;

class CNewFileDialog : public CJFrameWindow {
public:
    CNewFileDialog(CJWindow* parent, CNewFileOptions* options);
    ~CNewFileDialog() override;

    // Enter saves and Escape closes when no control took the key.
    bool OnKeyDown(uint32_t key) override;
    // "Save" and "Cancel"; the rest goes to the frame window.
    void OnCommand(CJWindow* sender, uint32_t code) override;

    // The trimmed location and name and the shown file type into the options.
    virtual void ReadFields();
    // The checks, in order: a name, a location below the library's folder,
    // no file of that name (on disk or in an archive, in any letter case),
    // an existing folder (else the offer to create it). When all pass, the
    // done command runs and the dialog closes: true.
    virtual bool TrySave();
    // Creates every missing folder of the location, then tries again from
    // the start.
    virtual void CreateFolderAndSave();

    CJEdit* GetLocationField() const { return m_pLocationField; }
    CJEdit* GetNameField() const { return m_pNameField; }
    CJEdit* GetExtensionField() const { return m_pExtensionField; }
    CJButton* GetSaveButton() const { return m_pSaveButton; }
    CJButton* GetCancelButton() const { return m_pCancelButton; }
    CNewFileOptions* GetOptions() const { return m_pOptions; }

protected:
    // The label of the lowest row, under which a further row goes.
    CJStatic* GetLastLabel() const { return m_pLastLabel; }
    void SetLastLabel(CJStatic* label) { m_pLastLabel = label; }

private:
    // A modal "Error" box over the dialog with an "OK" button.
    void ShowError(const CJString& text);
    // The question with "Cancel" (the default) and "Create Folder".
    void AskToCreateFolder();

    CNewFileOptions* m_pOptions;
    // Children of the dialog, which the window tree deletes.
    CJStatic* m_pLocationLabel = nullptr;
    CJEdit* m_pLocationField = nullptr;
    CJStatic* m_pNameLabel = nullptr;
    CJEdit* m_pNameField = nullptr;
    CJStatic* m_pExtensionLabel = nullptr;
    CJEdit* m_pExtensionField = nullptr;
    CJButton* m_pSaveButton = nullptr;
    CJButton* m_pCancelButton = nullptr;
    CJStatic* m_pLastLabel = nullptr;
};

// Whether a path relative to a library's folder stays below it: no leading
// separator and no "." or ".." component ('/' and '\' both separate).
bool IsPathBelowItsFolder(const CJString& path);
