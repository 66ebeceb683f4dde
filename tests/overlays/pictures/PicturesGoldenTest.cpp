/*
 * Draws one scene of picture overlays into a memory frame and onto a headless screen, and compares
 * each with its own golden picture. The fixture fills the libraries, the substitutions and the
 * layout, and DrawScene adds further pictures under context transforms. A third test keeps the
 * fuzz seeds in step with the layout builders: it serialises both layouts as text and binary,
 * compares the bytes with the corpus files and reads them back. In update mode the files are
 * written first and then go through the same checks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "PictureOverlayTestSet.h"
#include "foundation/files/MemFileBuf.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "objects/files/ObjectFiles.h"
#include "objects/files/ObjectStream.h"
#include "overlays/pictures/PictureLayouts.h"
#include "support/GoldenImage.h"
#include "ui/support/HeadlessScreen.h"

using namespace pictures_test;

namespace {

constexpr uint32_t kSceneWidth = 800;
constexpr uint32_t kSceneHeight = 600;
const CColor kSceneBackground(70, 80, 96, 255);

std::string CorpusPath(const char* name)
{
    return std::string(DROVA_TEST_DATA_DIR) + "/../fuzz/corpus/OverlayFileFuzz/" + name;
}

std::string TextOf(CObject& object)
{
    uint32_t size = 0;
    uint8_t* block = object.WriteToMemory(size);
    std::string text(reinterpret_cast<const char*>(block), size);
    std::free(block);
    return text;
}

std::string BinaryOf(CObject& object)
{
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite, true);
    object.WriteBinary(stream);
    // The cast holds because this function attached the CMemFileBuf itself. The bytes are copied
    // into the string while the stream is still alive.
    auto* buffer = static_cast<CMemFileBuf*>(stream.GetBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps the line breaks of the text seeds as stored. A file that cannot be opened
    // yields an empty string, which then fails the comparison in the test.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PicturesGolden : public PictureOverlayTest {
protected:
    void SetUp() override
    {
        // The order matters: the base resets the libraries, FillPictureLibraries enters the
        // pictures and returns their indexes, and the layout is built from those indexes.
        PictureOverlayTest::SetUp();
        m_Set = FillPictureLibraries();
        AddSceneSubstitutions(m_Substitutions);
        BuildPicturesLayout(m_Layout, m_Set);
    }

    // The layout as a file draws it, then the same pictures again through
    // context transforms: faded, turned, scaled and moved.
    void DrawScene(CFrameInterface* target)
    {
        target->FillWithColor(kSceneBackground);
        m_Layout.DrawOnFrame(target, &m_Substitutions, false, nullptr);
        CFrameOverlayDrawContext context;
        context.m_pTarget = target;
        context.m_pSubstitutions = &m_Substitutions;
        const struct {
            float opacity, rotation, scale, offsetX, offsetY;
            int32_t y;
        } transforms[] = {
            { 1.0f, 30.0f, 1.0f, 0.0f, 0.0f, 140 },
            { 0.6f, 0.0f, 1.5f, 0.0f, 0.0f, 260 },
            { 0.8f, -45.0f, 2.0f, 20.0f, 10.0f, 400 },
        };
        for (const auto& t : transforms) {
            // Each pass sets all five transform fields, so nothing carries over from the one
            // before. The overlays live for one pass only.
            context.m_Opacity = t.opacity;
            context.m_Rotation = t.rotation;
            context.m_ScaleX = context.m_ScaleY = t.scale;
            context.m_OffsetX = t.offsetX;
            context.m_OffsetY = t.offsetY;
            std::unique_ptr<CFrameOverlayFrameOverlay> badge(NewFrame(m_Set.m_Badge, { 560, t.y }));
            std::unique_ptr<CFrameOverlayFrameOverlay> arrow(NewFrame(m_Set.m_Arrow, { 650, t.y }));
            // The dart's hot spot is its middle, while the badge is placed by its top left and is
            // 32 high. Adding 16 lines the dart up with the middle of the badge, at y = 156 in the
            // first pass. Its own scale and turn combine with those of the context.
            std::unique_ptr<CFrameOverlaySequenceOverlay> dart(NewSequence(m_Set.m_Dart, { 730, t.y + 16 }, 1.5f, 20.0f));
            badge->Draw(context);
            arrow->Draw(context);
            dart->Draw(context);
        }
    }

    CPictureSet m_Set;
    CTextSubstitutionList m_Substitutions;
    CFrameOverlayOptions m_Layout;
};

TEST_F(PicturesGolden, SceneInAFrame)
{
    CStandAloneFrame frame;
    frame.Create(kSceneWidth, kSceneHeight, 32);
    DrawScene(&frame);
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrameColors(frame), "overlays/overlays_pictures", "frame"));
}

TEST_F(PicturesGolden, SceneOnTheScreen)
{
    ui_test::ScopedHeadlessScreen screen(kSceneWidth, kSceneHeight);
    // The screen must be open before the scene is drawn on it, and the pixels are read back while
    // the screen object still exists.
    ASSERT_TRUE(screen.Open());
    DrawScene(&GetScreenFrame());
    std::vector<uint32_t> pixels;
    uint32_t width = 0;
    uint32_t height = 0;
    ASSERT_TRUE(ui_test::ScopedHeadlessScreen::ReadBack(pixels, width, height));
    // The screen's own transformed drawing filters the edges of turned and
    // scaled pictures differently from the frames' (about 2% of the scene
    // differs by more than the shared tolerance), so the screen keeps a
    // golden of its own.
    EXPECT_TRUE(golden::MatchesGolden(
        golden::PictureOfOpaquePixels(pixels, width, height), "overlays/overlays_pictures_screen", "screen"));
}

// The fuzz target starts from these layouts: the seeds must be what the
// code builds (DROVA_UPDATE_GOLDEN=1 writes them again).
TEST_F(PicturesGolden, TheFuzzCorpusHoldsTheLayouts)
{
    // Uses the same library indexes as the scene. Indexes of 1000 in this layout lie past the end
    // of both libraries.
    CFrameOverlayOptions extremes;
    BuildExtremesLayout(extremes, m_Set);
    const struct {
        const char* m_File;
        // Bytes and overlay count are taken from the layouts before any file is read, so they are
        // independent of the corpus.
        std::string m_Bytes;
        bool m_Binary;
        uint32_t m_OverlayCount;
    } seeds[] = {
        { "pictures-layout.txt", TextOf(m_Layout), false, m_Layout.GetOverlayCount() },
        { "pictures-layout.bin", BinaryOf(m_Layout), true, m_Layout.GetOverlayCount() },
        { "pictures-extremes.txt", TextOf(extremes), false, extremes.GetOverlayCount() },
        { "pictures-extremes.bin", BinaryOf(extremes), true, extremes.GetOverlayCount() },
    };
    for (const auto& seed : seeds) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read again below.
        if (golden::UpdatingGoldens())
            std::ofstream(CorpusPath(seed.m_File), std::ios::binary) << seed.m_Bytes;
        const std::string bytes = ReadWholeFile(CorpusPath(seed.m_File));
        EXPECT_EQ(bytes, seed.m_Bytes) << seed.m_File;
        // Each seed reads back as the layout, the way the fuzz target reads it.
        auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
        std::memcpy(copy, bytes.data(), bytes.size());
        auto* buffer = new CMemFileBuf(copy, uint32_t(bytes.size()), true);
        std::unique_ptr<CObject> read;
        // For binary the test creates the layout object itself and fills it from the stream; a
        // failed read leaves the pointer null for the ASSERT below. Text names its own class, so
        // the loader creates the object.
        if (seed.m_Binary) {
            auto layout = std::make_unique<CFrameOverlayOptions>();
            CObjectStream stream;
            stream.AttachBuffer(buffer, kFileRead, true);
            if (layout->ReadBinary(stream))
                read = std::move(layout);
        } else {
            read.reset(LoadObjectFromBuffer(buffer, 0));
        }
        ASSERT_NE(read, nullptr) << seed.m_File;
        // The text loader returns a plain CObject, so its class must be confirmed before the
        // static_cast that follows.
        ASSERT_TRUE(read->IsKindOf(CFrameOverlayOptions::SGetClassInfo())) << seed.m_File;
        EXPECT_EQ(static_cast<CFrameOverlayOptions&>(*read).GetOverlayCount(), seed.m_OverlayCount) << seed.m_File;
    }
}

} // namespace
