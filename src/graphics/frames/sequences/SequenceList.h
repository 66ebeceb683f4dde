// CSequenceList: the sequence library, the process-wide list of every named
// sequence. Its items are the source folders "-<name>" below the library's
// folder (or, when there are none, the compiled files in the cache), named
// by their path without the '-': "Sequences/Ships/-Scout" is the item
// "Ships/Scout" of a library over "Sequences". A sequence loads on first
// access from its "Properties.txt" and its compiled file, rebuilt from the
// images when they are newer; those property files are the item files.
//
//   InitialiseSequenceList();                      // engine start-up
//   CSequence* ship = GetSequenceByName(GetSequenceList(), "Ships/Scout");
#pragma once

#include <cstdint>

#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/sequences/Sequence.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"

class CSequenceOfCoordinates;

class CSequenceList : public CObjectArrayTemplate<CSequence> {
public:
    CSequenceList();
    // Takes itself out of the registry of libraries.
    ~CSequenceList() override;

    // --- named-item array ------------------------------------------------------------------
    // A new default sequence under name (a trailing "." dropped), saved to
    // its "Properties.txt" in a new "-<name>" folder; its index, or -1.
    // Sequences offer no new-file options: they are made from a folder of
    // images.
    int32_t AddItem(const CJString& name) override;
    int32_t AddItem(const char* name) override;
    int32_t AddNewFile(CNewFileOptions* options) override;

    // --- library ----------------------------------------------------------------------------
    // The sequence of "<folder>/-<name>": its "Properties.txt" read (a new
    // default sequence without one), then its compiled file, rebuilt from
    // the images with a copy of the library's chain when out of date. Null,
    // with the reason in the last error text, when the file names a class
    // that is not a sequence.
    CObject* LoadObjectFile(const char* folder, const char* name, CObject** outObject) override;
    BrowserItemFactory GetBrowserHook() const override;
    // The entry's "Properties.txt".
    CJString& GetItemFilePath(uint32_t index, CJString& out) override;
    // A new sequence's "Properties.txt", its "-<name>" folder made first.
    bool WriteNewItemFile(uint32_t index) override;

    // Empty until the first load copies the default sequence chain into it.
    const CFrameFilter& GetFilterChain() const { return m_Filters; }

private:
    // Writes the new item's "Properties.txt", making its folder.
    void WriteMissingItemFile(int32_t index);

    CFrameFilter m_Filters { CFrameFilter::kHead };
    bool m_bFiltersFilled = false;
};

// The process-wide library, built on first use and destroyed at exit.
CSequenceList& GetSequenceList();
// Engine start-up: registers the library as "Sequences" over "Resources"; it
// enumerates when first needed.
void InitialiseSequenceList();

// The sequence of that name. A name the library does not hold is the fatal
// "not found" report. Null only when the item fails its first load (the
// next access reports it).
CSequence* GetSequenceByName(CObjectArrayBaseTemplate<CSequence>& library, const char* name);

// The object's "Sequence of Coordinates", made (empty) on first request.
// Null for null and for an object whose class does not carry the property.
CSequenceOfCoordinates* GetSequenceCoordinates(CObject* object);
