// Reading a level file: "KEY = value" lines, "//" comments and "[...]"
// section headers. Keys before any section, or after "[START RULES]", are
// level keys; "[WAVE ...]" and "[ADDITIONAL WAVE ...]" open a wave, whose
// keys are wave keys. Every wave after the first starts as a copy of the
// first one, so a later wave names only what it changes from there.
#include "game/levels/LevelInfo.h"

#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/files/FileQueries.h"
#include "foundation/text/String.h"
#include "game/levels/LevelKeys.h"

namespace {

class CLevelFileReader {
public:
    explicit CLevelFileReader(CLevelInfo& level)
        : m_Level(level)
    {
    }

    void ReadLine(CJString& line)
    {
        // Characters beyond 8 bits match no key and no section; as '*' they
        // still reach text values.
        if (line.IsWide())
            line.ConvertToNarrow();
        line.TrimLeft();
        line.TrimRight();
        const char first = char(line.CharAt(0));
        if (first == 0 || first == '/')
            return;
        if (first == '[')
            ReadSectionHeader(line);
        else
            ReadKeyLine(line);
    }

private:
    void ReadSectionHeader(const CJString& line)
    {
        // The brackets are the first and the last character, whatever the
        // last one is.
        CJString name;
        if (line.GetLength() > 2)
            line.MidN(name, 1, line.GetLength() - 2);
        if (name.CompareNoCaseChars("START RULES") == 0) {
            m_bInWave = false;
        } else if (name.CompareNoCaseNChars("WAVE", 4) == 0
            || name.CompareNoCaseNChars("ADDITIONAL WAVE", 15) == 0) {
            OpenWave(name);
            m_bRecognised = true;
        }
        // Any other section leaves the open one open.
    }

    void OpenWave(const CJString& name)
    {
        auto* wave = new CWaveInfo;
        if (CWaveInfo* first = m_Level.m_pFirstWave) {
            m_Level.m_pCurrentWave->ComputeFactorTotal();
            // A copy of the first wave, not of the one before it.
            static_cast<CWaveRules&>(*wave) = *first;
            m_Level.m_pCurrentWave->m_pNext = wave;
        } else {
            m_Level.m_pFirstWave = wave;
        }
        m_Level.m_pCurrentWave = wave;
        CopyLevelText(wave->m_WaveName, name);
        m_bInWave = true;
    }

    void ReadKeyLine(const CJString& line)
    {
        const int32_t equals = line.FindChar('=');
        if (equals < 0)
            return;
        CJString key;
        line.Left(key, uint32_t(equals));
        key.TrimRight();
        CJString value;
        line.Mid(value, uint32_t(equals) + 1);
        value.TrimLeft();
        if (m_bInWave) {
            if (const CLevelKey* row = FindWaveKey(key.GetCString())) {
                StoreLevelKeyValue(*row, *m_Level.m_pCurrentWave, value);
                m_bRecognised = true;
            }
        } else if (const CLevelKey* row = FindLevelKey(key.GetCString())) {
            StoreLevelKeyValue(*row, m_Level, value);
            m_bRecognised = true;
        }
    }

public:
    bool RecognisedAnything() const { return m_bRecognised; }

private:

    CLevelInfo& m_Level;
    bool m_bInWave = false;
    bool m_bRecognised = false;
};

} // namespace

bool CLevelInfo::Read(const char* fileName)
{
    Clear();
    CFile file;
    constexpr uint32_t kModeFlags = kFileRead | kFileLoadIntoMemory;
    ClearDataFileFault();
    // In memory: only memory files read UTF-16 lines.
    if (!fileName || !file.Open(fileName, kModeFlags)) {
        // A missing level is an empty slot; one that is there but does not
        // open (a folder, an oversized file) is a file to mend.
        if (fileName && !ReportNotedDataFileFault() && FileExists(fileName, kFileRead))
            ReportBadDataFile(fileName, kFileRead, "it cannot be read");
        FinishReading();
        return false;
    }
    const bool empty = file.GetSize() == 0;
    if (!ReadOpenFile(file))
        ReportBadDataFile(fileName, kFileRead,
            empty ? "the file is empty: the level has no settings and no waves"
                  : "it holds no level setting and no wave: the level is played empty");
    return true;
}

bool CLevelInfo::ReadOpenFile(CFile& file)
{
    Clear();
    CLevelFileReader reader(*this);
    CJString line;
    while (file.ReadLine(line))
        reader.ReadLine(line);
    FinishReading();
    return reader.RecognisedAnything();
}
