// The builder's sound makers: the filter, the effect synthesiser's limits
// and loops, the resampler, the Vorbis encoder (read back by the engine's
// own reader) and the tracker's notes and loop folding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/DecodedSound.h"
#include "audio/Resample.h"
#include "audio/Speech.h"
#include "audio/SynthFilter.h"
#include "audio/Tracker.h"
#include "audio/VorbisEncoder.h"
#include "platform/TempFolder.h"
#include "steps/SoundSynth.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<float> Sine(double hz, uint32_t rate, double seconds)
{
    // The length is cut to whole samples: 0.75 seconds at 22050 gives 16537, not 16537.5. The
    // phase is computed from the index instead of being summed up, so rounding errors don't
    // accumulate over a long tone.
    std::vector<float> out(size_t(rate * seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = float(0.5 * std::sin(2.0 * kPi * hz * double(i) / rate));
    return out;
}

// Root-mean-square level of the second half (the filter settled).
double SettledLevel(const std::vector<float>& samples)
{
    // The divisor is the size of the second half, rounded up for odd lengths: of 5 samples, the
    // last 3 are summed and divided by 3. The input must not be empty, or this divides zero by
    // zero.
    double sum = 0.0;
    for (size_t i = samples.size() / 2; i < samples.size(); ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(samples.size() - samples.size() / 2));
}

// Upward zero crossings a second: the frequency of a plain tone.
double CrossingsPerSecond(const std::vector<float>& samples, uint32_t rate)
{
    // Counting upward crossings alone gives one per cycle. A tone that starts at zero has no
    // negative sample before its first rise, so that cycle goes uncounted: 660 Hz over 0.75
    // seconds gives about 494 crossings instead of 495, or 658.7 a second. Callers' tolerances of
    // 3 Hz cover this.
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        crossings += samples[i - 1] < 0.0f && samples[i] >= 0.0f;
    return crossings * double(rate) / double(samples.size());
}

TEST(AudioSynthFilter, PassesItsBandAndStopsTheRest)
{
    constexpr uint32_t kRate = 22050;
    // The root-mean-square level of a sine is its amplitude over the square root of two, here
    // about 0.354. Dividing by it turns a measured level into a gain.
    const double sineLevel = 0.5 / std::sqrt(2.0);
    struct Case {
        EFilterKind kind;
        double cutoff;
        double toneHz;
        bool passes;
    };
    for (const Case& c : { Case { EFilterKind::LowPass, 500, 100, true }, Case { EFilterKind::LowPass, 500, 5000, false },
             Case { EFilterKind::HighPass, 2000, 8000, true }, Case { EFilterKind::HighPass, 2000, 100, false },
             Case { EFilterKind::BandPass, 1000, 1000, true }, Case { EFilterKind::BandPass, 1000, 9000, false } }) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + " at " + std::to_string(c.cutoff) + " Hz, tone "
            + std::to_string(c.toneHz));
        // A new filter for every case, because its state carries over from sample to sample and
        // the previous tone would otherwise leak in.
        CStateVariableFilter filter(c.kind, 0.707);
        filter.SetCutoff(c.cutoff, kRate);
        std::vector<float> tone = Sine(c.toneHz, kRate, 0.5);
        for (float& sample : tone)
            sample = float(filter.Process(sample));
        // Both levels are those of a settled tone, so 1.0 means unchanged. The wide gap between
        // the limits 0.6 and 0.1 checks the kind of filter without pinning down its exact curve.
        const double gain = SettledLevel(tone) / sineLevel;
        if (c.passes)
            EXPECT_GT(gain, 0.6);
        else
            EXPECT_LT(gain, 0.1);
    }
}

TEST(AudioSynth, LoudLayersAreScaledBelowMinusOneDecibel)
{
    SSynthLayer loud;
    loud.m_Wave = ESynthWave::Square;
    loud.m_Volume = 0.9;
    loud.m_Seconds = 0.2;
    // Three square waves at 0.9 add up to 2.7 times full scale, so the mix can't fit in 16 bits
    // unless it is scaled down.
    const std::vector<int16_t> mix = MixSynthLayers({ loud, loud, loud }, 22050);
    int peak = 0;
    // Widened to int before abs, as the magnitude of -32768 doesn't fit in 16 bits.
    for (const int16_t sample : mix)
        peak = std::max(peak, std::abs(int(sample)));
    // The extra 1.0 leaves room for rounding to whole samples. The lower bound that follows
    // catches a mix that was turned down too far.
    EXPECT_LE(peak, int(kSynthPeakLimit * 32767.0 + 1.0));
    EXPECT_GT(peak, int(0.85 * 32767.0)) << "scaled to the limit, not below it";
}

TEST(AudioSynth, LoopsStartAboveAndEndBelowZeroWithoutAJump)
{
    // A held, filtered noise: the kind of sound the engine loops.
    SSynthLayer rumble;
    rumble.m_Wave = ESynthWave::Noise;
    // Longer than the one second asked for below, so the loop maker has 0.3 seconds of sound
    // beyond the loop's length to work with.
    rumble.m_Seconds = 1.3;
    rumble.m_bHold = true;
    rumble.m_Volume = 0.6;
    rumble.m_Filter = EFilterKind::LowPass;
    rumble.m_FilterStartHz = rumble.m_FilterEndHz = 500;
    const std::vector<int16_t> sound = MixSynthLayers({ rumble }, 22050);
    const std::vector<int16_t> loop = MakeSeamlessLoop(sound, 1.0, 22050);
    ASSERT_EQ(loop.size(), 22050u);
    EXPECT_GE(loop.front(), 0);
    EXPECT_LT(loop.back(), 0);
    // The join is no bigger a step than the sound takes anywhere else.
    int largestStep = 0;
    for (size_t i = 1; i < loop.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
    // The checks above put the start at or above zero and the end below it, so this difference is
    // positive and needs no abs. Wrapping round is then an ordinary upward step.
    EXPECT_LE(loop.front() - loop.back(), largestStep);
}

TEST(AudioResample, KeepsThePitchAndScalesTheLength)
{
    // One rate lies below the target and one above, so both stretching and shrinking are covered.
    // The 1000 Hz tone is well under half of every rate involved, so it must survive at its pitch
    // and level.
    for (const uint32_t from : { 16000u, 44100u }) {
        SCOPED_TRACE(from);
        const std::vector<float> tone = Sine(1000.0, from, 1.0);
        const std::vector<float> out = ResampleMono(tone, from, 22050);
        EXPECT_NEAR(double(out.size()), 22050.0, 2.0);
        EXPECT_NEAR(CrossingsPerSecond(out, 22050), 1000.0, 3.0);
        EXPECT_NEAR(SettledLevel(out), SettledLevel(tone), 0.02);
    }
    // With equal rates the samples must come back bit for bit, which is why the comparison has no
    // tolerance.
    const std::vector<float> same = Sine(440.0, 22050, 0.1);
    EXPECT_EQ(ResampleMono(same, 22050, 22050), same);
}

TEST(AudioVorbis, RoundTripsThroughTheEngineReaderTheSameEveryTime)
{
    TempFolder folder;
    struct Case {
        uint32_t channels;
        uint32_t rate;
    };
    for (const Case& c : { Case { 1, 22050 }, Case { 2, 44100 } }) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate));
        const std::vector<float> tone = Sine(660.0, c.rate, 0.75);
        std::vector<float> interleaved;
        // Repeats each sample once per channel, so 0.1, 0.2 becomes 0.1, 0.1, 0.2, 0.2 in stereo
        // and stays as it is in mono.
        for (const float sample : tone)
            interleaved.insert(interleaved.end(), c.channels, sample);
        SVorbisSettings settings;
        settings.m_Channels = c.channels;
        settings.m_SampleRate = c.rate;
        settings.m_Serial = VorbisSerialFor("test.ogg");
        const std::vector<uint8_t> ogg = EncodeVorbis(interleaved, settings);
        // Encoded a second time from the same input and settings, the bytes must be identical; a
        // serial number picked at random would break this.
        EXPECT_EQ(EncodeVorbis(interleaved, settings), ogg);

        const std::string path = folder.File("tone.ogg");
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(ogg.data(), 1, ogg.size(), file);
        // Closed before decoding, so that buffered bytes are on disk when the reader opens the
        // file.
        std::fclose(file);
        SDecodedSound decoded;
        std::string error;
        ASSERT_TRUE(DecodeSoundFile(path, decoded, error)) << error;
        EXPECT_EQ(decoded.m_Coding, ESoundCoding::Vorbis);
        EXPECT_EQ(decoded.GetChannels(), c.channels);
        EXPECT_EQ(decoded.m_Format.samplesPerSec, c.rate);
        // Counts the samples of all channels together: 16537 for the mono case and 66150 for the
        // stereo one. Vorbis is lossy, so the values are compared by pitch and level further down,
        // but the length must be exact.
        EXPECT_EQ(decoded.m_Samples.size(), interleaved.size());
        std::vector<float> first(decoded.m_Samples.size() / c.channels);
        // Takes the first channel out of the interleaved samples and scales it back to the range
        // of the original tone, so the two levels can be compared.
        for (size_t i = 0; i < first.size(); ++i)
            first[i] = decoded.m_Samples[i * c.channels] / 32768.0f;
        EXPECT_NEAR(CrossingsPerSecond(first, c.rate), 660.0, 3.0);
        EXPECT_NEAR(SettledLevel(first), SettledLevel(tone), 0.03);
    }
}

TEST(AudioTracker, ReadsNoteNames)
{
    struct Case {
        const char* text;
        double hz; // 0: not a note
    };
    // Pitches are equal-tempered around A4 at 440: C4 lies nine semitones lower, 440 * 2^(-9/12) =
    // 261.626. The refused names have a letter outside A to G, no octave, a digit too many or a
    // lower-case letter.
    for (const Case& c : { Case { "A4", 440.0 }, Case { "C4", 261.626 }, Case { "F#2", 92.499 },
             Case { "Bb3", 233.082 }, Case { "C#5", 554.365 }, Case { "H4", 0 }, Case { "A", 0 },
             Case { "A44", 0 }, Case { "x", 0 }, Case { "a4", 0 } }) {
        SCOPED_TRACE(c.text);
        double hz = 0.0;
        EXPECT_EQ(ParseNoteHz(c.text, hz), c.hz > 0.0);
        if (c.hz > 0.0) {
            EXPECT_NEAR(hz, c.hz, 0.01);
        }
    }
}

TEST(AudioTracker, SongLastsItsStepsAndFoldsItsTailOntoTheStart)
{
    // Two bars: a kick on the first step, then a bell on the very last
    // step, which rings past the end of the song.
    STrackerSong song;
    // A beat lasts half a second at 120 a minute, and four steps share it, so a step is 0.125
    // seconds.
    song.m_BeatsPerMinute = 120.0;
    song.m_StepsPerBeat = 4;
    STrackerRow bell;
    bell.m_Instrument = ETrackerInstrument::Bell;
    bell.m_Send = 0.0;
    // Fifteen rests put the note on the sixteenth step of the second bar. It starts at 3.875
    // seconds, leaving 0.125 seconds before the song's end, and the rest of its ring has to be
    // folded back.
    bell.m_Steps = std::vector<std::string>(15, ".");
    bell.m_Steps.push_back("A5");
    STrackerRow quiet;
    quiet.m_Instrument = ETrackerInstrument::Pad;
    quiet.m_Steps = std::vector<std::string>(16, ".");
    song.m_Sections["silent"].m_Rows = { quiet };
    song.m_Sections["ring"].m_Rows = { bell };
    song.m_Order = { "silent", "ring" };
    constexpr uint32_t kRate = 22050;
    const std::vector<float> samples = RenderTrackerSong(song, kRate);
    // 32 steps of an eighth of a second, stereo.
    ASSERT_EQ(samples.size(), size_t(4.0 * kRate) * 2);
    // The first bar holds nothing but the bell's ring from the end.
    std::vector<float> startLeft;
    // Left samples sit at even indices. SettledLevel measures the later half of this quarter
    // second, so the ring must still be audible from about 0.125 seconds into the song.
    for (size_t i = 0; i < size_t(0.25 * kRate); ++i)
        startLeft.push_back(samples[i * 2]);
    EXPECT_GT(SettledLevel(startLeft), 0.001);
    // Played again from the top, the last frame leads into the first as
    // smoothly as any two neighbours inside the song.
    float largestStep = 0.0f;
    // Moves two values at a time, so left is compared with left; neighbouring values belong to
    // different channels. The last frame's left sample is therefore at size - 2.
    for (size_t i = 2; i < samples.size(); i += 2)
        largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 2]));
    EXPECT_LE(std::fabs(samples[0] - samples[samples.size() - 2]), largestStep);
}

} // namespace

namespace {

SSpokenLine TestLine()
{
    SSpokenLine line;
    line.m_Voice = "en-gb-x-rp+m3";
    line.m_WordsPerMinute = "150";
    line.m_Pitch = "38";
    line.m_Text = "Sector clear.";
    return line;
}

TEST(AudioSpeech, SpeaksALineAsMonoSamplesAndLeavesNoFileBehind)
{
    TempFolder folder;
    // Runs the real synthesiser, so espeak-ng must be installed on the machine running the test.
    const SDecodedSound speech = SpeakLine("espeak-ng", TestLine(), folder.File("Line.ogg"));
    EXPECT_EQ(speech.GetChannels(), 1u);
    EXPECT_GT(speech.m_Format.samplesPerSec, 8000u);
    EXPECT_GT(speech.GetSeconds(), 0.5);
    EXPECT_LT(speech.GetSeconds(), 3.0);
    // The peak shows that there is audible speech, as a silent result of plausible length would
    // pass the checks above.
    EXPECT_GT(*std::max_element(speech.m_Samples.begin(), speech.m_Samples.end()), 3000);
    // The path handed to SpeakLine lies in this folder, so anything it writes beside that path has
    // to be gone when it returns.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(AudioSpeechDeathTest, AMissingSynthesiserStopsTheBuildSayingWhatToInstall)
{
    TempFolder folder;
    // EXPECT_EXIT runs the call in a child process, so ending the build there doesn't end the
    // tests. The message is matched against what the child wrote to its error output.
    EXPECT_EXIT(SpeakLine("espeak-ng-not-installed", TestLine(), folder.File("Line.ogg")),
        testing::ExitedWithCode(255), "install the Debian package espeak-ng");
}

} // namespace
