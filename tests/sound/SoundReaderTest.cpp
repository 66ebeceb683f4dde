// Sound readers: the reader the factory picks, the WAVE chunk walk on good
// and damaged files, conversion of the compressed codings, Ogg Vorbis, and
// split reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "foundation/files/FileBuf.h"
#include "platform/TempFolder.h"
#include "platform/audio/AudioCodecs.h"
#include "sound/FixedBlockPool.h"
#include "sound/OggSoundReader.h"
#include "sound/RawSoundReader.h"
#include "sound/SoundReader.h"
#include "sound/WaveSoundReader.h"
#include "sound/SoundTestSupport.h"

using namespace soundtest;
using platform::audio::WaveFormat;

namespace {

// Tests the step from a file's bytes to 16-bit samples: which reader is chosen, what it accepts,
// and what its reads return. A typical test holds a file as a string, opens it through a memory
// name with OpenBytes, drains the reader with ReadAll and compares the samples with known ones.
// Expected values come from the generated input, from uncompressed counterparts of the coded
// fixtures, or from a decoder written out in the test. A null reader means the file was refused.
// Separate tests cover the block pool that split reads borrow from.
std::unique_ptr<CSoundReader> OpenBytes(const std::string& bytes, const char* fileName)
{
    // The caller owns the reader. The name string dies when this statement ends, so a reader must
    // not keep a pointer to it.
    return std::unique_ptr<CSoundReader>(OpenSoundReader(MemoryName(bytes, fileName).c_str(), 0));
}

std::vector<uint8_t> ReadAll(CSoundReader& reader, uint32_t piece = 0)
{
    // With piece 0 the rest is asked for in one read. A read of 0 bytes ends the loop, so a reader
    // that delivers less than GetDataSize promised gives a shorter result instead of an endless
    // loop.
    std::vector<uint8_t> out(reader.GetDataSize());
    uint32_t done = 0;
    while (done < out.size()) {
        uint32_t want = piece ? std::min<uint32_t>(piece, uint32_t(out.size()) - done) : uint32_t(out.size()) - done;
        uint32_t got = reader.Read(out.data() + done, want);
        if (got == 0)
            break;
        done += got;
    }
    out.resize(done);
    return out;
}

TEST(SoundReaderFactory, PicksTheReaderFromTheBytesThenTheName)
{
    auto wave = OpenBytes(PcmWave(1, 22050, {1, 2, 3, 4}), "x.ogg");
    ASSERT_TRUE(wave);
    EXPECT_TRUE(dynamic_cast<CWaveSoundReader*>(wave.get()));

    auto ogg = OpenBytes(ReadFixture("sine440_mono.ogg"), "Music/Tune.OGG");
    ASSERT_TRUE(ogg);
    EXPECT_TRUE(dynamic_cast<COggSoundReader*>(ogg.get()));

    auto raw = OpenBytes(std::string("\x01\x02\x03\x04\x05", 5), "beep.snd");
    ASSERT_TRUE(raw);
    EXPECT_TRUE(dynamic_cast<CRawSoundReader*>(raw.get()));
    WaveFormat f;
    ASSERT_TRUE(raw->GetFormat(f));
    EXPECT_EQ(f.samplesPerSec, 22050u);
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.bitsPerSample, 16);
    EXPECT_EQ(f.avgBytesPerSec, 44100u);
    EXPECT_EQ(raw->GetSourceSize(), 5u);
    // Raw data is cut to whole 16-bit samples: of 5 bytes, 4 are used.
    EXPECT_EQ(raw->GetDataSize(), 4u);

    // A directory with a dot is not an extension.
    auto notOgg = OpenBytes(ReadFixture("sine440_mono.ogg"), "a.ogg/noext");
    ASSERT_TRUE(notOgg);
    // Ogg is chosen by the extension, not by the content, so real Ogg bytes without one fall
    // through to the raw reader.
    EXPECT_TRUE(dynamic_cast<CRawSoundReader*>(notOgg.get()));

    EXPECT_EQ(OpenSoundReader("no/such/sound.wav", 0), nullptr);
}

TEST(WaveSoundReader, ChunkOrderExtraChunksAndTrailingMetadata)
{
    std::vector<int16_t> samples = {100, -100, 200, -200, 300, -300};
    const std::string fmt = Chunk("fmt ", FmtBody(1, 2, 22050, 16));
    const std::string data = Chunk("data", Samples16(samples));
    const std::string list = Chunk("LIST", std::string(40, 'x'));
    // The 3-byte "junk" body is odd, and RIFF puts a pad byte after such a chunk; the walk has to
    // step over it to find the next tag.
    for (const std::string& body : {fmt + data, data + fmt, Chunk("junk", "abc") + fmt + data + list,
                                    fmt + list + data + list}) {
        auto reader = OpenBytes(Riff(body), "a.wav");
        ASSERT_TRUE(reader);
        WaveFormat f;
        reader->GetFormat(f);
        EXPECT_EQ(f.channels, 2);
        EXPECT_EQ(reader->GetDataSize(), 12u);
        // Asking for more than the data gives the data and not the LIST bytes.
        std::vector<uint8_t> out(100, 0xEE);
        EXPECT_EQ(reader->Read(out.data(), 100), 12u);
        out.resize(12);
        EXPECT_EQ(ToSamples(out), samples);
        EXPECT_EQ(reader->Read(out.data(), 12), 0u);
    }
}

TEST(WaveSoundReader, DamagedAndUnplayableFilesFailCleanly)
{
    const std::string goodFmt = Chunk("fmt ", FmtBody(1, 1, 22050, 16));
    const std::string data = Chunk("data", Samples16({1, 2, 3, 4}));
    std::string shortFmt = Chunk("fmt ", FmtBody(1, 1, 22050, 16).substr(0, 14));
    // The 0-channel and 12-bit cases pass a block align of 2, so that field is not the one at
    // fault. Bytes 12 and 13 of a fmt body hold the block align. A cut at 30 bytes leaves 10 of
    // the 16 fmt bytes, after 12 of RIFF header and 8 of chunk header.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no fmt", Riff(data)},
        {"no data", Riff(goodFmt)},
        {"fmt shorter than 16", Riff(shortFmt + data)},
        {"0 channels", Riff(Chunk("fmt ", FmtBody(1, 0, 22050, 16, 2)) + data)},
        {"3 channels", Riff(Chunk("fmt ", FmtBody(1, 3, 22050, 16)) + data)},
        {"12 bits", Riff(Chunk("fmt ", FmtBody(1, 1, 22050, 12, 2)) + data)},
        {"block align 0", Riff(Chunk("fmt ", FmtBody(1, 2, 22050, 16, 0).replace(12, 2, std::string(2, '\0'))) + data)},
        {"rate 0", Riff(Chunk("fmt ", FmtBody(1, 1, 0, 16)) + data)},
        {"unknown coding", Riff(Chunk("fmt ", FmtBody(0x55, 1, 22050, 16)) + data)},
        {"cut in the header", Riff(goodFmt + data).substr(0, 30)},
        {"only RIFF", std::string("RIFF\x10\0\0\0WAVE", 12)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenBytes(c.bytes, "a.wav"), nullptr) << c.what;

    // A chunk claiming nearly 4 GB ends the walk instead of looping or seeking wild.
    std::string huge = "fmt ";
    // With the chunk body at offset 20, a 32-bit sum would wrap: 20 + 0xFFFFFFF0 comes to 4, back
    // inside the RIFF header.
    Put32(huge, 0xFFFFFFF0u);
    EXPECT_EQ(OpenBytes(Riff(huge + FmtBody(1, 1, 22050, 16)), "a.wav"), nullptr);

    // Data cut short: only what the file holds is read, nothing past it.
    std::string cut = Riff(goodFmt + Chunk("data", Samples16(std::vector<int16_t>(1000, 7))));
    // The chunk still states 2000 bytes but only 500 are left, so GetDataSize must go by the file.
    cut.resize(cut.size() - 1500);
    auto reader = OpenBytes(cut, "a.wav");
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->GetDataSize(), 500u);
    std::vector<uint8_t> all = ReadAll(*reader);
    EXPECT_EQ(all.size(), 500u);
}

// A compressed fixture paired with the uncompressed file its decoded samples are measured against.
struct CodedFixture {
    const char* file;
    const char* original;
    int channels;
};

TEST(WaveSoundReader, CompressedCodingsDecodeCloseToTheirOriginals)
{
    const CodedFixture fixtures[] = {
        {"ima_mono.wav", "sine440_mono.wav", 1},   {"ima_stereo.wav", "sine_stereo.wav", 2},
        {"ms_mono.wav", "sine440_mono.wav", 1},    {"ms_stereo.wav", "sine_stereo.wav", 2},
        {"alaw_mono.wav", "sine440_mono.wav", 1},  {"mulaw_mono.wav", "sine440_mono.wav", 1},
    };
    for (const CodedFixture& fx : fixtures) {
        auto original = OpenBytes(ReadFixture(fx.original), "o.wav");
        ASSERT_TRUE(original) << fx.original;
        std::vector<int16_t> expected = ToSamples(ReadAll(*original));
        auto reader = OpenBytes(ReadFixture(fx.file), "c.wav");
        ASSERT_TRUE(reader) << fx.file;
        WaveFormat f;
        reader->GetFormat(f);
        EXPECT_EQ(f.formatTag, 1);
        EXPECT_EQ(f.bitsPerSample, 16);
        EXPECT_EQ(f.channels, fx.channels);
        // "fact" holds 2205 frames.
        EXPECT_EQ(reader->GetDataSize(), 2205u * 2 * fx.channels) << fx.file;
        // Pieces hold at least one decoded block (4048 bytes for MS ADPCM stereo).
        std::vector<int16_t> decoded = ToSamples(ReadAll(*reader, 5000));
        ASSERT_EQ(decoded.size(), expected.size()) << fx.file;
        for (int c = 0; c < fx.channels; ++c) {
            double error = 0, power = 0;
            // Samples are interleaved, so each channel starts at c; measured apart, a bad channel
            // cannot hide behind a good one.
            for (size_t i = c; i < expected.size(); i += fx.channels) {
                double d = double(decoded[i]) - expected[i];
                error += d * d;
                power += double(expected[i]) * expected[i];
            }
            EXPECT_LT(std::sqrt(error / power), 0.03) << fx.file << " channel " << c;
        }
    }
}

TEST(WaveSoundReader, PiecewiseConversionMatchesOneReadAndPadsToTheFactLength)
{
    auto whole = OpenBytes(ReadFixture("ima_stereo.wav"), "a.wav");
    auto pieces = OpenBytes(ReadFixture("ima_stereo.wav"), "a.wav");
    ASSERT_TRUE(whole && pieces);
    // Both readers hold the same bytes and differ only in the size of the reads: 8820 bytes at
    // once against at most 2100. Decoder state lost between two reads would show as a difference.
    std::vector<uint8_t> a = ReadAll(*whole);
    std::vector<uint8_t> b = ReadAll(*pieces, 2100);  // one stereo block gives 2036 bytes
    EXPECT_EQ(a, b);

    // A "fact" promising more than the data holds: the rest is silence.
    std::string bytes = ReadFixture("ima_mono.wav");
    const size_t fact = bytes.find("fact");
    ASSERT_NE(fact, std::string::npos);
    // The frame count lies 8 bytes after the tag, low byte first. 2205 is 0x089D, so its upper two
    // bytes are already zero and setting the lower two to 0x1000 gives 4096.
    bytes[fact + 8] = char(0x00);
    bytes[fact + 9] = char(0x10);  // 4096 frames instead of 2205
    auto padded = OpenBytes(bytes, "a.wav");
    ASSERT_TRUE(padded);
    EXPECT_EQ(padded->GetDataSize(), 8192u);
    std::vector<int16_t> out = ToSamples(ReadAll(*padded));
    ASSERT_EQ(out.size(), 4096u);
    // 1,280 data bytes are five blocks of 256, each decoding to 505 frames, 2525 in all; from 2560
    // on the samples can only be padding.
    for (size_t i = 2560; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << i;

    // A count no data could decode to is damage, not silence to allocate:
    // 1,280 data bytes promising 16 M frames (32 MB).
    bytes[fact + 8] = char(0x00);
    bytes[fact + 9] = char(0x00);
    bytes[fact + 10] = char(0x00);
    bytes[fact + 11] = char(0x01);
    EXPECT_FALSE(OpenBytes(bytes, "a.wav"));
}

// IMA ADPCM by the format's published tables, applied here by hand.
TEST(WaveSoundReader, ImaAdpcmMatchesTheTablesAppliedByHand)
{
    static const int kStep[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    static const int kIndex[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

    const std::string file = ReadFixture("ima_mono.wav");
    const size_t data = file.find("data") + 8;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(file.data()) + data;
    const size_t blocks = (file.size() - data) / 256;
    std::vector<int16_t> expected;
    for (size_t b = 0; b < blocks; ++b) {
        const uint8_t* block = p + 256 * b;
        // Each block opens with its own state: a signed 16-bit sample, low byte first, then the
        // step index. The cast restores the sign. That sample is output as it stands, so a block
        // gives 1 + 252 * 2 = 505 frames.
        int predictor = int16_t(block[0] | (block[1] << 8));
        int index = block[2];
        expected.push_back(int16_t(predictor));
        for (int i = 4; i < 256; ++i) {
            // The low nibble comes first in time; swapping the two would apply the changes in the
            // wrong order.
            for (int nibble : {block[i] & 0xF, block[i] >> 4}) {
                int step = kStep[index];
                // The shifts are done one by one because each drops its own fraction. Nibble 7 at
                // step 7 gives 0 + 7 + 3 + 1 = 11, where 7 * 15 / 8 would give 13. The index then
                // rises by 8, from 0 to a step of 16.
                int diff = step >> 3;
                if (nibble & 4) diff += step;
                if (nibble & 2) diff += step >> 1;
                if (nibble & 1) diff += step >> 2;
                predictor += (nibble & 8) ? -diff : diff;
                // The clamped value is carried into the next sample, so clamping only the output
                // would drift from the format.
                predictor = std::min(32767, std::max(-32768, predictor));
                // Updated after the step has been used, and held in 0 to 88 so that it stays
                // inside kStep.
                index = std::min(88, std::max(0, index + kIndex[nibble]));
                expected.push_back(int16_t(predictor));
            }
        }
    }
    // Five blocks give 2525 frames; the "fact" count of 2205 cuts off the last 320.
    expected.resize(2205);
    auto reader = OpenBytes(file, "a.wav");
    ASSERT_TRUE(reader);
    EXPECT_EQ(ToSamples(ReadAll(*reader, 1500)), expected);
}

TEST(WaveSoundReader, FloatSamplesClipAndSilenceNaN)
{
    std::string body;
    for (float v : {0.0f, 0.5f, -1.0f, 1.0f, 3.0f, -3.0f, std::nanf("")}) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        Put32(body, bits);
    }
    std::string fact;
    Put32(fact, 7);
    auto reader = OpenBytes(Riff(Chunk("fmt ", FmtBody(3, 1, 22050, 32)) + Chunk("fact", fact) + Chunk("data", body)),
                            "f.wav");
    ASSERT_TRUE(reader);
    // The values fit a scale of 32768: 0.5 gives 16384 and -1.0 gives -32768, while 1.0 would give
    // 32768 and is clipped to 32767. NaN needs its own handling, since it compares false with both
    // limits.
    EXPECT_EQ(ToSamples(ReadAll(*reader)), (std::vector<int16_t>{0, 16384, -32768, 32767, 32767, -32768, 0}));
}

TEST(OggSoundReader, DecodesFormatLengthAndPitch)
{
    auto reader = OpenBytes(ReadFixture("sine440_mono.ogg"), "a.ogg");
    ASSERT_TRUE(reader);
    WaveFormat f;
    ASSERT_TRUE(reader->GetFormat(f));
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.samplesPerSec, 22050u);
    EXPECT_EQ(f.blockAlign, 2);
    EXPECT_EQ(reader->GetDataSize(), 11025u * 2);
    std::vector<int16_t> pcm = ToSamples(ReadAll(*reader, 4000));
    ASSERT_EQ(pcm.size(), 11025u);
    EXPECT_NEAR(ZeroCrossingHz(pcm, 1, 0, 22050), 440.0, 4.0);
    EXPECT_NEAR(Rms(pcm, 1, 0), 0.8 * 32767 / std::sqrt(2.0), 0.05 * 32767);

    // Seeking back to a byte position decodes the same samples again.
    ASSERT_TRUE(reader->Seek(2000));
    EXPECT_EQ(reader->Tell(), 2000u);
    std::vector<uint8_t> again(200);
    ASSERT_EQ(reader->Read(again.data(), 200), 200u);
    std::vector<int16_t> expected(pcm.begin() + 1000, pcm.begin() + 1100);
    EXPECT_EQ(ToSamples(again), expected);

    auto stereo = OpenBytes(ReadFixture("sine_stereo.ogg"), "b.ogg");
    ASSERT_TRUE(stereo);
    stereo->GetFormat(f);
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.avgBytesPerSec, 44100u * 4);
    std::vector<int16_t> both = ToSamples(ReadAll(*stereo));
    // Different pitches left and right would reveal swapped or mixed channels.
    EXPECT_NEAR(ZeroCrossingHz(both, 2, 0, 44100), 440.0, 4.0);
    EXPECT_NEAR(ZeroCrossingHz(both, 2, 1, 44100), 660.0, 4.0);
}

TEST(OggSoundReader, DamagedOrUnsupportedStreamsFailCleanly)
{
    const std::string ogg = ReadFixture("sine440_mono.ogg");
    EXPECT_EQ(OpenBytes(ogg.substr(0, 100), "a.ogg"), nullptr);
    EXPECT_EQ(OpenBytes("", "a.ogg"), nullptr);
    EXPECT_EQ(OpenBytes(std::string(5000, 'O'), "a.ogg"), nullptr);
    EXPECT_EQ(OpenBytes(ReadFixture("three_channels.ogg"), "a.ogg"), nullptr);
    // Cut in the middle: either refused or shorter, and every read ends.
    auto cut = OpenBytes(ogg.substr(0, ogg.size() / 2), "a.ogg");
    // Both answers are accepted. The result of ReadAll is dropped because the point is that it
    // returns.
    if (cut) {
        EXPECT_LE(cut->GetDataSize(), 11025u * 2);
        ReadAll(*cut, 1000);
    }
    // Damage in the middle: refused, or decoded as far as it goes.
    std::string damaged = ogg;
    for (size_t i = ogg.size() / 2; i < ogg.size() / 2 + 64; ++i)
        damaged[i] = char(damaged[i] ^ 0x5A);
    if (auto reader = OpenBytes(damaged, "a.ogg")) {
        EXPECT_LE(ReadAll(*reader, 4096).size(), reader->GetDataSize());
    }
}

TEST(SoundReaderSplit, SplitReadsFillBothRegionsAndSingleReadsTakeNoScratch)
{
    std::vector<int16_t> samples(3000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(i);
    auto reader = OpenBytes(PcmWave(1, 22050, samples), "a.wav");
    ASSERT_TRUE(reader);
    CFixedBlockPool& pool = GetSoundScratchPool();
    // Taking a block and giving it back fills the pool before it is counted; otherwise its first
    // growth would hide the one block a split read takes.
    pool.Release(pool.Acquire());  // primed
    const uint32_t freeBefore = pool.GetFreeCount();
    std::vector<uint8_t> a(1000), b(3000);
    EXPECT_EQ(reader->ReadSplit(a.data(), 1000, b.data(), 0), 1000u);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore);
    EXPECT_EQ(reader->ReadSplit(a.data(), 1000, b.data(), 3000), 4000u);
    // The reader keeps its scratch block after the read and returns it when destroyed, as the last
    // check shows.
    EXPECT_EQ(pool.GetFreeCount(), freeBefore - 1);
    // Each sample equals its own index, so values show positions: the first read took 1000 bytes,
    // or 500 samples, and the second region starts 500 samples later, at 1000.
    EXPECT_EQ(ToSamples(a)[0], 500);
    EXPECT_EQ(ToSamples(b)[0], 1000);
    // Past the end the second region gets what is left.
    std::fill(b.begin(), b.end(), 0);
    // 5000 of the 6000 bytes are gone, so the first region takes the last 1000 and nothing is left
    // for the second.
    EXPECT_EQ(reader->ReadSplit(a.data(), 1000, b.data(), 3000), 1000u);
    EXPECT_EQ(ToSamples(a)[499], 2999);
    reader.reset();
    EXPECT_EQ(pool.GetFreeCount(), freeBefore);
}

TEST(FixedBlockPool, PrimesThreeAndReusesReleasedBlocks)
{
    CFixedBlockPool pool(64);
    void* a = pool.Acquire();
    EXPECT_EQ(pool.GetBlockCount(), 3u);
    void* b = pool.Acquire();
    void* c = pool.Acquire();
    void* d = pool.Acquire();
    // The three primed blocks are out, so the fourth request adds one block, not another three.
    EXPECT_EQ(pool.GetBlockCount(), 4u);
    EXPECT_NE(a, d);
    pool.Release(b);
    EXPECT_EQ(pool.Acquire(), b);
    int notFromPool;
    // A pointer the pool did not make must be ignored: in the free list it would later be handed
    // out as a block.
    pool.Release(&notFromPool);
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    for (void* block : {a, b, c, d})
        pool.Release(block);
    EXPECT_EQ(pool.GetFreeCount(), 4u);
}

// A process exiting with a stream open destroys the pool first: the block
// its reader still holds stays usable (AddressSanitizer sees any use after
// a free), and its holder frees it.
TEST(FixedBlockPool, LeavesATakenBlockToItsHolder)
{
    auto pool = std::make_unique<CFixedBlockPool>(64);
    auto* held = static_cast<unsigned char*>(pool->Acquire());
    pool.reset();
    held[63] = 7;
    EXPECT_EQ(held[63], 7);
    // The holder frees with std::free, so the pool must get its blocks from malloc or its
    // relatives.
    std::free(held);
}

// Files that are there but cannot be a sound the game plays: refused (or
// played by the fallback) with a line naming the file and the fault. The
// sizes are checked before a byte is read, so a sparse file costs nothing.
TEST(SoundReaderFactory, BadSoundFilesAreNamedWithTheFault)
{
    TempFolder folder;
    // The names in the messages are relative, so the test works inside the folder and goes back at
    // the end, before the TempFolder is destroyed.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    std::filesystem::create_directory("Sounds");
    TempFolder::Write("Sounds/Empty.wav", "");
    TempFolder::Write("Sounds/Noise.wav", std::string(64, '\x55'));
    TempFolder::Write("Sounds/Damaged.ogg", std::string(4096, 'x'));
    TempFolder::Write("Sounds/Huge.ogg", "");
    std::filesystem::resize_file("Sounds/Huge.ogg", uint64_t(kMaxOggFileBytes) + 1);
    TempFolder::Write("Sounds/Huge.wav", "");
    // 2^32 kept in 32 bits is 0, so a size cut down too early would have this file reported as
    // empty.
    std::filesystem::resize_file("Sounds/Huge.wav", uint64_t(1) << 32);  // past a 32-bit size
    struct Case {
        const char* name;
        bool opens;
        const char* reported;
    };
    const Case cases[] = {
        { "Sounds/Empty.wav", false, "\"Sounds/Empty.wav\": the file is empty" },
        { "Sounds/Noise.wav", true, "\"Sounds/Noise.wav\": it has no WAVE header: it is played as raw 16-bit samples" },
        { "Sounds/Damaged.ogg", false, "\"Sounds/Damaged.ogg\": it is not an Ogg Vorbis file the game plays" },
        { "Sounds/Huge.ogg", false, "\"Sounds/Huge.ogg\": it is larger than any sound the game plays, and was not read" },
        { "Sounds/Huge.wav", false, "\"Sounds/Huge.wav\": it is larger than any sound the game plays, and was not read" },
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        std::unique_ptr<CSoundReader> reader(OpenSoundReader(c.name, 0));
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(reader != nullptr, c.opens) << c.name;
        EXPECT_NE(errors.find(std::string("Error loading file ") + c.reported), std::string::npos)
            << c.name << ": " << errors;
    }
    std::filesystem::current_path(previous);
}

} // namespace
