/*
 * Wraps a graphics Api so that device calls and texture locks are written to a shared
 * RecordingLog, and passes them on to an inner Api when there is one. A call's entry is made first
 * and its arguments and result are filled in afterwards, so refused calls are in the log too.
 * Without an inner Api, textures and vertex buffers live in plain memory, and the log's switches,
 * limits and queued results decide what the caller sees. Bound objects are wrappers, which are
 * unwrapped before the inner device gets them.
 */
#include "platform/gfx/RecordingDevice.h"

#include <algorithm>
#include <cstring>

namespace gfx {

uint32_t RecordingLog::Count(CallKind kind) const
{
    return uint32_t(std::count_if(calls.begin(), calls.end(), [kind](const RecordedCall& c) { return c.kind == kind; }));
}

// The pointers refer to the log's own entries in call order, not to copies, so they must not be
// used after the log is cleared or gone.
std::vector<const RecordedCall*> RecordingLog::Find(CallKind kind) const
{
    std::vector<const RecordedCall*> out;
    for (const RecordedCall& call : calls)
        if (call.kind == kind)
            out.push_back(&call);
    return out;
}

// Searches from the newest entry backwards; null when no call of the kind was logged.
const RecordedCall* RecordingLog::Last(CallKind kind) const
{
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->kind == kind)
            return &*it;
    return nullptr;
}

// The search includes start itself, so looking for a second call of the same kind needs the
// previous index plus 1. A start past the end finds nothing; that covers a -1 passed on from an
// earlier search, which becomes a huge size_t.
int RecordingLog::IndexOf(CallKind kind, size_t start) const
{
    for (size_t i = start; i < calls.size(); ++i)
        if (calls[i].kind == kind)
            return int(i);
    return -1;
}

namespace {

// Appends an entry and returns it for the caller to complete. New entries have to start with
// Result::Ok: without an inner device nothing else sets the result, and CreateTexture and
// CreateDevice go on only when it is Ok.
RecordedCall& Record(RecordingLog& log, CallKind kind)
{
    log.calls.emplace_back();
    log.calls.back().kind = kind;
    return log.calls.back();
}

// Levels from the full size down to 1 x 1, halving the longer side and rounding down: 256 x 64
// gives 9, and 5 x 3 gives 3 (5, 2, 1).
uint32_t FullChain(uint32_t width, uint32_t height)
{
    uint32_t levels = 1;
    for (uint32_t size = std::max(width, height); size > 1; size /= 2)
        ++levels;
    return levels;
}

// Keeps its own reference to the log, so a texture that outlives its device can still record its
// locks. The pixels are in the inner texture if there is one, otherwise in m_Pixels.
class RecordingTexture final : public Texture {
public:
    RecordingTexture(std::shared_ptr<RecordingLog> log, TexturePtr inner, uint32_t width, uint32_t height, uint32_t levels)
        : m_Log(std::move(log))
        , m_Inner(std::move(inner))
        , m_Width(width)
        , m_Height(height)
        , m_Levels(levels)
    {
        if (!m_Inner)
            m_Pixels.assign(size_t(width) * height, 0u);
    }

    uint32_t GetWidth() const override { return m_Width; }
    uint32_t GetHeight() const override { return m_Height; }
    uint32_t GetLevelCount() const override { return m_Levels; }

    Result LockRect(uint32_t level, LockedRect& out) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::LockTexture);
        call.object = this;
        call.args[0] = level;
        // The failure switch is tested before the inner texture, so a forced failure leaves the
        // inner texture unlocked and out untouched.
        if (m_Log->failLock)
            call.result = Result::Failed;
        else if (m_Inner)
            call.result = m_Inner->LockRect(level, out);
        else if (level == 0) {
            out.pitch = m_Width * 4;
            out.bits = reinterpret_cast<uint8_t*>(m_Pixels.data());
        } else if (level < m_Levels) {
            // Only level 0 is kept; lower levels get scratch room.
            const uint32_t w = std::max(1u, m_Width >> level);
            // All lower levels share this one buffer, and each lock zeroes it again, so what was
            // written to a lower level is not kept. Level 1 of a 100 x 50 texture gets 50 x 25
            // pixels with a pitch of 200 bytes; a side never falls below 1.
            m_Scratch.assign(size_t(w) * std::max(1u, m_Height >> level), 0u);
            out.pitch = w * 4;
            out.bits = reinterpret_cast<uint8_t*>(m_Scratch.data());
        } else
            call.result = Result::InvalidCall;
        return call.result;
    }

    Result UnlockRect(uint32_t level) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::UnlockTexture);
        call.object = this;
        call.args[0] = level;
        if (m_Inner)
            call.result = m_Inner->UnlockRect(level);
        return call.result;
    }

    const TexturePtr& GetInner() const { return m_Inner; }

private:
    std::shared_ptr<RecordingLog> m_Log;
    TexturePtr m_Inner;
    uint32_t m_Width;
    uint32_t m_Height;
    uint32_t m_Levels;
    std::vector<uint32_t> m_Pixels;
    std::vector<uint32_t> m_Scratch;
};

// Locks are not logged here, unlike those of textures. CreateVertexBuffer passes either an inner
// buffer or a memory one, and Active relies on one of them being set.
class RecordingVertexBuffer final : public VertexBuffer {
public:
    RecordingVertexBuffer(VertexBufferPtr inner, VertexBufferPtr memory)
        : m_Inner(std::move(inner))
        , m_Memory(std::move(memory))
    {
    }
    uint32_t GetSize() const override { return Active().GetSize(); }
    Result Lock(uint8_t*& out) override { return Active().Lock(out); }
    Result Unlock() override { return Active().Unlock(); }
    const VertexBufferPtr& GetInner() const { return m_Inner; }

private:
    VertexBuffer& Active() const { return m_Inner ? *m_Inner : *m_Memory; }

    VertexBufferPtr m_Inner;
    VertexBufferPtr m_Memory;
};

// With a null inner device, drawing calls are checked and logged but nothing is drawn. The bound
// texture and stream are held as wrappers, which keeps them alive while bound and lets
// DrawPrimitive read the vertices back.
class RecordingDevice final : public Device {
public:
    RecordingDevice(std::shared_ptr<RecordingLog> log, std::unique_ptr<Device> inner)
        : m_Log(std::move(log))
        , m_Inner(std::move(inner))
    {
    }
    ~RecordingDevice() override
    {
        // The bound objects go before the inner device, so if these are the last references, their
        // inner objects are freed while that device still exists. ReleaseDevice is logged once all
        // of this is done.
        m_Texture.reset();
        m_Stream.reset();
        m_Inner.reset();
        Record(*m_Log, CallKind::ReleaseDevice);
    }

    Device* GetInner() const { return m_Inner.get(); }

    Result Reset(const PresentParams& params) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::Reset);
        call.params = params;
        if (m_Log->failReset)
            call.result = Result::Failed;
        else if (m_Inner)
            call.result = m_Inner->Reset(params);
        return call.result;
    }

    Result TestCooperativeLevel() override
    {
        RecordedCall& call = Record(*m_Log, CallKind::TestCooperativeLevel);
        if (m_Inner)
            call.result = m_Inner->TestCooperativeLevel();
        // A queued result replaces the inner device's answer for one call. The inner device has
        // been asked all the same, and once the queue is empty its own answers come through again.
        if (!m_Log->cooperativeResults.empty()) {
            call.result = m_Log->cooperativeResults.front();
            m_Log->cooperativeResults.pop_front();
        }
        return call.result;
    }

    Result BeginScene() override { return Pass(CallKind::BeginScene, [](Device& d) { return d.BeginScene(); }); }
    Result EndScene() override { return Pass(CallKind::EndScene, [](Device& d) { return d.EndScene(); }); }

    Result Present() override
    {
        RecordedCall& call = Record(*m_Log, CallKind::Present);
        if (m_Inner)
            call.result = m_Inner->Present();
        // Queued as in TestCooperativeLevel, so a lost device can be played out at a chosen
        // present even though the inner device has really presented.
        if (!m_Log->presentResults.empty()) {
            call.result = m_Log->presentResults.front();
            m_Log->presentResults.pop_front();
        }
        return call.result;
    }

    Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::Clear);
        call.args[0] = flags;
        call.args[1] = argb;
        call.args[2] = stencil;
        call.z = z;
        if (m_Inner)
            call.result = m_Inner->Clear(flags, argb, z, stencil);
        return call.result;
    }

    Result SetRenderState(RenderState state, uint32_t value) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::SetRenderState);
        call.args[0] = uint32_t(state);
        call.args[1] = value;
        if (m_Inner)
            call.result = m_Inner->SetRenderState(state, value);
        return call.result;
    }

    Result SetTextureStageState(uint32_t stage, StageState state, uint32_t value) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::SetTextureStageState);
        call.args[0] = stage;
        call.args[1] = uint32_t(state);
        call.args[2] = value;
        if (m_Inner)
            call.result = m_Inner->SetTextureStageState(stage, state, value);
        return call.result;
    }

    Result SetVertexShader(uint32_t vertexFormat) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::SetVertexShader);
        call.args[0] = vertexFormat;
        if (m_Inner)
            call.result = m_Inner->SetVertexShader(vertexFormat);
        return call.result;
    }

    Result SetTransform(TransformType type, const Mat4& matrix) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::SetTransform);
        call.args[0] = uint32_t(type);
        call.matrix = matrix;
        if (m_Inner)
            call.result = m_Inner->SetTransform(type, matrix);
        return call.result;
    }

    Result SetTexture(uint32_t stage, const TexturePtr& texture) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::SetTexture);
        call.args[0] = stage;
        call.object = texture.get();
        auto* recorded = dynamic_cast<RecordingTexture*>(texture.get());
        // Only textures made by a recording device can be unwrapped for the inner one. Another
        // kind is refused and the earlier binding stays; null is accepted and unbinds.
        if (texture && !recorded) {
            call.result = Result::InvalidCall;
            return call.result;
        }
        m_Texture = texture;
        if (m_Inner)
            call.result = m_Inner->SetTexture(stage, recorded ? recorded->GetInner() : TexturePtr());
        return call.result;
    }

    Result SetStreamSource(uint32_t stream, const VertexBufferPtr& buffer, uint32_t stride) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::SetStreamSource);
        call.args[0] = stream;
        call.args[1] = stride;
        call.object = buffer.get();
        auto* recorded = dynamic_cast<RecordingVertexBuffer*>(buffer.get());
        if (buffer && !recorded) {
            call.result = Result::InvalidCall;
            return call.result;
        }
        m_Stream = buffer;
        // The stride is not checked here but at the draw, where DrawPrimitive refuses one other
        // than kVertexStride.
        m_StreamStride = stride;
        if (m_Inner)
            call.result = m_Inner->SetStreamSource(stream, recorded ? recorded->GetInner() : VertexBufferPtr(), stride);
        return call.result;
    }

    Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::DrawPrimitive);
        call.primitive = type;
        call.args[0] = startVertex;
        call.args[1] = primitiveCount;
        // One past the last vertex read, in 64 bits so that neither the sum nor the byte count
        // below can wrap. Two triangles of a list from vertex 6 give 6 + 6 = 12, so the buffer
        // must hold at least 288 bytes.
        const uint64_t end = uint64_t(startVertex) + VertexCountOf(type, primitiveCount);
        uint8_t* bytes = nullptr;
        // Lock comes last in the chain: it runs only when the range fits, and a refused draw
        // leaves no buffer locked.
        if (!m_Stream || m_StreamStride != kVertexStride || end * kVertexStride > m_Stream->GetSize()
            || m_Stream->Lock(bytes) != Result::Ok) {
            call.result = Result::InvalidCall;
            return call.result;
        }
        // The entry gets its own copy of just the vertices drawn, because the buffer may be
        // refilled before the log is read.
        call.vertices.resize(size_t(end - startVertex));
        std::memcpy(call.vertices.data(), bytes + size_t(startVertex) * kVertexStride,
            call.vertices.size() * sizeof(Vertex));
        // Unlocked before the draw is forwarded, since the stream may be the very buffer the inner
        // device is about to read.
        m_Stream->Unlock();
        if (m_Inner)
            call.result = m_Inner->DrawPrimitive(type, startVertex, primitiveCount);
        return call.result;
    }

    Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices, uint32_t stride) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::DrawPrimitiveUP);
        call.primitive = type;
        call.args[0] = primitiveCount;
        call.args[1] = stride;
        // Null vertices are accepted only for a draw of zero primitives, which then copies
        // nothing.
        if (stride != kVertexStride || (!vertices && primitiveCount)) {
            call.result = Result::InvalidCall;
            return call.result;
        }
        call.vertices.resize(size_t(VertexCountOf(type, primitiveCount)));
        if (!call.vertices.empty())
            std::memcpy(call.vertices.data(), vertices, call.vertices.size() * sizeof(Vertex));
        if (m_Inner)
            call.result = m_Inner->DrawPrimitiveUP(type, primitiveCount, vertices, stride);
        return call.result;
    }

    Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, Format format, TexturePtr& out) override
    {
        // Cleared first, so that a failed creation leaves the caller with null and not with an
        // older texture.
        out.reset();
        RecordedCall& call = Record(*m_Log, CallKind::CreateTexture);
        call.args[0] = width;
        call.args[1] = height;
        call.args[2] = levels;
        call.args[3] = uint32_t(format);
        TexturePtr inner;
        // The log's size limit applies even when an inner device would accept more. A zero side is
        // reported as OutOfMemory too.
        if (m_Log->failCreateTexture || width == 0 || height == 0 || width > m_Log->maxTextureSize
            || height > m_Log->maxTextureSize)
            call.result = Result::OutOfMemory;
        else if (m_Inner)
            call.result = m_Inner->CreateTexture(width, height, levels, format, inner);
        if (call.result != Result::Ok)
            return call.result;
        // The level count is worked out here, not asked of the inner texture: 0 means the full
        // chain, and a request beyond the chain is cut to it, so 20 levels for 256 x 64 become 9.
        const uint32_t chain = FullChain(width, height);
        auto made = std::make_shared<RecordingTexture>(
            m_Log, std::move(inner), width, height, levels == 0 ? chain : std::min(levels, chain));
        call.object = made.get();
        out = std::move(made);
        return call.result;
    }

    Result CreateVertexBuffer(uint32_t bytes, VertexBufferPtr& out) override
    {
        out.reset();
        RecordedCall& call = Record(*m_Log, CallKind::CreateVertexBuffer);
        call.args[0] = bytes;
        VertexBufferPtr inner;
        if (bytes == 0)
            call.result = Result::InvalidCall;
        else if (m_Inner)
            call.result = m_Inner->CreateVertexBuffer(bytes, inner);
        if (call.result != Result::Ok)
            return call.result;
        // Memory is allocated only when there is no inner buffer; otherwise locks go straight to
        // the inner one and no second copy has to be kept in step.
        auto made = std::make_shared<RecordingVertexBuffer>(inner, inner ? nullptr : MakeMemoryVertexBuffer(bytes));
        call.object = made.get();
        out = std::move(made);
        return call.result;
    }

    void CheckTextureRequirements(uint32_t& width, uint32_t& height) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::CheckTextureRequirements);
        // The sizes are logged as asked for, before the adjustment below changes them in place.
        call.args[0] = width;
        call.args[1] = height;
        if (m_Inner) {
            m_Inner->CheckTextureRequirements(width, height);
            return;
        }
        // Reached only without an inner device. A zero side is raised to 1 before rounding and
        // capping.
        width = std::max(1u, width);
        height = std::max(1u, height);
        if (m_Log->powerOfTwoTextures) {
            uint32_t w = 1, h = 1;
            // Rounds up to a power of two, so 300 becomes 512. The second condition stops at the
            // top bit, as one more shift would give 0 and the loop would never end.
            while (w < width && w < 0x80000000u)
                w <<= 1;
            while (h < height && h < 0x80000000u)
                h <<= 1;
            width = w;
            height = h;
        }
        // The cap comes after the rounding: with powers of two on and a limit of 256, 300 x 200
        // becomes 512 x 256 and then 256 x 256.
        width = std::min(width, m_Log->maxTextureSize);
        height = std::min(height, m_Log->maxTextureSize);
    }

private:
    // Shared path for calls that have no arguments to log.
    template <typename F> Result Pass(CallKind kind, F forward)
    {
        RecordedCall& call = Record(*m_Log, kind);
        if (m_Inner)
            call.result = forward(*m_Inner);
        return call.result;
    }

    std::shared_ptr<RecordingLog> m_Log;
    std::unique_ptr<Device> m_Inner;
    TexturePtr m_Texture;
    VertexBufferPtr m_Stream;
    uint32_t m_StreamStride = 0;
};

class RecordingApi final : public Api {
public:
    RecordingApi(std::shared_ptr<RecordingLog> log, std::unique_ptr<Api> inner)
        : m_Log(std::move(log))
        , m_Inner(std::move(inner))
    {
    }

    Result GetAdapterDisplayMode(DisplayMode& out) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::GetAdapterDisplayMode);
        // The log's desktop mode is filled in first and is the answer without an inner Api; an
        // inner Api is given the same structure to overwrite.
        out = m_Log->desktop;
        if (m_Inner)
            call.result = m_Inner->GetAdapterDisplayMode(out);
        return call.result;
    }

    Result CreateDevice(const PresentParams& params, std::unique_ptr<Device>& out) override
    {
        RecordedCall& call = Record(*m_Log, CallKind::CreateDevice);
        call.params = params;
        std::unique_ptr<Device> inner;
        if (m_Log->failCreateDevice)
            call.result = Result::Failed;
        else if (m_Inner)
            call.result = m_Inner->CreateDevice(params, inner);
        // On failure out keeps whatever it held, unlike in CreateTexture and CreateVertexBuffer,
        // which clear it. The new device shares this Api's log, so calls from several devices end
        // up in one sequence.
        if (call.result == Result::Ok)
            out = std::make_unique<RecordingDevice>(m_Log, std::move(inner));
        return call.result;
    }

private:
    std::shared_ptr<RecordingLog> m_Log;
    std::unique_ptr<Api> m_Inner;
};

} // namespace

// A null inner Api is allowed and gives a recorder that needs no graphics system.
std::unique_ptr<Api> CreateRecordingApi(std::shared_ptr<RecordingLog> log, std::unique_ptr<Api> inner)
{
    return std::make_unique<RecordingApi>(std::move(log), std::move(inner));
}

// Takes off one recording layer. A device that is not a recording one, or has nothing inside, is
// returned as it is, and null gives null. Ownership does not change: the inner device dies with
// its wrapper.
Device* GetInnerDevice(Device* device)
{
    if (auto* recording = dynamic_cast<RecordingDevice*>(device))
        return recording->GetInner() ? recording->GetInner() : device;
    return device;
}

} // namespace gfx
