/*
 * Looks up class records by name and creates objects from them, with several caches laid over one
 * plain array of record pointers. Startup objects enter records one by one, so until the array is
 * sorted a lookup goes through a hash of lower-case names; afterwards it searches the sorted
 * array. In both states the last hit is tried first. The caches hold positions or follow registry
 * order, so whatever adds, removes or reorders records must also update or drop them. Creating an
 * object by name ends either in the record's factory or, on request, in a fatal report that does
 * not return.
 */
#include "objects/reflection/ClassInfoList.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/lists/VirtualArray.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/text/LocalizableString.h"
#include "foundation/text/String.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/AsciiCrt.h"

namespace {

CLocalizableString g_fatalErrorTitle("FATAL ERROR!");

// This text and the abstract-class one below each take just the class name, so one Format call can
// serve either.
const char kUnknownClassText[] = "Tried to use a class named \"%s\" but there is no class with that name.";
const char kAbstractClassText[] =
    "Tried to use a class named \"%s\" but that class is an Abstract Base Class (ABC) and can not be used.";
const char kKnownFileText[] = "  The bad class name is used in the file \"%s\"";
const char kUnknownFileText[] = "  Problem originates in an unknown location.";
// Takes the file name twice; the two texts after it take the file name first and then the class
// name. The arguments in ReportBadClassName must keep that order.
const char kNewerExeText[] =
    "\r\n\r\nThis usually means that you recently got a new version of \"%s\" and it requires a newer version of "
    "the EXE.  You should first try to get a new version of the EXE from SourceSafe.  If this doesn't fix your "
    "problem then it probably means the new EXE hasn't been built yet.  In that case, ask Corin or Tavis to make a "
    "new build of the EXE and/or ask the people who changed \"%s\" to undo their changes until the new EXE is "
    "available.";
const char kEditedText[] = "\r\n\r\nThis error could also mean that you (or some one else) manually edited \"%s\" and "
                           "accidentally typed \"%s\" when you ment to type something else.";
const char kCopiedText[] =
    "\r\n\r\nAnother possibility is that someone may have copied \"%s\" from another game but it's use of \"%s\" "
    "makes it incompatible with this game.  For example, you can't copy an Inventory Item Definition from Vantor "
    "Reach and use it in Qel";
// Has no placeholders and is appended without formatting, so a percent sign added here would print
// as it stands.
const char kNotLinkedText[] =
    "\r\n\r\nFinally, if this project is using the Marolvent libs and the class in question is not referenced "
    "anywhere in the code then it will not be linked in. This can be fixed by adding a SGetClassInfo() call on that "
    "class at some point in the application. This can also occur on the Wii since the Pelto/CodeWarrior linker "
    "implements deadstripping of non-referenced classes. Add a reference to the file in ForceLink.";

// A record or a caller may give no name: it is looked up as the empty one.
std::string_view NameOrEmpty(const char* name)
{
    return name ? name : "";
}

} // namespace

// Looked up by a folded name in a buffer of the caller's, without a string
// made for it.
struct FoldedNameHash {
    using is_transparent = void;
    // Stored strings and looked-up views both hash through this one overload, so equal characters
    // give equal hashes. Lookup by view also needs the transparent std::equal_to<> in the map.
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct CClassInfoList::SNameIndex {
    std::unordered_map<std::string, uint32_t, FoldedNameHash, std::equal_to<>> m_LastOfName;
};

struct CClassInfoList::SDerivedIndex {
    std::unordered_map<const CClassInfo*, std::vector<CClassInfo*>> m_RecordsOfBase;
};

CClassInfoList::CClassInfoList() = default;

// Does nothing until a lookup has built the index. The record must already be in m_Records at this
// index; a later record of the same folded name overwrites the earlier entry.
void CClassInfoList::NoteRegistered(uint32_t index) const
{
    if (m_pNameIndex)
        m_pNameIndex->m_LastOfName[platform::AsciiLowerCopy(NameOrEmpty(m_Records[index]->GetName()))] = index;
}

CClassInfoList& CClassInfoList::GetInstance()
{
    // A function-local static is built by the first caller, so registration objects in other
    // source files can use it whatever order static initialization takes.
    static CClassInfoList instance;
    return instance;
}

CClassInfoList::~CClassInfoList()
{
    for (CClassInfo* record : m_Records)
        delete record;
}

bool CClassInfoList::Register(CClassInfo* record)
{
    int32_t existing = -1;
    if (CClassInfo* old = FindByName(record->GetName(), &existing)) {
        // An equal version also keeps the old record: with 3.0 registered, a second 3.0 is refused
        // and a 4.0 replaces it. A refused record does not become the registry's to delete.
        if (old->GetVersion() >= record->GetVersion())
            return false;
        RemoveAt(static_cast<uint32_t>(existing));
    }
    m_Records.Reserve(m_Records.GetCount() + 1);
    m_Records.Add(record);
    m_bSorted = false;
    // The new record may change what a name finds, so the remembered hit goes. The name index is
    // extended instead of dropped, which keeps a run of registrations from rebuilding it each
    // time.
    m_LastFound = -1;
    m_pDerivedIndex.reset();
    NoteRegistered(m_Records.GetCount() - 1);
    return true;
}

int32_t CClassInfoList::FindIndexOnce(const char* name) const
{
    // A name equal to the last one found, ignoring case, finds the same
    // record as long as nothing has changed since.
    if (m_LastFound >= 0 && m_bLastFoundSorted == m_bSorted
        && static_cast<uint32_t>(m_LastFound) < m_Records.GetCount()
        && platform::AsciiStrICmp(m_Records[static_cast<uint32_t>(m_LastFound)]->GetName(), name) == 0)
        return m_LastFound;
    int32_t found = -1;
    if (m_bSorted) {
        found = FindSortedChars(name, -1);
    } else {
        if (!m_pNameIndex) {
            m_pNameIndex = std::make_unique<SNameIndex>();
            for (uint32_t i = 0; i < m_Records.GetCount(); ++i)
                NoteRegistered(i);
        }
        // Class names are short: the folded name is made on the stack
        // (files name the classes of their objects over and over).
        const std::string_view given = NameOrEmpty(name);
        char buffer[128];
        // Declared outside the branch because folded may point into it and is still read by the
        // find below.
        std::string longFolded;
        std::string_view folded;
        // A name of exactly 128 characters still fits: the view carries its length, so no
        // terminator is stored.
        if (given.size() <= sizeof buffer) {
            for (size_t i = 0; i < given.size(); ++i)
                buffer[i] = static_cast<char>(platform::AsciiToLower(static_cast<unsigned char>(given[i])));
            folded = std::string_view(buffer, given.size());
        } else {
            longFolded = platform::AsciiLowerCopy(given);
            folded = longFolded;
        }
        const auto entry = m_pNameIndex->m_LastOfName.find(folded);
        if (entry != m_pNameIndex->m_LastOfName.end())
            found = static_cast<int32_t>(entry->second);
    }
    if (found >= 0) {
        m_LastFound = found;
        m_bLastFoundSorted = m_bSorted;
    }
    return found;
}

CClassInfo* CClassInfoList::FindByName(const char* name, int32_t* outIndex) const
{
    int32_t index = FindIndexOnce(name);
    // The test is case-sensitive: "cFrame", if not found, is tried again as "CcFrame".
    if (index < 0 && name[0] != 'C') {
        CJString prefixed("C");
        prefixed += name;
        index = FindIndexOnce(prefixed.GetCString());
    }
    if (outIndex)
        *outIndex = index;
    return index < 0 ? nullptr : m_Records[static_cast<uint32_t>(index)];
}

CClassInfo* CClassInfoList::GetAt(uint32_t index) const
{
    return index < m_Records.GetCount() ? m_Records[index] : nullptr;
}

const std::vector<CClassInfo*>& CClassInfoList::GetRecordsDerivedFrom(const CClassInfo* base) const
{
    if (!m_pDerivedIndex)
        m_pDerivedIndex = std::make_unique<SDerivedIndex>();
    // try_emplace reports whether the base is new, so an empty answer is kept as well and not
    // searched for again. Asking for another base leaves earlier returned references valid, but
    // registering, removing or sorting destroys the lists behind them.
    const auto [entry, added] = m_pDerivedIndex->m_RecordsOfBase.try_emplace(base);
    if (added)
        for (CClassInfo* record : m_Records)
            if (record && record->IsDerivedFrom(base))
                entry->second.push_back(record);
    return entry->second;
}

int32_t CClassInfoList::IndexOf(const CClassInfo* record) const
{
    // Compares addresses, not names, so a replaced record gives -1 even when its successor has the
    // same name.
    for (uint32_t i = 0; i < m_Records.GetCount(); ++i) {
        if (m_Records[i] == record)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void CClassInfoList::SortByName()
{
    std::stable_sort(m_Records.begin(), m_Records.end(), [](const CClassInfo* a, const CClassInfo* b) {
        return platform::AsciiStrICmp(a->GetName(), b->GetName()) < 0;
    });
    // Set only once the order holds, since lookups choose binary search by this flag. Positions
    // have moved, so the remembered hit and the name index no longer apply.
    m_bSorted = true;
    m_LastFound = -1;
    m_pNameIndex.reset();
    m_pDerivedIndex.reset();
}

CObject* CClassInfoList::CreateObjectByClassName(const char* name, bool reportErrors) const
{
    CClassInfo* record = FindByName(name);
    // A factory that returns null is passed on as null, even with reportErrors set; only an
    // unknown or abstract class is reported.
    if (record && !record->IsAbstract())
        return record->CreateObject();
    if (!reportErrors)
        return nullptr;
    ReportBadClassName(name, record != nullptr);
}

void CClassInfoList::ReportBadClassName(const char* name, bool isAbstract) const
{
    const CJString& file = CurrentSourceFileName();
    const char* fileName = file.GetCString();
    CJString message;
    message.Format(isAbstract ? kAbstractClassText : kUnknownClassText, name);
    if (file.IsNotEmpty())
        message.AppendFormat(kKnownFileText, fileName);
    else
        message += kUnknownFileText;
    message.AppendFormat(kNewerExeText, fileName, fileName);
    message.AppendFormat(kEditedText, fileName, name);
    message.AppendFormat(kCopiedText, fileName, name);
    message += kNotLinkedText;
    ReportFatalDataError(g_fatalErrorTitle.GetText().GetCString(), message.GetCString());
    // This function is declared noreturn, so this call must not come back; CreateObjectByClassName
    // has no return value after it.
    EndProcessAfterFatalError();
}

const char* CClassInfoList::GetItemName(uint32_t index) const
{
    return index < m_Records.GetCount() ? m_Records[index]->GetName() : nullptr;
}

CJString& CClassInfoList::GetItemNameString(CJString& out, uint32_t index) const
{
    out = GetItemName(index);
    return out;
}

void CClassInfoList::RemoveAt(uint32_t index)
{
    // Later records move down one place, which makes every stored position after this one stale.
    m_Records.RemoveAt(index);
    m_LastFound = -1;
    m_pNameIndex.reset();
    m_pDerivedIndex.reset();
    if (m_Records.GetCount() == 0)
        m_Records.FreeMemory();
}

RegisterClassAtStartup::RegisterClassAtStartup(CClassInfo* (*getClassInfo)())
{
    // The result is ignored: a record refused for its version stays outside the registry.
    CClassInfoList::GetInstance().Register(getClassInfo());
}
