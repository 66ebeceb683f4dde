#include "ui/fonts/TrueTypeFace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include "foundation/files/DataFileFault.h"
#include "foundation/files/File.h"
#include "foundation/files/FileBuf.h"
#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "foundation/text/String.h"
#include "foundation/system/FatalDataError.h"
#include "graphics/frames/Frame.h"
#include "ui/fonts/FreeTypeMemory.h"
#include "platform/FatalExit.h"

namespace {

// The library is set up with the first face and kept for the life of the
// process: setting it up registers and starts every FreeType module, work
// that a font's change of size or family would otherwise pay again. The
// memory is the operating system's to take back at exit.
FT_Library g_Library = nullptr;
uint32_t g_OpenFaces = 0;

// The largest glyph frame made, 16 MB at 32 bits.
constexpr int64_t kMaxGlyphPixels = int64_t(1) << 22;

// FreeType's answer to damaged data: the report, then exit code 1.
[[noreturn]] void FatalFreeTypeError(const char* message, int error)
{
    char text[1024];
    std::snprintf(text, sizeof(text), "%s\n  error = 0x%04x\n", message, unsigned(error));
    ReportFatalDataError("FATAL ERROR", text);
    platform::FatalExit(1);
}

// FreeType's codes for a face that does not open, as the player reads them.
CJString FontFaultInWords(FT_Error error)
{
    // FreeType puts the module that answered into the high bits.
    switch (FT_ERROR_BASE(error)) {
    case FT_Err_Unknown_File_Format:
        return "it is not a TrueType or OpenType font file";
    case FT_Err_Invalid_File_Format:
    case FT_Err_Invalid_Table:
    case FT_Err_Table_Missing:
        return "the font file is damaged";
    case FT_Err_Invalid_Stream_Seek:
    case FT_Err_Invalid_Stream_Skip:
    case FT_Err_Invalid_Stream_Read:
    case FT_Err_Invalid_Stream_Operation:
    case FT_Err_Invalid_Frame_Operation:
    case FT_Err_Invalid_Frame_Read:
        return "it is not a font file, or it is cut short";
    default: {
        CJString text;
        text.Format("the font file does not read (FreeType error %d)", int(error));
        return text;
    }
    }
}

// The row of a FreeType bitmap at y counted from the top, whatever the flow.
const uint8_t* BitmapRow(const FT_Bitmap& bitmap, uint32_t y)
{
    if (bitmap.pitch >= 0)
        return bitmap.buffer + size_t(y) * size_t(bitmap.pitch);
    const size_t step = size_t(-int64_t(bitmap.pitch));
    return bitmap.buffer + size_t(bitmap.rows - 1 - y) * step;
}

// One font file opened as a FreeType face, shared by every size of it that
// is open: opening a face reads the file's tables and builds its character
// maps (FreeType may make a Unicode map from the glyph names, one lookup per
// glyph), work that fonts of one family at several sizes would otherwise
// each pay. Each size has its own FT_Size; the face closes with the last.
// A face stays as it was opened while any size of it is open.
struct SharedFace {
    SharedFace() = default;
    SharedFace(const SharedFace&) = delete;
    SharedFace& operator=(const SharedFace&) = delete;
    ~SharedFace()
    {
        // Closes the file through the stream's close callback.
        if (m_Face)
            FT_Done_Face(m_Face);
        m_File.Close();
    }

    std::string m_Name;
    uint32_t m_Users = 0;
    SharedFace* m_pNext = nullptr;
    CFile m_File;
    FT_Face m_Face = nullptr;
    FT_StreamRec m_Stream {};
    FT_Open_Args m_OpenArgs {};
    // Where the file stands after the last read (a file opens at 0): a read
    // that goes on from there needs no seek.
    uint64_t m_Position = 0;
    // FreeType reads a face in many small pieces at scattered offsets (the
    // table directory, then each glyph's outline, its place in the index and
    // its metrics), and every seek of a disk file is a system call even
    // when the bytes are already buffered. Small reads are served from a
    // window of the file read in one piece; a read the window cannot hold
    // goes to the file.
    static constexpr uint32_t kWindowSize = 16u << 10;
    std::unique_ptr<uint8_t[]> m_pWindow;
    uint64_t m_WindowStart = 0;
    uint32_t m_WindowLength = 0;

    // count bytes at offset straight from the file.
    uint32_t ReadFile(uint64_t offset, uint8_t* buffer, uint32_t count)
    {
        if (offset != m_Position) {
            m_Position = UINT64_MAX;
            if (!m_File.Seek(uint32_t(offset)))
                return 0;
            m_Position = offset;
        }
        const uint32_t read = m_File.Read(buffer, count);
        m_Position += read;
        return read;
    }

    // FreeType reads the font through CFile; count 0 is a seek, which
    // always succeeds (a later read past the end answers 0 bytes).
    static unsigned long ReadStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                                    unsigned long count)
    {
        if (count == 0)
            return 0;
        auto* impl = static_cast<SharedFace*>(stream->descriptor.pointer);
        if (offset > 0xFFFFFFFFul)
            return 0;
        const uint32_t wanted = count > 0xFFFFFFFFul ? 0xFFFFFFFFu : uint32_t(count);
        if (offset >= impl->m_WindowStart && offset - impl->m_WindowStart + wanted <= impl->m_WindowLength) {
            std::memcpy(buffer, impl->m_pWindow.get() + (offset - impl->m_WindowStart), wanted);
            return wanted;
        }
        if (wanted >= kWindowSize)
            return impl->ReadFile(offset, buffer, wanted);
        if (!impl->m_pWindow)
            impl->m_pWindow = std::make_unique<uint8_t[]>(kWindowSize);
        impl->m_WindowLength = 0;
        impl->m_WindowStart = offset;
        impl->m_WindowLength = impl->ReadFile(offset, impl->m_pWindow.get(), kWindowSize);
        const uint32_t copied = std::min(wanted, impl->m_WindowLength);
        std::memcpy(buffer, impl->m_pWindow.get(), copied);
        return copied;
    }

    static void CloseStream(FT_Stream stream)
    {
        static_cast<SharedFace*>(stream->descriptor.pointer)->m_File.Close();
    }
};

// Opens the file as the face its sizes share; the fatal report when it does
// not open.
void OpenSharedFace(SharedFace& shared, const char* fileName)
{
    ClearDataFileFault();
    shared.m_File.Open(fileName, kFileRead | kFileOwnArchiveStream | kFileArchiveOpen);
    shared.m_Stream.descriptor.pointer = &shared;
    // FreeType closes the stream when the face does not open.
    const bool opened = shared.m_File.IsOpen();
    shared.m_Stream.size = opened ? shared.m_File.GetSize() : 0;
    shared.m_Stream.read = &SharedFace::ReadStream;
    shared.m_Stream.close = &SharedFace::CloseStream;
    shared.m_OpenArgs.flags = FT_OPEN_STREAM;
    shared.m_OpenArgs.stream = &shared.m_Stream;

    FT_Error error = FT_Open_Face(g_Library, &shared.m_OpenArgs, 0, &shared.m_Face);
    if (error) {
        shared.m_Face = nullptr;
        CJString path;
        CJString reason;
        // A file that did not open may have said why (a folder in its place).
        if (opened || !GetDataFileFault(path, reason)) {
            GetReportedDataPath(path, fileName, kFileRead);
            reason = opened ? FontFaultInWords(error) : CJString("it is missing or does not open");
        }
        CJString message;
        FormatDataFileError(message, path.GetCString(), reason.GetCString());
        ReportFatalDataError("FATAL ERROR", message.GetCString());
        platform::FatalExit(1);
    }
}

// The faces open now, by the data name they were opened with: a plain
// list, so that fonts closed by static destructors at exit find it intact.
SharedFace* g_pFirstSharedFace = nullptr;

SharedFace* FindSharedFace(const char* fileName)
{
    for (SharedFace* face = g_pFirstSharedFace; face; face = face->m_pNext)
        if (face->m_Name == fileName)
            return face;
    return nullptr;
}

void UnlinkSharedFace(SharedFace* shared)
{
    for (SharedFace** link = &g_pFirstSharedFace; *link; link = &(*link)->m_pNext) {
        if (*link == shared) {
            *link = shared->m_pNext;
            return;
        }
    }
}

} // namespace

struct CTrueTypeFace::Impl {
    SharedFace* m_pShared = nullptr;
    // This face's size; null when FreeType could not make one, and the
    // face's own size serves.
    FT_Size m_Size = nullptr;

    // Every code the face has no glyph for is drawn with its glyph 0, the
    // missing-glyph box: a text in a script the face lacks asks for it over
    // and over. It is rendered once per size and colour and copied after.
    // Only the part the coverage was copied into is kept: the rest of a
    // glyph made into an empty target is the frame's own transparent start,
    // and the box of a face with large metrics is mostly that.
    struct MissingGlyph {
        bool m_bKnown = false;
        bool m_bMade = false;
        uint8_t m_Color[3] = {};
        uint32_t m_Width = 0;
        uint32_t m_Height = 0;
        int32_t m_VisibleBottom = 0;
        CRect m_Area;
        std::vector<uint8_t> m_Pixels;
    };
    MissingGlyph m_Missing;
    // The pixels of the last glyph made that its coverage was copied into;
    // empty when nothing was.
    CRect m_Covered;

    FT_Face Face() const { return m_pShared->m_Face; }
    // Makes this size the one the face loads glyphs at.
    void Activate() const
    {
        if (m_Size)
            FT_Activate_Size(m_Size);
    }
};

long CTrueTypeFace::ToCharSize(float pointSize)
{
    // Sizes from data are kept inside what a glyph frame can hold, so the
    // conversion never overflows.
    if (!(pointSize > 0.0f))
        return 0;
    return long(std::min(pointSize, 65535.0f) * 64.0f);
}

uint32_t CTrueTypeFace::GetOpenFaceCount()
{
    return g_OpenFaces;
}

CTrueTypeFace::CTrueTypeFace(const char* fileName, float pointSize)
    : m_pImpl(std::make_unique<Impl>())
    , m_PointSize(pointSize)
{
    if (!g_Library) {
        // FT_Init_FreeType's steps, in FreeType's memory of our own.
        FT_Error error = FT_New_Library(GetFreeTypeMemory(), &g_Library);
        if (!error) {
            FT_Add_Default_Modules(g_Library);
            FT_Set_Default_Properties(g_Library);
        }
        if (error) {
            g_Library = nullptr;
            FatalFreeTypeError("Could not initialize FreeType library", error);
        }
    }

    Impl& impl = *m_pImpl;
    if (SharedFace* open = FindSharedFace(fileName)) {
        impl.m_pShared = open;
    } else {
        auto made = std::make_unique<SharedFace>();
        OpenSharedFace(*made, fileName);
        made->m_Name = fileName;
        made->m_pNext = g_pFirstSharedFace;
        g_pFirstSharedFace = made.get();
        impl.m_pShared = made.release();
    }
    ++impl.m_pShared->m_Users;
    ++g_OpenFaces;
    FT_Face face = impl.Face();
    if (FT_New_Size(face, &impl.m_Size) != 0)
        impl.m_Size = nullptr;
    impl.Activate();
    // A failing size leaves the face at its default size rather than ending
    // the game.
    FT_Set_Char_Size(face, ToCharSize(pointSize), ToCharSize(pointSize), kDotsPerInch, kDotsPerInch);
}

CTrueTypeFace::~CTrueTypeFace()
{
    Impl& impl = *m_pImpl;
    SharedFace* shared = impl.m_pShared;
    if (!shared)
        return;
    if (impl.m_Size)
        FT_Done_Size(impl.m_Size);
    impl.m_Size = nullptr;
    impl.m_pShared = nullptr;
    if (g_OpenFaces > 0)
        --g_OpenFaces;
    if (--shared->m_Users == 0) {
        UnlinkSharedFace(shared);
        delete shared;
    }
}

uint32_t CTrueTypeFace::GetPixelsPerEm() const
{
    const Impl& impl = *m_pImpl;
    if (impl.m_Size)
        return impl.m_Size->metrics.x_ppem;
    return impl.Face()->size ? impl.Face()->size->metrics.x_ppem : 0;
}

bool CTrueTypeFace::RenderGlyph(CFrame& target, uint32_t code, const CColor& color, int32_t* visibleBottom)
{
    m_pImpl->Activate();
    FT_Face face = m_pImpl->Face();
    const FT_Error charmapError = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    if (charmapError)
        FatalFreeTypeError("Invalid charmap.\n", charmapError);

    const FT_UInt index = FT_Get_Char_Index(face, code & 0xFFFF);
    if (index != 0)
        return RenderGlyphIndex(target, index, color, visibleBottom);

    Impl::MissingGlyph& missing = m_pImpl->m_Missing;
    const uint8_t rgb[3] = { uint8_t(color.GetRed()), uint8_t(color.GetGreen()), uint8_t(color.GetBlue()) };
    const bool sameColor = std::memcmp(missing.m_Color, rgb, sizeof(rgb)) == 0;
    // A glyph is made into a target's old block when the size matches,
    // over its old pixels: only an empty target gets a copy.
    const bool emptyTarget = !target.GetPixels();
    if (missing.m_bKnown && sameColor && (!missing.m_bMade || emptyTarget)) {
        if (!missing.m_bMade)
            return false;
        target.Create(missing.m_Width, missing.m_Height, 32);
        const CRect& area = missing.m_Area;
        if (!area.IsEmpty()) {
            // The frame's block and rows are asked for once: each is a
            // virtual call, and the box may be hundreds of rows tall.
            const size_t rowBytes = size_t(area.GetWidth()) * 4;
            const uint8_t* from = missing.m_Pixels.data();
            uint8_t* pixels = target.GetPixels();
            const uint32_t* rows = target.GetRowOffsets();
            for (int32_t y = area.top; y < area.bottom; ++y, from += rowBytes)
                std::memcpy(pixels + (size_t(rows[y]) + size_t(area.left)) * 4, from, rowBytes);
        }
        target.SetOffset(0, 0);
        if (visibleBottom)
            *visibleBottom = missing.m_VisibleBottom;
        return true;
    }
    int32_t bottom = 0;
    const bool made = RenderGlyphIndex(target, 0, color, &bottom);
    if (!made || emptyTarget) {
        missing.m_bKnown = true;
        missing.m_bMade = made;
        std::memcpy(missing.m_Color, rgb, sizeof(rgb));
        missing.m_Pixels.clear();
        if (made) {
            missing.m_Width = target.GetWidth();
            missing.m_Height = target.GetHeight();
            missing.m_VisibleBottom = bottom;
            // An empty target was made from nothing: outside the covered
            // area it is as Create leaves it.
            const CRect& area = m_pImpl->m_Covered;
            missing.m_Area = area;
            if (!area.IsEmpty()) {
                const size_t rowBytes = size_t(area.GetWidth()) * 4;
                missing.m_Pixels.resize(rowBytes * size_t(area.GetHeight()));
                uint8_t* to = missing.m_Pixels.data();
                const uint8_t* pixels = target.GetPixels();
                const uint32_t* rows = target.GetRowOffsets();
                for (int32_t y = area.top; y < area.bottom; ++y, to += rowBytes)
                    std::memcpy(to, pixels + (size_t(rows[y]) + size_t(area.left)) * 4, rowBytes);
            }
        }
    }
    if (made && visibleBottom)
        *visibleBottom = bottom;
    return made;
}

bool CTrueTypeFace::RenderGlyphIndex(CFrame& target, uint32_t index, const CColor& color, int32_t* visibleBottom)
{
    FT_Face face = m_pImpl->Face();
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP))
        return false;
    const FT_Size_Metrics& metrics = face->size->metrics;
    // A damaged face's metrics can ask for glyph frames as large as frames
    // go, which the font then scans pixel by pixel: no real glyph is wider
    // or taller than eight ems, nor anywhere near kMaxGlyphPixels.
    const int64_t largestSide = std::min<int64_t>(0xFFFF, 8 * int64_t(std::max(metrics.x_ppem, metrics.y_ppem)) + 16);

    // An outline FreeType's glyph copy would take as it is (an advance it
    // can hold, contours within the points) is rendered in the slot itself:
    // the copy renders the same outline the same way, at the cost of a
    // glyph object, a copy of the outline and of the bitmap. Anything else
    // goes through the copy, which judges it.
    FT_GlyphSlot slot = face->glyph;
    const FT_Pos kLargestAdvance = 0x8000L * 64;
    const bool inSlot = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->advance.x < kLargestAdvance
                        && slot->advance.x > -kLargestAdvance && slot->advance.y < kLargestAdvance
                        && slot->advance.y > -kLargestAdvance && slot->outline.n_contours >= 0
                        && slot->outline.n_contours <= slot->outline.n_points;
    FT_Glyph glyph = nullptr;
    // A damaged outline can span thousands of ems; FreeType would fill its
    // whole bitmap before the frame below refuses it, again for every use of
    // the code. The outline's pixel box is what the bitmap will cover.
    FT_BBox box {};
    if (inSlot) {
        // FT_Glyph_Get_CBox's pixel box: the control box widened to whole
        // pixels, the ceiling taken with wrapping arithmetic.
        FT_Outline_Get_CBox(&slot->outline, &box);
        const auto floorPixel = [](FT_Pos value) { return FT_Pos(value & ~FT_Pos(63)); };
        const auto ceilPixel = [&](FT_Pos value) { return floorPixel(FT_Pos((unsigned long)value + 63ul)); };
        box.xMin = floorPixel(box.xMin) >> 6;
        box.yMin = floorPixel(box.yMin) >> 6;
        box.xMax = ceilPixel(box.xMax) >> 6;
        box.yMax = ceilPixel(box.yMax) >> 6;
    } else {
        if (FT_Get_Glyph(slot, &glyph))
            return false;
        FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_PIXELS, &box);
    }
    const int64_t boxWidth = int64_t(box.xMax) - box.xMin;
    const int64_t boxHeight = int64_t(box.yMax) - box.yMin;
    if (boxWidth > largestSide || boxHeight > largestSide || boxWidth * boxHeight > kMaxGlyphPixels) {
        FT_Done_Glyph(glyph);
        return false;
    }
    const FT_Bitmap* rendered = nullptr;
    FT_Int bitmapLeft = 0;
    FT_Int bitmapTop = 0;
    if (inSlot) {
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL))
            return false;
        rendered = &slot->bitmap;
        bitmapLeft = slot->bitmap_left;
        bitmapTop = slot->bitmap_top;
    } else {
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
            FT_Done_Glyph(glyph);
            return false;
        }
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        rendered = &bitmapGlyph->bitmap;
        bitmapLeft = bitmapGlyph->left;
        bitmapTop = bitmapGlyph->top;
    }
    const FT_Bitmap& bitmap = *rendered;
    const auto held = [largestSide](int64_t value) { return std::clamp<int64_t>(value, -largestSide, largestSide); };
    const int32_t ascender = int32_t(held(metrics.ascender >> 6));
    const int32_t descender = int32_t(held(-(metrics.descender >> 6)));
    if (m_Ascender == 0)
        m_Ascender = ascender;
    const int64_t advance = face->glyph->advance.x >> 6;

    bool made = false;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.width <= 0xFFFF && bitmap.rows <= 0xFFFF) {
        int64_t width = std::max<int64_t>({int64_t(bitmap.width), advance, 1});
        int64_t height = std::max<int64_t>({int64_t(ascender) + descender, int64_t(bitmap.rows), 1});
        if (width <= largestSide && height <= largestSide && width * height <= kMaxGlyphPixels) {
            target.Create(uint32_t(width), uint32_t(height), 32);
            // The frame starts fully transparent: only copied coverage shows.
            int64_t bottom = 0;
            CRect& covered = m_pImpl->m_Covered;
            covered = CRect();
            if (bitmap.width && bitmap.rows) {
                // The coverage goes straight into the frame where it falls
                // inside it: colour bytes in memory order (blue, green, red)
                // with the coverage as alpha.
                const int64_t left = held(bitmapLeft);
                const int64_t top = held(int64_t(ascender) - bitmapTop);
                const int64_t fromX = std::max<int64_t>(0, -left);
                const int64_t toX = std::min<int64_t>(bitmap.width, width - left);
                const int64_t fromY = std::max<int64_t>(0, -top);
                const int64_t toY = std::min<int64_t>(bitmap.rows, height - top);
                const uint8_t blue = uint8_t(color.GetBlue());
                const uint8_t green = uint8_t(color.GetGreen());
                const uint8_t red = uint8_t(color.GetRed());
                if (fromX < toX && fromY < toY)
                    covered = CRect { int32_t(left + fromX), int32_t(top + fromY), int32_t(left + toX),
                                      int32_t(top + toY) };
                // Each pixel is put together whole and stored at once.
                uint8_t pixel[4] = { blue, green, red, 0 };
                uint8_t* const pixels = target.GetPixels();
                const uint32_t* const rows = target.GetRowOffsets();
                for (int64_t y = fromY; y < toY; ++y) {
                    const uint8_t* in = BitmapRow(bitmap, uint32_t(y)) + fromX;
                    uint8_t* out = pixels + (size_t(rows[top + y]) + size_t(left + fromX)) * 4;
                    // The frame's visibility test: alpha 8 and up shows.
                    uint8_t shown = 0;
                    for (int64_t x = fromX; x < toX; ++x, ++in, out += 4) {
                        pixel[3] = *in;
                        shown |= *in & 0xF8;
                        std::memcpy(out, pixel, sizeof(pixel));
                    }
                    if (shown)
                        bottom = top + y + 1;
                }
            }
            target.SetOffset(0, 0);
            if (visibleBottom)
                *visibleBottom = int32_t(bottom);
            made = true;
        }
    }
    FT_Done_Glyph(glyph);
    return made;
}

void OpenTrueTypeFace(CTrueTypeFace*& holder, const char* fileName, float pointSize)
{
    CloseTrueTypeFace(holder);
    holder = new CTrueTypeFace(fileName, pointSize);
}

void CloseTrueTypeFace(CTrueTypeFace*& holder)
{
    delete holder;
    holder = nullptr;
}
