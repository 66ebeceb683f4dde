/*
 * Checks that the two lookups of a name index agree, the direct Find and the ordered Search, and
 * that the index's order is the expected one. Each test makes bare entries that carry just a name,
 * builds an index over them and asks with folded names, since the lookups take a name already
 * folded. Find answers with an entry's place in the list given to Build, while Search answers with
 * a position in name order that GetEntryIndex turns into such a place.
 */
#include "foundation/files/ZipArchive.h"
#include "foundation/files/ZipNameIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::unique_ptr<CZipEntry>> NameIndexEntries(const std::vector<std::string>& names)
{
    std::vector<std::unique_ptr<CZipEntry>> entries;
    for (const std::string& name : names) {
        entries.push_back(std::make_unique<CZipEntry>());
        entries.back()->m_FullName = name;
    }
    return entries;
}

// Changes ASCII letters only, in its own copy of the name; digits, slashes and dots stay as they
// are.
std::string NameIndexCaseVariant(std::string name, bool upper)
{
    for (char& c : name) {
        if (upper && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        else if (!upper && c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return name;
}

}  // namespace

TEST(ZipNameIndex, TheHashAnswersAsTheBinarySearchDoes)
{
    // Enough names to fill the table past its first size, names that fold
    // alike, an empty name and one cut by a 0 byte.
    std::vector<std::string> names;
    for (int i = 0; i < 700; ++i)
        names.push_back("Frames/Group" + std::to_string(i % 13) + "/Item" + std::to_string(i) + ".frm");
    names.insert(names.end(), { "Twice.ini", "TWICE.ini", "thrice", "Thrice", "THRICE", "", std::string("cut\0tail", 8) });
    // A long run of one folded name: the search meets it inside the run.
    for (const char* same : { "same", "Same", "sAme", "saMe", "samE", "SAme", "SaMe", "SAME", "sAME" })
        names.push_back(std::string("Frames/Group5/") + same);
    const auto entries = NameIndexEntries(names);
    CZipNameIndex index;
    index.Build(entries);
    ASSERT_EQ(index.GetCount(), names.size());

    for (const std::string& name : names) {
        // The name with the 0 byte is asked for as "cut", so the index has to end the stored name
        // there too.
        const std::string cName = name.c_str();  // as a C string sees it
        for (const std::string& asked : { cName, NameIndexCaseVariant(cName, true), NameIndexCaseVariant(cName, false) }) {
            SCOPED_TRACE(asked);
            const CFoldedZipName folded(asked.c_str());
            uint32_t position = 0;
            ASSERT_TRUE(index.Search(folded.GetView(), &position));
            // For names that fold alike, such as the three spellings of "thrice", both lookups
            // must settle on the same entry.
            EXPECT_EQ(index.Find(folded.GetView()), index.GetEntryIndex(position));
        }
    }
    // Near misses: item numbers stop at 699, "Twice" and "Frames/" are only beginnings of stored
    // names, and "thrice " has one space too many.
    for (const char* absent : { "Frames/Group1/Item700.frm", "Twice", "thrice ", "cut\\tail", "Frames/" }) {
        SCOPED_TRACE(absent);
        const CFoldedZipName folded(absent);
        uint32_t position = 0;
        EXPECT_FALSE(index.Search(folded.GetView(), &position));
        EXPECT_EQ(index.Find(folded.GetView()), CZipNameIndex::kNotFound);
    }
}

TEST(ZipNameIndex, NameOrderIsFoldedAndKeepsFileOrderForEqualNames)
{
    const auto entries = NameIndexEntries({ "b", "A", "a", "C", "B" });
    CZipNameIndex index;
    index.Build(entries);
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < index.GetCount(); ++i)
        order.push_back(index.GetEntryIndex(i));
    // Folded, the entries are b, a, a, c, b: the a's at 1 and 2 come first, then the b's at 0 and
    // 4, then c at 3.
    EXPECT_EQ(order, (std::vector<uint32_t> { 1, 2, 0, 4, 3 }));

    // Starts at a value no answer here can have, which shows that a failed Search still writes the
    // insertion point.
    uint32_t position = 99;
    EXPECT_FALSE(index.Search("bb", &position));
    EXPECT_EQ(position, 4u);  // after both b's, before c

    CZipNameIndex empty;
    empty.Build(NameIndexEntries({}));
    EXPECT_EQ(empty.Find("a"), CZipNameIndex::kNotFound);
    EXPECT_FALSE(empty.Search("a", &position));
    EXPECT_EQ(position, 0u);
    index.Clear();
    EXPECT_EQ(index.GetCount(), 0u);
    EXPECT_EQ(index.Find("a"), CZipNameIndex::kNotFound);
}

TEST(ZipNameIndex, LongNamesFoldWhole)
{
    const std::string longName = std::string(300, 'X') + "/End.frm";
    const auto entries = NameIndexEntries({ longName, "short" });
    CZipNameIndex index;
    index.Build(entries);
    const CFoldedZipName folded(NameIndexCaseVariant(longName, false).c_str());
    EXPECT_EQ(folded.GetView().size(), longName.size());
    EXPECT_EQ(index.Find(folded.GetView()), 0u);
    // One character short, 307 instead of 308, so a match on the beginning alone would be caught.
    const CFoldedZipName shorter(longName.substr(0, longName.size() - 1).c_str());
    EXPECT_EQ(index.Find(shorter.GetView()), CZipNameIndex::kNotFound);
}
