#include "sound/RawSoundReader.h"

#include "foundation/files/File.h"

bool CRawSoundReader::Open(CFile* file)
{
    Close();
    m_pFile = file;
    if (!m_pFile)
        return false;
    platform::audio::WaveFormat format;
    format.formatTag = platform::audio::kWaveFormatPcm;
    format.channels = 1;
    format.samplesPerSec = 22050;
    format.bitsPerSample = 16;
    format.blockAlign = 2;
    format.avgBytesPerSec = 44100;
    m_Format = format;
    m_SourceSize = m_pFile->GetSize();
    // Whole samples only: an odd trailing byte is not half a sample.
    m_DataSize = m_SourceSize & ~1u;
    return true;
}
