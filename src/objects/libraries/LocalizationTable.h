// The one process-wide translation table: the pairs read from "Local.txt",
// sorted by their English key, and the checks made on each pair.
//
// An annotated text (a registered text with a translator's note) is keyed as
// text + "[END]" + " (" + note + ")", so two registrations of one English text
// with different notes translate independently.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

class CFile;

struct CLocalizationPair {
    // Members die in reverse order: the localised text, then the key.
    CJString m_Key;
    CJString m_Localized;
};

class CLocalizationTable {
public:
    CLocalizationTable() = default;
    ~CLocalizationTable() { ReleasePairs(); }
    CLocalizationTable(const CLocalizationTable&) = delete;
    CLocalizationTable& operator=(const CLocalizationTable&) = delete;

    static CLocalizationTable& Get();

    // Reads "Local.txt" (the program folder first, then the data folder and
    // the archives) and translates every registered text. False when no file
    // opens, or when translating the registered texts reported an error. Any
    // error in the file itself is shown, and once the whole file has been
    // read the process ends with status 255.
    bool Load();

    void TranslateAllRegistered();
    // Replaces text by its translation. A text the table lacks is added for
    // this run and appended to the translation file on disk.
    void Translate(CJString* text, const char* annotation, uint32_t flags);
    // Stores the pair at the end, or with sort in its place in a table
    // already sorted; the array always keeps one free slot.
    void AddPair(const CJString& key, const CJString& localized, bool sort);
    // Every format token of english ("%d", "%s[PlayerName]") must occur in
    // localized, once per occurrence in english.
    void CheckTokens(int32_t line, const CJString& english, const CJString& localized);
    // Shows the error and sets the error flag; it returns.
    void ReportError(const CJString& message, int32_t line, const CJString* english);

    // Back to the start-up state: no pairs, simulated translation off.
    void Unload();

    uint32_t GetCount() const { return m_Count; }
    uint32_t GetCapacity() const { return m_Capacity; }
    const CLocalizationPair* GetPairs() const { return m_pPairs; }
    bool HasError() const { return m_ErrorFlag; }
    bool WasFoundInDataFolder() const { return m_FoundInDataFolder; }
    bool IsSimulatingTranslation() const { return m_SimulateTranslation; }

    // The index of the pair with this key, or -1.
    int32_t FindKey(const CJString& key) const;

private:
    bool OpenTranslationFile(CFile& file);
    void ReadPairs(CFile& file);
    // Appends the following lines to text until one holding "[END]" has been
    // appended or the file ends; english is named in the reports.
    void CollectContinuation(CFile& file, CJString& text, const CJString& english);
    void AppendMissingText(const CJString& text, const char* annotation);
    void SortPairs();
    void ReleasePairs();

    CJString m_FileName;
    bool m_FoundInDataFolder = false;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
    CLocalizationPair* m_pPairs = nullptr;
    bool m_ErrorFlag = false;
    bool m_SimulateTranslation = false;
    // While every registered text is translated: the file the missing ones
    // are appended to, open after the first, and whether opening it failed.
    CFile* m_pAppendFile = nullptr;
    bool* m_pAppendOpenFailed = nullptr;
};
