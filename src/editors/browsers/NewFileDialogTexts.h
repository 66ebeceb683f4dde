// The new-file dialog's messages, translatable through "Local.txt". The
// field labels and the button titles "Save" and "Cancel" are plain texts.
#pragma once

class CLocalizableString;

namespace new_file_dialog_texts {

// The title of every message box.
const CLocalizableString& Error();
const CLocalizableString& NoFileName();
// Two blanks after the full stop, as the players know the text.
const CLocalizableString& FileExists();
// Followed by a blank and the location in double quotes.
const CLocalizableString& FolderMissing();
const CLocalizableString& CouldNotCreateFolder();
// The question's two buttons.
const CLocalizableString& Cancel();
const CLocalizableString& CreateFolder();
// A location with "." or ".." or a leading separator.
const CLocalizableString& LocationOutside();
// Followed by a blank and the file in double quotes: the library did not
// write the new file.
const CLocalizableString& CouldNotSave();

} // namespace new_file_dialog_texts
