/*
 * Compresses interleaved samples into a complete Ogg Vorbis stream in memory. EncodeVorbis writes
 * the headers, then hands over the audio in blocks, and Drain takes what is ready through analysis
 * and packets into pages. The order of library calls matters: headers come before audio, and an
 * empty write marks the end before the last drain and flush. VorbisSerialFor turns a path into a
 * stream serial number.
 */
#include "audio/VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "DataWriter.h"

namespace {

constexpr uint32_t kBlockFrames = 1024;

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    // Copied at once, because the page points into memory of the stream that later calls reuse.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The state libvorbis and libogg keep, released in the reverse order of
// setting up whatever happens.
struct SEncoderState {
    vorbis_info m_Info;
    vorbis_comment m_Comment;
    vorbis_dsp_state m_Dsp;
    vorbis_block m_Block;
    ogg_stream_state m_Stream;
    // Set once the matching parts are initialised, so the destructor clears only what exists. The
    // info and comment need no flag, as the constructor sets them up.
    bool m_bDsp = false;
    bool m_bStream = false;

    SEncoderState()
    {
        vorbis_info_init(&m_Info);
        vorbis_comment_init(&m_Comment);
    }
    ~SEncoderState()
    {
        if (m_bStream)
            ogg_stream_clear(&m_Stream);
        if (m_bDsp) {
            vorbis_block_clear(&m_Block);
            vorbis_dsp_clear(&m_Dsp);
        }
        vorbis_comment_clear(&m_Comment);
        vorbis_info_clear(&m_Info);
    }
    // A copy would release the same library memory twice.
    SEncoderState(const SEncoderState&) = delete;
    SEncoderState& operator=(const SEncoderState&) = delete;

    // Every packet the analysis has ready, into pages.
    void Drain(std::vector<uint8_t>& out)
    {
        while (vorbis_analysis_blockout(&m_Dsp, &m_Block) == 1) {
            // No packet is asked for here: the block goes through the bitrate manager, which hands
            // the packets out below.
            vorbis_analysis(&m_Block, nullptr);
            vorbis_bitrate_addblock(&m_Block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&m_Dsp, &packet)) {
                ogg_stream_packetin(&m_Stream, &packet);
                ogg_page page;
                // Gives a page only once enough data has gathered; the remainder waits for the
                // flush at the end of EncodeVorbis.
                while (ogg_stream_pageout(&m_Stream, &page))
                    AppendPage(out, page);
            }
        }
    }
};

} // namespace

std::vector<uint8_t> EncodeVorbis(const std::vector<float>& samples, const SVorbisSettings& settings)
{
    const uint32_t channels = settings.m_Channels;
    if (channels < 1 || channels > 2 || samples.size() % channels != 0)
        FailBuild("Vorbis: %u channels for %zu samples", channels, samples.size());
    SEncoderState state;
    if (vorbis_encode_init_vbr(&state.m_Info, long(channels), long(settings.m_SampleRate), settings.m_Quality) != 0)
        FailBuild("Vorbis: libvorbisenc refuses %u channels at %u Hz, quality %.2f", channels, settings.m_SampleRate,
            double(settings.m_Quality));
    vorbis_analysis_init(&state.m_Dsp, &state.m_Info);
    vorbis_block_init(&state.m_Dsp, &state.m_Block);
    state.m_bDsp = true;
    ogg_stream_init(&state.m_Stream, settings.m_Serial);
    state.m_bStream = true;

    std::vector<uint8_t> out;
    ogg_packet header, comments, codebooks;
    // A decoder needs these three packets first and in this order: identification, comments,
    // codebooks.
    vorbis_analysis_headerout(&state.m_Dsp, &state.m_Comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&state.m_Stream, &header);
    ogg_stream_packetin(&state.m_Stream, &comments);
    ogg_stream_packetin(&state.m_Stream, &codebooks);
    // The audio starts on a page of its own, as decoders expect.
    ogg_page page;
    while (ogg_stream_flush(&state.m_Stream, &page))
        AppendPage(out, page);

    const size_t frames = samples.size() / channels;
    for (size_t first = 0; first < frames; first += kBlockFrames) {
        const uint32_t count = uint32_t(std::min<size_t>(kBlockFrames, frames - first));
        // The library's own buffer, one array per channel, so the samples are separated here: in
        // stereo, the right sample of frame 5 is samples[11].
        float** buffer = vorbis_analysis_buffer(&state.m_Dsp, int(count));
        for (uint32_t c = 0; c < channels; ++c)
            for (uint32_t i = 0; i < count; ++i)
                buffer[c][i] = samples[(first + i) * channels + c];
        vorbis_analysis_wrote(&state.m_Dsp, int(count));
        state.Drain(out);
    }
    // A count of zero declares the end of the input, which lets the encoder release its last
    // blocks and mark the final packet.
    vorbis_analysis_wrote(&state.m_Dsp, 0);
    state.Drain(out);
    while (ogg_stream_flush(&state.m_Stream, &page))
        AppendPage(out, page);
    return out;
}

int VorbisSerialFor(const char* path)
{
    // FNV-1a, kept positive.
    uint32_t hash = 2166136261u;
    // Depends only on the path's bytes, so a path keeps its serial from build to build.
    for (const char* p = path; *p; ++p)
        hash = (hash ^ uint8_t(*p)) * 16777619u;
    return int(hash & 0x7fffffffu);
}
