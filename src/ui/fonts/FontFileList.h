// The TrueType files a font may name: every "ttf" under "Resources/", named
// relative to that folder ("!default.ttf", "Extra/Mono.ttf"). A font's
// "Font Family" property is an index into this list, and the face is opened
// on "Resources/" + the item's name.
#pragma once

#include "foundation/files/FileNameArray.h"

class CFontFileList : public CFileNameArray {
public:
    static constexpr const char* kFolder = "Resources/";

    CFontFileList() = default;
    ~CFontFileList() override = default;

    // The list fills itself on its first query, so a font read before the
    // framework's start-up (a tool, a test) still finds "!default.ttf".
    uint32_t GetCount() const override;
    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    int32_t Find(const CJString& name, int32_t hint) const override;
    int32_t Find(const char* name, int32_t hint) const override;

    // Names arrive with their folder path; the list keeps them relative to
    // "Resources/".
    void AddEnumeratedFile(const char* name, const FileInfo* info) override;
    bool ContainsEnumeratedFile(const char* name) const override;

    // Fills the list unless it was filled already (with at least one font).
    void LoadOnce();
    // Empties the list and fills it with every "ttf" under "Resources/", on
    // disk and in mounted archives; the count.
    uint32_t Enumerate();

    // The data name of item index ("Resources/<name>"); empty for an index
    // past the end.
    CJString& GetFilePath(CJString& out, uint32_t index) const;

private:
    bool m_bLoaded = false;
    bool m_bEnumerating = false;
};

// The process-wide list, built on first use and destroyed at exit.
CFontFileList& GetFontFileList();
// Fills the list the first time it is called (the framework's start-up);
// later calls do nothing.
void LoadFontFileList();
