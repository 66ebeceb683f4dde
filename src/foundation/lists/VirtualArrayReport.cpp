// The fatal reports of named-item arrays: a mandatory item that is missing,
// and two items with the same file name. Both name the list, its folder and
// (for a missing item) the data file that asked for it, so whoever reads the
// box knows which file to fetch or fix.
#include "foundation/lists/VirtualArray.h"
#include "foundation/lists/VirtualArrayInternal.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"

namespace {

// Items shown in the "not found" report before the list is cut short with dots.
constexpr uint32_t kListedItems = 10;

// Item names and looked-up names may be null, and a null must not reach %s or a string comparison.
const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

// The folder is named only when it says more than the list name.
bool FolderDiffersFromListName(const char* folder, const CJString& listName)
{
    // The comparison ignores case: folder "Sounds" for list "sounds" adds nothing and is left out.
    // A null or empty folder is rejected before it is compared.
    return folder && folder[0] && platform::AsciiStrICmp(folder, listName.GetCString()) != 0;
}

// The C-string and string lookups each keep their own wording of advice A.
enum class AdviceWording { CharsLookup, StringLookup };

// Builds the whole message in one string, then shows it and ends the process. The order is the
// wanted item, the list and folder, what the list does hold, who asked, and the advice. name must
// be non-null 8-bit text, because it goes straight into %s; both FindOrFail versions see to that.
[[noreturn]] void ReportNotFound(const CVirtualArray& array, const char* name, AdviceWording wording)
{
    CJString text;
    text.AppendFormat("The game is looking for some data or a file but can not find it.  The item we are "
                      "looking for is \"%s\"",
        name);

    CJString listName;
    array.GetListName(listName);
    // %s takes 8-bit text, so the name is narrowed before its characters are used.
    listName.ConvertToNarrow();
    const char* folder = array.GetFolder();
    // With a list name the folder is an addition to it; without one the folder alone says where
    // the item belongs. When both are empty the sentence ends after the item's name.
    if (listName.IsNotEmpty()) {
        text.AppendFormat(" which should be in the \"%s\" list", listName.GetCString());
        if (FolderDiffersFromListName(folder, listName))
            text.AppendFormat(" located in the \"%s\" folder", folder);
    } else if (folder && folder[0]) {
        text.AppendFormat(" which should be in the \"%s\" folder", folder);
    }

    uint32_t count = array.GetCount();
    if (count == 0) {
        text.AppendChars("\r\n\r\n***List contains no items*** ");
    } else {
        text.AppendFormat("\r\n\r\nThat list does contain the following items but \"%s\" is missing:", name);
        for (uint32_t i = 0; i < count; ++i) {
            // The dots appear only if an eleventh item exists: a list of 10 is shown whole as 0)
            // to 9), while a list of 11 shows the same ten lines and then the dots.
            if (i == kListedItems) {
                text.AppendChars("\r\n ...");
                break;
            }
            text.AppendFormat("\r\n %d) %s", static_cast<int>(i), OrEmpty(array.GetItemName(i)));
        }
    }

    // Works on a copy, because narrowing the shared name in place would change it for other
    // readers.
    CJString source(CurrentSourceFileName());
    source.ConvertToNarrow();
    const char* sourceText = source.GetCString();
    if (source.IsEmpty())
        text.AppendChars("\r\n\r\nThe item was referenced by an unknown source");
    else
        text.AppendFormat("\r\n\r\nThe item was referenced by \"%s\"", sourceText);

    text.AppendChars("\r\n\r\nThis could mean:");
    // Both wordings take the same four arguments in the same order: source, item, source, item. A
    // change to the placeholders of either text has to keep that order.
    if (wording == AdviceWording::CharsLookup)
        text.AppendFormat(
            "\r\n\r\n   A) You recently got a new file, some art or a new proram EXE, possible \"%s\", "
            "and the new file requires some other new file, \"%s\", to make them work.  You should be "
            "able to get these other files by doing a get.  It is also possable that someone else did "
            "not check these files in yet.  If doing a get doesn't fix the problem them find out who "
            "changed \"%s\" and ask them to add the new \"%s\" files.",
            sourceText, name, sourceText, name);
    else
        text.AppendFormat(
            "\r\n\r\n   A) You recently got a new file, some art or a new program EXE, possible \"%s\", "
            "and the new file requires some other new file, \"%s\", to make them work.  You should be "
            "able to get these other files by doing a get.  It is also passable that someone else did "
            "not check these files in yet.  If doing a get doesn't fix the problem them find out who "
            "changed \"%s\" and ask them to add the new \"%s\" files.",
            sourceText, name, sourceText, name);
    text.AppendChars("\r\n\r\n or");
    text.AppendFormat(
        "\r\n\r\n   B) You (or someone else) deleted \"%s\" but it is being used by \"%s\".  You need to "
        "un-delete \"%s\" or manually edit the text for \"%s\" to make it no longer reference \"%s\"",
        name, sourceText, name, sourceText, name);

    // The function is declared [[noreturn]], so the process has to end here; the FindOrFail
    // methods have no return statement after calling it.
    ReportFatalDataError("Fatal Not Found Error", text.GetCString());
    EndProcessAfterFatalError();
}

} // namespace

// Runs the list's own Find, so the hint and the matching rules are those of the concrete list. A
// null name is passed to Find unchanged and becomes "" only for the report.
int32_t CVirtualArray::FindOrFail(const char* name, int32_t hint) const
{
    int32_t index = Find(name, hint);
    if (index != -1)
        return index;
    ReportNotFound(*this, OrEmpty(name), AdviceWording::CharsLookup);
}

int32_t CVirtualArray::FindOrFail(const CJString& name, int32_t hint) const
{
    int32_t index = Find(name, hint);
    if (index != -1)
        return index;
    // The narrowed copy is a local that stays alive during the report, which reads its characters
    // through a plain pointer.
    CJString narrow(name);
    narrow.ConvertToNarrow();
    ReportNotFound(*this, narrow.GetCString(), AdviceWording::StringLookup);
}

// Compares each pair of items once, so the work grows with the square of the count: 4 items need 6
// comparisons, 1000 items need 499500. Lists with fewer than two items pass at once.
void CVirtualArray::CheckForDuplicateNames() const
{
    uint32_t count = GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        // This pointer is kept while the inner loop asks for other names, so GetItemName must not
        // build its answers in one reused buffer.
        const char* first = OrEmpty(GetItemName(i));
        for (uint32_t j = i + 1; j < count; ++j) {
            const char* second = OrEmpty(GetItemName(j));
            // Folders and case are ignored: "Art/Ship.tga" and "Old/ship.tga" count as duplicates.
            // Two items without a name also match, since both become "".
            if (platform::AsciiStrICmp(FileNamePartOf(first), FileNamePartOf(second)) != 0)
                continue;

            CJString text("Found two items with the same name.\r\n\r\n");
            // The full names are printed, not just the matching file-name parts, so the reader can
            // tell the two items apart.
            text.AppendChars(first);
            text.AppendChars("\r\n");
            text.AppendChars(second);
            CJString listName;
            GetListName(listName);
            listName.ConvertToNarrow();
            if (listName.IsNotEmpty()) {
                text.AppendFormat("\r\n\r\nThe problem is in the \"%s\" list", listName.GetCString());
                const char* folder = GetFolder();
                if (FolderDiffersFromListName(folder, listName))
                    text.AppendFormat(" located in the \"%s\" folder", folder);
            }
            ReportFatalDataError("Fatal Error", text.GetCString());
            EndProcessAfterFatalError();
        }
    }
}
