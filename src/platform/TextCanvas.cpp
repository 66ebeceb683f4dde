/*
 * Writes text straight to stderr for as long as no window can show it. Positions and fills have no
 * effect, so texts follow one another on the stream until LineEnded breaks the line.
 */
#include "platform/TextCanvas.h"

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

class ConsoleTextCanvas final : public ITextCanvas {
public:
    bool MeasureText(const char* text, uint32_t& width, uint32_t& height) override
    {
        width = static_cast<uint32_t>(std::strlen(text)) * kCellWidth;
        height = kCellHeight;
        return true;
    }
    void FillBlack(int32_t, int32_t, uint32_t, uint32_t) override { }
    void DrawText(int32_t, int32_t, const char* text) override { std::fputs(text, stderr); }
    void LineEnded() override { std::fputc('\n', stderr); }
    void Flush() override { std::fflush(stderr); }

private:
    static constexpr uint32_t kCellWidth = 8;
    static constexpr uint32_t kCellHeight = 16;
};

} // namespace

ITextCanvas& GetConsoleTextCanvas()
{
    // Built on the first call and shared by all callers, who must not delete it.
    static ConsoleTextCanvas canvas;
    return canvas;
}

} // namespace platform
