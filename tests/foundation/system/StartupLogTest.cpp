/*
 * Checks what a startup log draws and what it sends to stderr. The fixture attaches a canvas that
 * turns each drawing call into a string and switches on the global loading-messages option. A test
 * then calls Enable with a window size, writes text, and compares the recorded strings with exact
 * positions. The option is shared state, so it is switched off again after each test.
 */
#include "foundation/system/StartupLog.h"
#include "foundation/system/TinkerOptions.h"
#include "platform/TextCanvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Measures 16 pixels high and 4 pixels a character, and records what it is
// asked to draw.
class FakeCanvas : public platform::ITextCanvas {
public:
    bool MeasureText(const char* text, uint32_t& width, uint32_t& height) override
    {
        // Failing here leaves width and height unset, which stands for a canvas without a usable
        // font.
        if (!m_HasFont)
            return false;
        width = static_cast<uint32_t>(std::strlen(text)) * 4;
        height = 16;
        return true;
    }
    void FillBlack(int32_t x, int32_t y, uint32_t width, uint32_t height) override
    {
        m_Calls.push_back("fill " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width)
            + "x" + std::to_string(height));
    }
    void DrawText(int32_t x, int32_t y, const char* text) override
    {
        m_Calls.push_back("text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
    }

    bool m_HasFont = true;
    std::vector<std::string> m_Calls;
};

class StartupLog : public testing::Test {
protected:
    void SetUp() override
    {
        m_Log.SetCanvas(&m_Canvas);
        GetEnableLoadingMessagesOption().SetValue(true);
    }
    void TearDown() override { GetEnableLoadingMessagesOption().SetValue(false); }

    // Declared before the log so that it is destroyed after it, since the log holds a pointer to
    // it.
    FakeCanvas m_Canvas;
    CStartupLog m_Log;
};

TEST_F(StartupLog, SeventhLineOfSixteenClearsAHundredPixelWindow)
{
    m_Log.Enable(200, 100);
    // Lines start at y 1, 17, 33, 49, 65 and 81. The sixth ends at 97, so a seventh would reach
    // 113 and leave the 100-pixel window.
    for (int line = 1; line <= 6; ++line)
        EXPECT_EQ(m_Log.WriteText("line", true, 0), 16u);
    // Each write gives two calls, a black fill under the text and then the text itself, hence 12
    // for six lines.
    ASSERT_EQ(m_Canvas.m_Calls.size(), 12u);
    EXPECT_EQ(m_Canvas.m_Calls[0], "fill 1,1 16x16");
    EXPECT_EQ(m_Canvas.m_Calls[1], "text 1,1 line");
    EXPECT_EQ(m_Canvas.m_Calls[11], "text 1,81 line");

    m_Canvas.m_Calls.clear();
    m_Log.WriteText("seventh", true, 0);
    // After the clear, the exit hint takes the first line (28 characters * 4 = 112 pixels) and the
    // new text moves to the second.
    const std::vector<std::string> expected = {
        "fill 0,0 200x100",
        "fill 1,1 112x16",
        "text 1,1 *** Press Alt-F4 to exit ***",
        "fill 1,17 28x16",
        "text 1,17 seventh",
    };
    EXPECT_EQ(m_Canvas.m_Calls, expected);
}

TEST_F(StartupLog, PiecesShareALineAndWrapAtTheRightEdge)
{
    m_Log.Enable(100, 1000);
    EXPECT_EQ(m_Log.WriteText("Loading", false, 0), 28u); // x 1 -> 29
    // The third argument is a gap before the text: 29 + 10 = 39.
    m_Log.WriteText("abc", false, 10); // x 39 -> 51
    m_Log.WriteText("0123456789ab", false, 0); // 51 + 48 = 99 fits
    m_Log.WriteText("z", true, 0); // 99 + 4 > 100: next line
    m_Log.WriteText("next", false, 0);
    const std::vector<std::string> expected = {
        "fill 1,1 28x16",
        "text 1,1 Loading",
        "fill 39,1 12x16",
        "text 39,1 abc",
        "fill 51,1 48x16",
        "text 51,1 0123456789ab",
        "fill 1,17 4x16",
        "text 1,17 z",
        "fill 1,33 16x16",
        "text 1,33 next",
    };
    EXPECT_EQ(m_Canvas.m_Calls, expected);
}

TEST_F(StartupLog, DrawsNothingUntilEnabledWithTheOptionOnAndAFont)
{
    EXPECT_EQ(m_Log.WriteText("early", true, 0), 0u); // no window yet
    m_Log.Enable(100, 100);
    GetEnableLoadingMessagesOption().SetValue(false);
    EXPECT_EQ(m_Log.WriteText("off", true, 0), 0u);
    GetEnableLoadingMessagesOption().SetValue(true);
    m_Canvas.m_HasFont = false;
    EXPECT_EQ(m_Log.WriteText("no font", true, 0), 0u);
    EXPECT_TRUE(m_Canvas.m_Calls.empty());
    m_Canvas.m_HasFont = true;
    // The refused writes must not have moved the position, so this text still lands at 1,1.
    EXPECT_EQ(m_Log.WriteText("now", true, 0), 12u);
    EXPECT_EQ(m_Canvas.m_Calls.back(), "text 1,1 now");
}

TEST(StartupLogConsole, WritesLinesToStderr)
{
    // No canvas is set, so stderr is the only output looked at. A newline follows only the writes
    // that pass true.
    CStartupLog log;
    log.Enable(640, 480);
    GetEnableLoadingMessagesOption().SetValue(true);
    testing::internal::CaptureStderr();
    log.WriteText("Loading fonts", false, 0);
    log.WriteText(" done", true, 0);
    log.WriteText("Loading sounds", true, 0);
    const std::string written = testing::internal::GetCapturedStderr();
    GetEnableLoadingMessagesOption().SetValue(false);
    EXPECT_EQ(written, "Loading fonts done\nLoading sounds\n");
}

} // namespace
