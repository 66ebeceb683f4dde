// CFrameList: the frame library, the process-wide list of every named image.
// It holds one entry per source image (TGA, RLA, PNG) below its folder, and
// loads each frame on first access through the frame files: the property
// file "<name>.txt", the source image and the cache. Those property files,
// not the images, are the library's item files: item paths, new items and
// new files name them.
//
// Frames without a property file are made of the library's item class
// (CStandAloneFrame for the process-wide library) and get one written with
// their defaults. Every frame is built with the library's filter chain,
// filled on first load with the default filters unless set before.
#pragma once

#include <cstdint>

#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "objects/libraries/ObjectArrayBaseTemplate.h"

class CFrameList : public CObjectArrayTemplate<CFrame> {
public:
    explicit CFrameList(CClassInfo* itemClass);
    // Takes itself out of the registry of libraries.
    ~CFrameList() override;

    // --- named-item array ------------------------------------------------------------------
    // A new CFrame with its defaults under name (a trailing ".txt" dropped,
    // in any case), saved to its property file; its index, or -1.
    int32_t AddItem(const CJString& name) override;
    int32_t AddItem(const char* name) override;
    // Options for a new property file (".txt") in the library's folder.
    CNewFileOptions* GetNewFileOptions() override;
    int32_t AddNewFile(CNewFileOptions* options) override;

    // --- library ----------------------------------------------------------------------------
    // The frame of folder/name built with a copy of the library's chain.
    CObject* LoadObjectFile(const char* folder, const char* name, CObject** outObject) override;
    BrowserItemFactory GetBrowserHook() const override;
    // The entry's property file.
    CJString& GetItemFilePath(uint32_t index, CJString& out) override;

    // Clones every filter of filters whose id the library's chain does not
    // hold yet into it; from then on the default filters are not added.
    void SetFrameFilters(const CFrameFilter* filters);
    const CFrameFilter& GetFrameFilters() const { return m_Filters; }
    CClassInfo* GetItemClass() const { return m_pItemClass; }

private:
    CFrameFilter m_Filters { CFrameFilter::kHead };
    CClassInfo* m_pItemClass;
    bool m_bFiltersSet = false;
};

// The process-wide library of CStandAloneFrame objects, built on first use
// and destroyed at exit.
CFrameList& GetFrameList();
// Engine start-up: registers the library as "Frames" over "Resources"; it
// enumerates when first needed.
void InitialiseFrameList();
// Game start-up: the default filters, then every frame loaded (and built
// where its cache is out of date).
void LoadAllFrames();
