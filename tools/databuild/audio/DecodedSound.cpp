/*
 * Opens a sound file through the engine's readers, accepts only 16-bit mono or stereo output, and
 * reads the samples whole into memory along with a note of how the file was coded.
 */
#include "audio/DecodedSound.h"

#include <memory>

#include "sound/OggSoundReader.h"
#include "sound/SoundReader.h"
#include "sound/WaveSoundReader.h"

double SDecodedSound::GetSeconds() const
{
    if (m_Format.channels == 0 || m_Format.samplesPerSec == 0)
        return 0.0;
    // Samples are interleaved, so the count is divided by the channels first: 88200 stereo samples
    // at 44100 Hz last one second.
    return double(m_Samples.size()) / m_Format.channels / m_Format.samplesPerSec;
}

bool DecodeSoundFile(const std::string& path, SDecodedSound& out, std::string& error)
{
    out = {};
    std::unique_ptr<CSoundReader> reader(OpenSoundReader(path.c_str(), 0));
    if (!reader) {
        error = "no sound reader takes it";
        return false;
    }
    if (!reader->GetFormat(out.m_Format) || out.m_Format.bitsPerSample != 16 || out.m_Format.channels < 1
        || out.m_Format.channels > 2) {
        error = "it does not decode to 16-bit PCM of one or two channels";
        return false;
    }
    // When neither type matches, the coding keeps the Raw that the reset of out gave it.
    if (const auto* wave = dynamic_cast<const CWaveSoundReader*>(reader.get()))
        out.m_Coding = wave->IsConverting() ? ESoundCoding::ConvertedWave : ESoundCoding::Wave;
    else if (dynamic_cast<const COggSoundReader*>(reader.get()))
        out.m_Coding = ESoundCoding::Vorbis;
    const uint32_t bytes = reader->GetDataSize();
    // An odd last byte is dropped, as it cannot form a sample.
    out.m_Samples.resize(bytes / 2);
    const uint32_t read = reader->Read(out.m_Samples.data(), uint32_t(out.m_Samples.size() * 2));
    if (read != out.m_Samples.size() * 2) {
        error = "its data ends after " + std::to_string(read) + " of " + std::to_string(bytes) + " bytes";
        return false;
    }
    return true;
}
