// The SDL draws of one frame, held until they must reach the back buffer
// (the present, a read-back, a change to a texture they use). The device
// compares the frame with the last one it drew: a frame that would draw
// exactly the same pixels again, as a still picture does every frame, is
// dropped instead of drawn and shown once more, which on a software
// rasteriser is nearly all the cost of a still screen.
//
// Textures are compared by a number that is never reused and the count of
// their uploads, so a texture changed between two frames makes them differ;
// a queued draw keeps its texture alive until it has run.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {

class Texture;

// A texture as a queued draw uses it.
struct QueuedTexture {
    std::shared_ptr<Texture> m_Keep;
    SDL_Texture* m_pSdl = nullptr;
    uint64_t m_Id = 0;
    uint64_t m_Version = 0;
};

class SdlFrameQueue {
public:
    void Clear(SDL_Color colour);
    void FillRect(SDL_BlendMode blend, SDL_Color colour, const SDL_FRect& rect);
    // The texture's colour and alpha modulation by colour.
    void Copy(const QueuedTexture& texture, SDL_ScaleMode scale, SDL_BlendMode blend, SDL_Color colour,
        const SDL_Rect& source, const SDL_FRect& target);
    // The same, the target turned by angle degrees clockwise about centre
    // (from the target's corner).
    void CopyRotated(const QueuedTexture& texture, SDL_ScaleMode scale, SDL_BlendMode blend, SDL_Color colour,
        const SDL_Rect& source, const SDL_FRect& target, double angle, SDL_FPoint centre);
    // texture may have no SDL texture (plain coloured triangles).
    void Geometry(const QueuedTexture& texture, SDL_ScaleMode scale, SDL_BlendMode blend,
        const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    void Point(SDL_BlendMode blend, SDL_Color colour, float x, float y);
    void Line(SDL_BlendMode blend, SDL_Color colour, float x1, float y1, float x2, float y2);

    size_t GetSize() const { return m_Ops.size(); }
    bool IsEmpty() const { return m_Ops.empty(); }
    // Runs the draws from index first on, into the renderer's current target.
    void Execute(SDL_Renderer* renderer, size_t first) const;
    // The same draws with the same textures at the same uploads.
    bool DrawsTheSameAs(const SdlFrameQueue& other) const;
    // Lets the textures go; the draws still compare.
    void ReleaseTextures();
    void Reset();
    // Forgets the draws from index first on, as when something opaque is
    // about to cover all they drew.
    void DropFrom(size_t first);
    void Swap(SdlFrameQueue& other);

private:
    enum class Kind : uint8_t { Clear, Fill, Copy, CopyRotated, Geometry, Point, Line };
    struct Op {
        Kind m_Kind = Kind::Clear;
        SDL_BlendMode m_Blend = SDL_BLENDMODE_NONE;
        SDL_ScaleMode m_Scale = SDL_ScaleModeNearest;
        uint8_t m_R = 0, m_G = 0, m_B = 0, m_A = 0;
        uint64_t m_TextureId = 0;
        uint64_t m_TextureVersion = 0;
        // Copy: the source rectangle.
        int32_t m_SrcX = 0, m_SrcY = 0, m_SrcW = 0, m_SrcH = 0;
        // Fill and copy: the target rectangle; point: x, y; line: both ends.
        float m_X = 0, m_Y = 0, m_W = 0, m_H = 0;
        // Rotated copy: the turn and its centre.
        double m_Angle = 0.0;
        float m_CentreX = 0, m_CentreY = 0;
        // Geometry: ranges of the frame's vertices and indices.
        uint32_t m_FirstVertex = 0, m_VertexCount = 0;
        uint32_t m_FirstIndex = 0, m_IndexCount = 0;
        // Index into m_Textures; not part of what is drawn.
        uint32_t m_TextureSlot = 0;

        bool DrawsTheSameAs(const Op& other) const;
    };

    Op& Add(Kind kind, SDL_BlendMode blend, SDL_Color colour);
    void Use(Op& op, const QueuedTexture& texture);

    std::vector<Op> m_Ops;
    std::vector<SDL_Vertex> m_Vertices;
    std::vector<int> m_Indices;
    // Slot 0 is no texture.
    std::vector<QueuedTexture> m_Textures { QueuedTexture() };
};

} // namespace gfx
