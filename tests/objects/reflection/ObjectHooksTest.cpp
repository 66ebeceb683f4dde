// Object hooks: the hook list's order and answers, and a registered library
// saving its new items where they belong.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/files/ZipFixture.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectFiles.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/reflection/ObjectHooks.h"
#include "objects/support/LibraryTestClasses.h"

namespace {

// The one object both hooks below recognise. They compare addresses, so any other CLibraryTestItem
// is a stranger to them, even with equal contents.
CLibraryTestItem g_known;

// A hook either fills in the file name and returns true, or returns false and leaves the output
// alone. The tests rely on the second part when they expect "untouched".
bool NamesKnownFirst(const CObject* object, CJString* out)
{
    if (object != &g_known)
        return false;
    *out = "First.LIBITEM";
    return true;
}

// Knows the same object under another file name, so the name that comes back tells which hook
// answered.
bool NamesKnownSecond(const CObject* object, CJString* out)
{
    if (object != &g_known)
        return false;
    *out = "Second.LIBITEM";
    return true;
}

TEST(ObjectFileNameHooks, WithoutHooksNothingIsKnownSavedOrRefused)
{
    zipfixture::ScopedWorkFolder work;
    CObjectFileNameHookList hooks;
    CJString name("untouched");
    EXPECT_FALSE(hooks.GetFileName(&g_known, &name));
    EXPECT_EQ(name, "untouched");
    EXPECT_FALSE(hooks.SaveObject(&g_known));
    // Being unknown does not make an object read-only. It counts as writable even though there is
    // no file to save it to.
    EXPECT_TRUE(hooks.IsWritable(&g_known));
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

TEST(ObjectFileNameHooks, TheFirstHookThatKnowsTheObjectNamesItsFile)
{
    // The hooks give relative file names, and these resolve inside this folder, so the folder has
    // to be set up before anything is saved.
    zipfixture::ScopedWorkFolder work;
    CObjectFileNameHookList hooks;
    // "Second" goes in first on purpose: the position in the list must decide, and Add() returns
    // that position.
    EXPECT_EQ(hooks.Add(&NamesKnownSecond), 0u);
    EXPECT_EQ(hooks.Add(&NamesKnownFirst), 1u);
    EXPECT_EQ(hooks.Add(&NamesKnownSecond), 2u); // asked twice; harmless
    CJString name;
    ASSERT_TRUE(hooks.GetFileName(&g_known, &name));
    EXPECT_EQ(name, "Second.LIBITEM");

    CLibraryTestItem stranger;
    // Clears away the earlier answer, so that a name written for the stranger would be noticed.
    name = "untouched";
    EXPECT_FALSE(hooks.GetFileName(&stranger, &name));
    EXPECT_EQ(name, "untouched");
    EXPECT_FALSE(hooks.SaveObject(&stranger));

    g_known.m_Name = "saved";
    ASSERT_TRUE(hooks.SaveObject(&g_known));
    EXPECT_NE(zipfixture::ReadName("Second.LIBITEM").find("Name=saved"), std::string::npos);
    EXPECT_TRUE(hooks.IsWritable(&g_known));
    // Takes the owner's write permission from the file just saved. Object and hooks stay the same,
    // so the changed answer below comes from the file on disk.
    std::filesystem::permissions(work.Path() + "/Second.LIBITEM", std::filesystem::perms::owner_write,
        std::filesystem::perm_options::remove);
    EXPECT_FALSE(hooks.IsWritable(&g_known));
}

TEST(ObjectFileNameHooks, AFileExistsOnDiskOrInAnArchiveAndAnUnknownOneIsNotMissing)
{
    zipfixture::ScopedWorkFolder work;
    CObjectFileNameHookList hooks;
    EXPECT_TRUE(hooks.FileExists(&g_known)) << "no hook knows it: nothing says it is missing";
    hooks.Add(&NamesKnownFirst);
    EXPECT_FALSE(hooks.FileExists(&g_known));
    work.Write("First.LIBITEM", "CLibraryTestItem\r\n{\r\n}\r\n");
    EXPECT_TRUE(hooks.FileExists(&g_known));

    // First.LIBITEM now exists on disk and could not show whether an archive was searched. A
    // second list with the other name has no such file, so only the archive can make it exist.
    CObjectFileNameHookList zipped;
    zipped.Add(&NamesKnownSecond);
    work.Write("pack.zip", zipfixture::Build({ { "Second.LIBITEM", "CLibraryTestItem\r\n{\r\n}\r\n" } }));
    // The archive already lies in the folder, but until it is mounted its contents do not count.
    EXPECT_FALSE(zipped.FileExists(&g_known));
    ASSERT_TRUE(CArchiveManager::Get().Mount("pack.zip", 1, 0, "/", false, kFileBaseFolder));
    SetArchivesMounted(true);
    EXPECT_TRUE(zipped.FileExists(&g_known));
    // This switch is not tied to the local hook list, so it is turned off again for the tests that
    // follow.
    SetArchivesMounted(false);

    CLibraryTestItem stranger;
    EXPECT_TRUE(ObjectFileExists(&stranger));
}

TEST(ObjectFileNameHooks, AnObjectNoLibraryHoldsIsNeitherSavedNorRefused)
{
    zipfixture::ScopedWorkFolder work;
    CLibraryTestItem original;
    std::unique_ptr<CObject> clone(original.Clone());
    ASSERT_NE(clone, nullptr);
    CJString name("untouched");
    // These calls take no hook list and use the hooks registered for the process. The clone is in
    // no library, so those must not claim it either.
    EXPECT_FALSE(GetObjectFileNameFromHooks(clone.get(), &name));
    EXPECT_EQ(name, "untouched");
    EXPECT_FALSE(SaveObjectToItsFile(clone.get()));
    EXPECT_TRUE(IsObjectFileWritable(clone.get()));
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

TEST(ObjectFileNameHooks, ARegisteredLibrarySavesItsNewItemsAsTextObjectFiles)
{
    zipfixture::ScopedWorkFolder work;
    work.Write("Things/Old.LIBITEM", "CLibraryTestItem\r\n{\r\nName=old\r\n}\r\n");

    // Not registered: the item is added, but no hook knows where it goes.
    CLibraryTestList loose;
    loose.Initialise(nullptr, "Things", 0);
    EXPECT_GE(loose.AddItem("Lost"), 0);
    EXPECT_FALSE(std::filesystem::exists(work.Path() + "/Things/Lost.LIBITEM"));

    // The registry keeps a pointer to every library it has seen, so this one
    // lives as long as the process.
    static CLibraryTestList* registered = new CLibraryTestList;
    registered->Initialise("Object Hook Test Items", "Things", 0);
    // The extension is matched without regard to case and left out of the item's name.
    // "New.libitem" becomes the item "New", and its file name carries the type's own spelling,
    // New.LIBITEM.
    const int32_t index = registered->AddItem("New.libitem");
    ASSERT_GE(index, 0);
    EXPECT_STREQ(registered->GetItemName(uint32_t(index)), "New");
    // Reads the file itself instead of asking the library, which proves that AddItem() wrote a
    // loadable object and not just a list entry.
    std::unique_ptr<CObject> reread(LoadObjectFromFile("Things/New.LIBITEM", 0));
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(reread->GetClassInfo(), CLibraryTestItem::SGetClassInfo());
    // A bare name gets the library's first type.
    const int32_t plain = registered->AddItem("Plain");
    ASSERT_GE(plain, 0);
    EXPECT_STREQ(registered->GetItemName(uint32_t(plain)), "Plain");
    std::unique_ptr<CObject> plainRead(LoadObjectFromFile("Things/Plain.LIBITEM", 0));
    ASSERT_NE(plainRead, nullptr);
    EXPECT_EQ(plainRead->GetClassInfo(), CLibraryTestItem::SGetClassInfo());

    // The index was taken before "Plain" was added and must still lead to "New". The file name
    // checked below confirms it.
    CLibraryTestItem* item = registered->GetAt(uint32_t(index));
    CJString name;
    ASSERT_TRUE(GetObjectFileNameFromHooks(item, &name));
    EXPECT_EQ(name, "Things/New.LIBITEM");
    item->m_Name = "changed";
    ASSERT_TRUE(SaveObjectToItsFile(item));
    EXPECT_NE(zipfixture::ReadName("Things/New.LIBITEM").find("Name=changed"), std::string::npos);
    EXPECT_TRUE(IsObjectFileWritable(item));

    // A new file from the editors' options copies the template object.
    CNewFileOptions* options = registered->GetNewFileOptions();
    ASSERT_NE(options, nullptr);
    CLibraryTestItem pattern;
    pattern.m_Name = "copied";
    // The template is only borrowed: it is a local object, must stay alive until AddNewFile() has
    // copied it, and must not be deleted along with the options.
    options->m_pTemplate = &pattern;
    options->m_FileName = "Made.LIBITEM";
    const int32_t made = registered->AddNewFile(options);
    // The options belong to the caller, also after they have been used.
    delete options;
    ASSERT_GE(made, 0);
    EXPECT_NE(zipfixture::ReadName("Things/Made.LIBITEM").find("Name=copied"), std::string::npos);

    // Names that would leave the library's folder are refused.
    EXPECT_EQ(registered->AddItem("../Outside"), -1);
    EXPECT_EQ(registered->AddItem(""), -1);
}

} // namespace
