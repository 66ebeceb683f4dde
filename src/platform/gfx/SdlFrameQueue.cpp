/*
 * Records a frame's draws as a list of ops that can be replayed through SDL, compared with another
 * frame's list, or cut short. The recording calls append an op, and put its vertices, indices and
 * texture in side arrays that the op refers to by offset or slot. Execute reads those arrays back
 * and sets the SDL state for each op, leaving the queue as it was so that it can still be
 * compared. Ops carry their texture's id and version themselves, so comparison works after
 * ReleaseTextures, but replay must come before it.
 */
#include "platform/gfx/SdlFrameQueue.h"

#include <algorithm>
#include <cstring>

namespace gfx {

namespace {

void SetScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode mode)
{
    // SDL reads the scale mode when its own queued draws run, not when they
    // are queued, so draws already waiting must run under the old one.
    SDL_ScaleMode current = SDL_ScaleModeNearest;
    // A flush breaks up SDL's batch, so it is paid for only when the mode really changes. A failed
    // query counts as a change.
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == mode)
        return;
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, mode);
}

bool SameBytes(const void* a, const void* b, size_t bytes)
{
    // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
    return bytes == 0 || std::memcmp(a, b, bytes) == 0;
}

} // namespace

// Compares the fields of all kinds, whichever kind this is. That works because Add starts from a
// default op, so fields a kind doesn't use are equal on both sides. A NaN coordinate never equals
// itself, so such a frame counts as changed and is drawn.
bool SdlFrameQueue::Op::DrawsTheSameAs(const Op& o) const
{
    return m_Kind == o.m_Kind && m_Blend == o.m_Blend && m_Scale == o.m_Scale && m_R == o.m_R && m_G == o.m_G
        && m_B == o.m_B && m_A == o.m_A && m_TextureId == o.m_TextureId
        && m_TextureVersion == o.m_TextureVersion && m_SrcX == o.m_SrcX && m_SrcY == o.m_SrcY
        && m_SrcW == o.m_SrcW && m_SrcH == o.m_SrcH && m_X == o.m_X && m_Y == o.m_Y && m_W == o.m_W
        && m_H == o.m_H && m_Angle == o.m_Angle && m_CentreX == o.m_CentreX && m_CentreY == o.m_CentreY
        && m_FirstVertex == o.m_FirstVertex && m_VertexCount == o.m_VertexCount
        && m_FirstIndex == o.m_FirstIndex && m_IndexCount == o.m_IndexCount;
}

// The returned reference points into m_Ops and holds only until the next Add, which may move the
// array.
SdlFrameQueue::Op& SdlFrameQueue::Add(Kind kind, SDL_BlendMode blend, SDL_Color colour)
{
    Op& op = m_Ops.emplace_back();
    op.m_Kind = kind;
    op.m_Blend = blend;
    op.m_R = colour.r;
    op.m_G = colour.g;
    op.m_B = colour.b;
    op.m_A = colour.a;
    return op;
}

void SdlFrameQueue::Use(Op& op, const QueuedTexture& texture)
{
    if (!texture.m_pSdl)
        return;
    op.m_TextureId = texture.m_Id;
    op.m_TextureVersion = texture.m_Version;
    // Runs of draws share one slot.
    const QueuedTexture& last = m_Textures.back();
    // Only the newest slot is looked at, so draws with textures A, A, B, A get slots 1, 1, 2, 3. A
    // new version of the same texture also takes a new slot.
    if (m_Textures.size() == 1 || last.m_pSdl != texture.m_pSdl || last.m_Version != texture.m_Version)
        m_Textures.push_back(texture);
    op.m_TextureSlot = uint32_t(m_Textures.size() - 1);
}

void SdlFrameQueue::Clear(SDL_Color colour)
{
    Add(Kind::Clear, SDL_BLENDMODE_NONE, colour);
}

void SdlFrameQueue::FillRect(SDL_BlendMode blend, SDL_Color colour, const SDL_FRect& rect)
{
    Op& op = Add(Kind::Fill, blend, colour);
    op.m_X = rect.x;
    op.m_Y = rect.y;
    op.m_W = rect.w;
    op.m_H = rect.h;
}

void SdlFrameQueue::Copy(const QueuedTexture& texture, SDL_ScaleMode scale, SDL_BlendMode blend,
    SDL_Color colour, const SDL_Rect& source, const SDL_FRect& target)
{
    if (!texture.m_pSdl)
        return;
    Op& op = Add(Kind::Copy, blend, colour);
    op.m_Scale = scale;
    op.m_SrcX = source.x;
    op.m_SrcY = source.y;
    op.m_SrcW = source.w;
    op.m_SrcH = source.h;
    op.m_X = target.x;
    op.m_Y = target.y;
    op.m_W = target.w;
    op.m_H = target.h;
    Use(op, texture);
}

void SdlFrameQueue::CopyRotated(const QueuedTexture& texture, SDL_ScaleMode scale, SDL_BlendMode blend,
    SDL_Color colour, const SDL_Rect& source, const SDL_FRect& target, double angle, SDL_FPoint centre)
{
    // Copy would queue nothing here, and m_Ops.back() below would then be an earlier draw, or no
    // op at all.
    if (!texture.m_pSdl)
        return;
    Copy(texture, scale, blend, colour, source, target);
    Op& op = m_Ops.back();
    // Copy has filled in everything the two kinds share; changing the kind makes Execute use the
    // turn as well.
    op.m_Kind = Kind::CopyRotated;
    op.m_Angle = angle;
    op.m_CentreX = centre.x;
    op.m_CentreY = centre.y;
}

void SdlFrameQueue::Geometry(const QueuedTexture& texture, SDL_ScaleMode scale, SDL_BlendMode blend,
    const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices)
{
    if (indices.empty())
        return;
    // The vertices carry the colours. This white is not read by Execute and, being constant, never
    // makes two ops differ.
    Op& op = Add(Kind::Geometry, blend, SDL_Color { 255, 255, 255, 255 });
    op.m_Scale = scale;
    // Indices stay relative to their own draw's vertices. After a quad of 4 vertices the next draw
    // gets m_FirstVertex 4 and keeps its indices 0 to 3, because Execute moves the vertex pointer
    // on by 4. Shifting the indices too would count the offset twice.
    op.m_FirstVertex = uint32_t(m_Vertices.size());
    op.m_VertexCount = uint32_t(vertices.size());
    op.m_FirstIndex = uint32_t(m_Indices.size());
    op.m_IndexCount = uint32_t(indices.size());
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    m_Indices.insert(m_Indices.end(), indices.begin(), indices.end());
    Use(op, texture);
}

void SdlFrameQueue::Point(SDL_BlendMode blend, SDL_Color colour, float x, float y)
{
    Op& op = Add(Kind::Point, blend, colour);
    op.m_X = x;
    op.m_Y = y;
}

void SdlFrameQueue::Line(SDL_BlendMode blend, SDL_Color colour, float x1, float y1, float x2, float y2)
{
    Op& op = Add(Kind::Line, blend, colour);
    op.m_X = x1;
    op.m_Y = y1;
    // For a line these hold the end point, not a size: from (2, 3) to (10, 3) stores 10 and 3, not
    // 8 and 0.
    op.m_W = x2;
    op.m_H = y2;
}

void SdlFrameQueue::Execute(SDL_Renderer* renderer, size_t first) const
{
    for (size_t i = first; i < m_Ops.size(); ++i) {
        const Op& op = m_Ops[i];
        // Draws without a texture have slot 0, whose pointer is null, so the lookup needs no
        // special case.
        SDL_Texture* texture = m_Textures[op.m_TextureSlot].m_pSdl;
        switch (op.m_Kind) {
        case Kind::Clear:
            SDL_SetRenderDrawColor(renderer, op.m_R, op.m_G, op.m_B, op.m_A);
            SDL_RenderClear(renderer);
            break;
        case Kind::Fill: {
            const SDL_FRect rect { op.m_X, op.m_Y, op.m_W, op.m_H };
            SDL_SetRenderDrawBlendMode(renderer, op.m_Blend);
            SDL_SetRenderDrawColor(renderer, op.m_R, op.m_G, op.m_B, op.m_A);
            SDL_RenderFillRectF(renderer, &rect);
            break;
        }
        case Kind::Copy: {
            const SDL_Rect source { op.m_SrcX, op.m_SrcY, op.m_SrcW, op.m_SrcH };
            const SDL_FRect target { op.m_X, op.m_Y, op.m_W, op.m_H };
            SetScaleMode(renderer, texture, op.m_Scale);
            // Blend and modulation belong to the SDL texture and persist between draws, so each
            // copy sets them again in case another op with the same texture left different values.
            SDL_SetTextureBlendMode(texture, op.m_Blend);
            SDL_SetTextureColorMod(texture, op.m_R, op.m_G, op.m_B);
            SDL_SetTextureAlphaMod(texture, op.m_A);
            SDL_RenderCopyF(renderer, texture, &source, &target);
            break;
        }
        case Kind::CopyRotated: {
            const SDL_Rect source { op.m_SrcX, op.m_SrcY, op.m_SrcW, op.m_SrcH };
            const SDL_FRect target { op.m_X, op.m_Y, op.m_W, op.m_H };
            const SDL_FPoint centre { op.m_CentreX, op.m_CentreY };
            SetScaleMode(renderer, texture, op.m_Scale);
            SDL_SetTextureBlendMode(texture, op.m_Blend);
            SDL_SetTextureColorMod(texture, op.m_R, op.m_G, op.m_B);
            SDL_SetTextureAlphaMod(texture, op.m_A);
            SDL_RenderCopyExF(renderer, texture, &source, &target, op.m_Angle, &centre, SDL_FLIP_NONE);
            break;
        }
        case Kind::Geometry:
            if (texture) {
                SDL_SetTextureBlendMode(texture, op.m_Blend);
                SetScaleMode(renderer, texture, op.m_Scale);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, op.m_Blend);
            }
            SDL_RenderGeometry(renderer, texture, m_Vertices.data() + op.m_FirstVertex, int(op.m_VertexCount),
                m_Indices.data() + op.m_FirstIndex, int(op.m_IndexCount));
            break;
        case Kind::Point:
            SDL_SetRenderDrawBlendMode(renderer, op.m_Blend);
            SDL_SetRenderDrawColor(renderer, op.m_R, op.m_G, op.m_B, op.m_A);
            SDL_RenderDrawPointF(renderer, op.m_X, op.m_Y);
            break;
        case Kind::Line:
            SDL_SetRenderDrawBlendMode(renderer, op.m_Blend);
            SDL_SetRenderDrawColor(renderer, op.m_R, op.m_G, op.m_B, op.m_A);
            SDL_RenderDrawLineF(renderer, op.m_X, op.m_Y, op.m_W, op.m_H);
            break;
        }
    }
}

bool SdlFrameQueue::DrawsTheSameAs(const SdlFrameQueue& other) const
{
    // Equal sizes also keep the indexing and the byte comparisons below within the other queue's
    // arrays.
    if (m_Ops.size() != other.m_Ops.size() || m_Vertices.size() != other.m_Vertices.size()
        || m_Indices.size() != other.m_Indices.size())
        return false;
    for (size_t i = 0; i < m_Ops.size(); ++i) {
        if (!m_Ops[i].DrawsTheSameAs(other.m_Ops[i]))
            return false;
    }
    // SDL_Vertex is floats and bytes without padding: equal bytes draw alike.
    static_assert(sizeof(SDL_Vertex) == 20, "SDL_Vertex has no padding");
    return SameBytes(m_Vertices.data(), other.m_Vertices.data(), m_Vertices.size() * sizeof(SDL_Vertex))
        && SameBytes(m_Indices.data(), other.m_Indices.data(), m_Indices.size() * sizeof(int));
}

// The slots stay in place with null pointers, so slot numbers in the ops remain valid, and a later
// draw can't match a released slot and takes a new one.
void SdlFrameQueue::ReleaseTextures()
{
    for (QueuedTexture& texture : m_Textures) {
        texture.m_Keep.reset();
        texture.m_pSdl = nullptr;
    }
}

void SdlFrameQueue::Reset()
{
    m_Ops.clear();
    m_Vertices.clear();
    m_Indices.clear();
    // Slot 0 must always exist: Use calls back() and Execute looks up slot 0 for untextured draws.
    m_Textures.assign(1, QueuedTexture());
}

void SdlFrameQueue::DropFrom(size_t first)
{
    // Without this, the resize below could grow the list with default ops, which are clears.
    if (first >= m_Ops.size())
        return;
    size_t vertices = m_Vertices.size(), indices = m_Indices.size();
    uint32_t lastSlot = 0;
    for (size_t i = 0; i < m_Ops.size(); ++i) {
        const Op& op = m_Ops[i];
        if (i < first) {
            // Untextured draws have slot 0, so the last kept op may not hold the highest slot in
            // use; hence the maximum.
            lastSlot = std::max(lastSlot, op.m_TextureSlot);
        } else if (op.m_Kind == Kind::Geometry) {
            // Ranges are appended in draw order, so the smallest start among the dropped draws is
            // where the kept data ends. With draws of 4, 4 and 3 vertices, dropping the last two
            // cuts the array to 4.
            vertices = std::min(vertices, size_t(op.m_FirstVertex));
            indices = std::min(indices, size_t(op.m_FirstIndex));
        }
    }
    m_Ops.resize(first);
    m_Vertices.resize(vertices);
    m_Indices.resize(indices);
    // The dropped draws' textures may go now.
    m_Textures.resize(size_t(lastSlot) + 1);
}

// Offsets and slots in the ops mean something only with their own arrays, so all four must change
// hands together.
void SdlFrameQueue::Swap(SdlFrameQueue& other)
{
    m_Ops.swap(other.m_Ops);
    m_Vertices.swap(other.m_Vertices);
    m_Indices.swap(other.m_Indices);
    m_Textures.swap(other.m_Textures);
}

} // namespace gfx
