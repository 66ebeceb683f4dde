/*
 * Decodes Ogg Vorbis to 16-bit PCM piece by piece as the caller reads. vorbisfile does its input
 * through four callbacks, which get the reader as their source and reach the CFile through
 * GetFile, so m_pFile has to be set from before the decoder opens until it is cleared. Open checks
 * the stream and fills in format and size; Read, Tell and Seek answer 0 or false until it has
 * succeeded. m_Open records whether the decoder state holds something to clear.
 */
#include "sound/OggSoundReader.h"

#include <climits>
#include <cstdio>

#include <vorbis/vorbisfile.h>

#include "foundation/files/File.h"
#include "platform/audio/SoundBuffer.h"
#include "sound/FixedBlockPool.h"

using namespace platform::audio;

namespace {

// A decoded size this many times the file means a damaged length, not music.
constexpr uint64_t kMaxExpansion = 256;

// Answers in whole items, as fread does. A request beyond 32 bits is cut to the largest multiple
// of the item size: for items of 4 bytes, 4294967292 bytes or 1073741823 items.
size_t ReadCallback(void* buffer, size_t size, size_t count, void* source)
{
    CFile* file = static_cast<COggSoundReader*>(source)->GetFile();
    if (!file || size == 0 || count == 0)
        return 0;
    const size_t wanted = count > UINT32_MAX / size ? UINT32_MAX / size * size : size * count;
    return file->Read(buffer, static_cast<uint32_t>(wanted)) / size;
}

// vorbisfile wants 0 for a seek that worked and -1 otherwise.
int SeekCallback(void* source, ogg_int64_t offset, int origin)
{
    CFile* file = static_cast<COggSoundReader*>(source)->GetFile();
    if (!file)
        return -1;
    int64_t base;
    switch (origin) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = file->Tell();
        break;
    case SEEK_END:
        base = file->GetSize();
        break;
    default:
        return -1;
    }
    const int64_t target = base + offset;
    // A target equal to the file size is allowed, because vorbisfile seeks to the end and asks for
    // the position to learn the length. In a file of 1000 bytes, SEEK_END with -100 goes to 900.
    if (offset < -int64_t{UINT32_MAX} || offset > int64_t{UINT32_MAX} || target < 0 || target > file->GetSize())
        return -1;
    return file->Seek(static_cast<uint32_t>(target)) ? 0 : -1;
}

int CloseCallback(void* source)
{
    if (CFile* file = static_cast<COggSoundReader*>(source)->GetFile())
        file->Close();
    return 1;
}

long TellCallback(void* source)
{
    CFile* file = static_cast<COggSoundReader*>(source)->GetFile();
    return file ? static_cast<long>(file->Tell()) : -1;
}

}  // namespace

COggSoundReader::COggSoundReader()
    : m_pDecoder(static_cast<OggVorbis_File*>(GetDecoderStatePool().Acquire()))
{
}

COggSoundReader::~COggSoundReader()
{
    // Must come before the release: once the block is back in the pool, another reader may take
    // it, and ov_clear would then wipe that reader's state.
    COggSoundReader::Close();
    GetDecoderStatePool().Release(m_pDecoder);
}

void COggSoundReader::Close()
{
    if (m_Open) {
        // ov_clear calls CloseCallback, which needs m_pFile, so it runs before the base class's
        // Close.
        ov_clear(m_pDecoder);
        m_Open = false;
    }
    CSoundReader::Close();
}

bool COggSoundReader::Open(CFile* file)
{
    Close();
    if (!file)
        return false;
    // Decoded from the file as it plays: music is never read whole.
    m_pFile = file;
    m_SourceSize = file->GetSize();

    const ov_callbacks callbacks = {ReadCallback, SeekCallback, CloseCallback, TellCallback};
    // The callbacks already run inside this call, hence m_pFile is set above. When the open fails,
    // vorbisfile does not call CloseCallback, and the file is left open.
    if (ov_open_callbacks(this, m_pDecoder, nullptr, 0, callbacks) != 0)
        return false;  // vorbisfile has cleared its state
    m_Open = true;

    const vorbis_info* info = ov_info(m_pDecoder, -1);
    const ogg_int64_t samples = ov_pcm_total(m_pDecoder, -1);
    if (!info || info->channels < 1 || info->channels > 2 || info->rate < long{kMinFrequency} ||
        info->rate > long{kMaxFrequency} || samples < 0) {
        Close();
        return false;
    }
    // Computed in 64 bits so that a huge sample count shows up in the checks below. Three minutes
    // of 44100 Hz stereo are 7,938,000 samples per channel, or 31,752,000 bytes, and need a file
    // of at least 124,032 bytes to pass the expansion limit.
    const uint64_t dataSize = uint64_t(samples) * uint64_t(info->channels) * 2;
    if (dataSize > kMaxBufferBytes || dataSize > kMaxExpansion * m_SourceSize) {
        Close();
        return false;
    }
    m_DataSize = static_cast<uint32_t>(dataSize);

    WaveFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = static_cast<uint16_t>(info->channels);
    format.samplesPerSec = static_cast<uint32_t>(info->rate);
    format.bitsPerSample = 16;
    format.blockAlign = static_cast<uint16_t>(format.channels * 2);
    format.avgBytesPerSec = format.blockAlign * format.samplesPerSec;
    m_Format = format;
    return true;
}

uint32_t COggSoundReader::Read(void* buffer, uint32_t bytes)
{
    // The exchange stands last so that a call refused for another reason does not leave the flag
    // set. A call that finds it already set returns without clearing it, as it belongs to the read
    // still running.
    if (!m_Open || !buffer || m_Busy.exchange(true))
        return 0;
    auto* out = static_cast<char*>(buffer);
    uint32_t got = 0;
    // Holes and bad links are skipped, but a stream that gives nothing else
    // for this long is damage all the way.
    uint32_t skipped = 0;
    while (got < bytes && skipped < 256) {
        const uint32_t wanted = bytes - got;
        int stream = 0;
        // Asks for little-endian, 16-bit, signed samples. One call may give less than wanted, so
        // the loop goes on until the buffer is full, the stream ends or an error stops it.
        const long answer = ov_read(m_pDecoder, out + got, wanted > INT_MAX ? INT_MAX : int(wanted), 0, 2, 1, &stream);
        if (answer == 0)
            break;
        if (answer == OV_HOLE || answer == OV_EBADLINK) {
            ++skipped;  // damage inside the stream: decoding goes on after it
            continue;
        }
        if (answer < 0)
            break;
        got += static_cast<uint32_t>(answer);
        skipped = 0;
    }
    m_Busy = false;
    return got;
}

uint32_t COggSoundReader::Tell()
{
    if (!m_Open || !m_Format)
        return 0;
    const double seconds = ov_time_tell(m_pDecoder);
    // Written as a negation so that NaN is refused along with vorbisfile's negative error values.
    if (!(seconds >= 0.0))
        return 0;
    const double bytes = seconds * m_Format->avgBytesPerSec;
    return bytes >= double(UINT32_MAX) ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

bool COggSoundReader::Seek(uint32_t position)
{
    if (!m_Open || !m_Format)
        return false;
    // The reverse of Tell: at 176400 bytes per second, position 441000 is 2.5 seconds.
    return ov_time_seek(m_pDecoder, double(position) / m_Format->avgBytesPerSec) == 0;
}
