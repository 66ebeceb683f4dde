// The lookups every named-item array shares: linear, sorted and by file name.
#include "foundation/lists/VirtualArray.h"
#include "foundation/lists/VirtualArrayInternal.h"
#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"

CPerformanceMonitor g_virtualArrayFindFailingMonitor("VirtualArray_FindFailing", 0, 1.0f);
CPerformanceMonitor g_virtualArrayFindSpecial1Monitor("VirtualArray_FindSpecial1", 0, 1.0f);
CPerformanceMonitor g_virtualArrayFindSpecial2Monitor("VirtualArray_FindSpecial2", 0, 1.0f);
CPerformanceMonitor g_virtualArrayFindMonitor("VirtualArray_Find", 0, 2.0f);

namespace {

// Names are compared as 8-bit text; a 16-bit name is narrowed into holder.
const char* NarrowChars(const CJString& name, CJString& holder)
{
    if (!name.IsWide())
        return name.GetCString();
    holder = name;
    holder.ConvertToNarrow();
    return holder.GetCString();
}

// Binary search over a list in case-insensitive order. compare(index) is the
// item's order against the wanted name: negative when the item sorts first.
template <class Compare>
int32_t BinarySearch(uint32_t count, bool startsWithBang, int32_t hint, Compare compare)
{
    int32_t high = static_cast<int32_t>(count) - 1;
    if (high < 0)
        return -1;
    int32_t low = 0;
    int32_t probe;
    if (startsWithBang)
        probe = 0; // '!' names sort to the front
    else if (hint == -1 || static_cast<uint32_t>(hint) >= count)
        probe = high / 2;
    else
        probe = hint;
    for (;;) {
        int order = compare(static_cast<uint32_t>(probe));
        if (order == 0)
            return probe;
        if (order < 0)
            low = probe + 1;
        else
            high = probe - 1;
        if (high < low)
            return -1;
        probe = (low + high) / 2;
    }
}

} // namespace

int32_t CVirtualArray::FindLinear(const CJString& name, int32_t hint) const
{
    uint32_t count = GetCount();
    if (static_cast<uint32_t>(hint) < count
        && name.CompareNoCaseChars(GetItemName(static_cast<uint32_t>(hint))) == 0)
        return hint;
    // Most items differ from an 8-bit name in the first letter already: only
    // those that start alike are compared in full.
    const int first = !name.IsEmpty() && !name.IsWide()
        ? platform::AsciiToLower(static_cast<unsigned char>(name.GetCString()[0]))
        : 0;
    for (uint32_t i = 0; i < count; ++i) {
        const char* item = GetItemName(i);
        if (first != 0 && (!item || platform::AsciiToLower(static_cast<unsigned char>(item[0])) != first))
            continue;
        if (name.CompareNoCaseChars(item) == 0)
            return static_cast<int32_t>(i);
    }
    return FindByFileName(name);
}

int32_t CVirtualArray::FindSorted(const CJString& name, int32_t hint) const
{
    return BinarySearch(GetCount(), name.GetAtOrZero(0) == u'!', hint,
        [&](uint32_t index) { return -name.CompareNoCaseChars(GetItemName(index)); });
}

int32_t CVirtualArray::FindSortedChars(const char* name, int32_t hint) const
{
    if (!name)
        name = "";
    return BinarySearch(GetCount(), name[0] == '!', hint, [&](uint32_t index) {
        const char* itemName = GetItemName(index);
        return platform::AsciiStrICmp(itemName ? itemName : "", name);
    });
}

int32_t CVirtualArray::FindSortedOrByFileName(const CJString& name, int32_t hint) const
{
    int32_t index = FindSorted(name, hint);
    return index != -1 ? index : FindByFileName(name);
}

int32_t CVirtualArray::FindSortedOrByFileNameChars(const char* name, int32_t hint) const
{
    int32_t index = FindSortedChars(name, hint);
    return index != -1 ? index : FindByFileNameChars(name);
}

int32_t CVirtualArray::FindByFileName(const CJString& name) const
{
    CJString holder;
    const char* wanted = FileNamePartOf(NarrowChars(name, holder));
    uint32_t count = GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        g_virtualArrayFindSpecial1Monitor.Start();
        bool equal = platform::AsciiStrICmp(FileNamePartOf(GetItemName(i)), wanted) == 0;
        g_virtualArrayFindSpecial1Monitor.Stop();
        if (equal)
            return static_cast<int32_t>(i);
    }
    // Started and stopped at once: it counts the failed lookups.
    g_virtualArrayFindFailingMonitor.Start();
    g_virtualArrayFindFailingMonitor.Stop();
    return -1;
}

int32_t CVirtualArray::FindByFileNameChars(const char* name) const
{
    return FindByFileName(CJString(name));
}
