/*
 * Keeps the dialog's messages as file-local objects and hands them out by const reference. They
 * are set up during static initialization, so the accessors are not for use in static initializers
 * of other files, whose order relative to this one is not fixed.
 */
#include "editors/browsers/NewFileDialogTexts.h"

#include "foundation/text/LocalizableString.h"

namespace {

CLocalizableString g_Error("Error");
CLocalizableString g_NoFileName("You must specify a file name.");
CLocalizableString g_FileExists("Cannot create file.  File with same name already exists.");
// Ends without a question mark because the quoted location is appended after it; a translation has
// to leave room for that too.
CLocalizableString g_FolderMissing("Folder does not exist.  Would you like to create a new folder named");
// Shown both when the location is refused and when making the folder fails.
CLocalizableString g_CouldNotCreateFolder("Could not create folder");
CLocalizableString g_Cancel("Cancel");
CLocalizableString g_CreateFolder("Create Folder");
CLocalizableString g_LocationOutside("The location must be a folder below the list's folder.");
CLocalizableString g_CouldNotSave("Could not save the new file", "followed by the file's name in quotes");

} // namespace

namespace new_file_dialog_texts {

const CLocalizableString& Error() { return g_Error; }
const CLocalizableString& NoFileName() { return g_NoFileName; }
const CLocalizableString& FileExists() { return g_FileExists; }
const CLocalizableString& FolderMissing() { return g_FolderMissing; }
const CLocalizableString& CouldNotCreateFolder() { return g_CouldNotCreateFolder; }
const CLocalizableString& Cancel() { return g_Cancel; }
const CLocalizableString& CreateFolder() { return g_CreateFolder; }
const CLocalizableString& LocationOutside() { return g_LocationOutside; }
const CLocalizableString& CouldNotSave() { return g_CouldNotSave; }

} // namespace new_file_dialog_texts
