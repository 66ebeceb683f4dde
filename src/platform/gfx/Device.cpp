/*
 * Supplies the device-independent pieces behind the graphics interface: a vertex buffer held in
 * ordinary memory, the vertex count of a primitive run, and the choice of which Api the program
 * gets. CreateApi asks the installed factory on each call, so a new factory affects later calls
 * and not an Api already made.
 */
#include "platform/gfx/Device.h"

#include "platform/gfx/SdlDevice.h"

namespace gfx {

namespace {

ApiFactory g_apiFactory = nullptr;

// Unlock has nothing to write back, because Lock hands out the storage itself and the pointer
// holds for the buffer's lifetime.
class MemoryVertexBuffer final : public VertexBuffer {
public:
    explicit MemoryVertexBuffer(uint32_t bytes)
        : m_Bytes(std::make_unique<uint8_t[]>(bytes))
        , m_Size(bytes)
    {
    }
    uint32_t GetSize() const override { return m_Size; }
    Result Lock(uint8_t*& out) override
    {
        out = m_Bytes.get();
        return Result::Ok;
    }
    Result Unlock() override { return Result::Ok; }

private:
    std::unique_ptr<uint8_t[]> m_Bytes;
    uint32_t m_Size;
};

} // namespace

uint64_t VertexCountOf(PrimitiveType type, uint32_t primitiveCount)
{
    // Widened first, since a large count times 3 would wrap in 32 bits.
    const uint64_t count = primitiveCount;
    // Without this, an empty strip or fan would count 1 or 2 vertices.
    if (primitiveCount == 0)
        return 0;
    switch (type) {
    case PrimitiveType::PointList:
        return count;
    case PrimitiveType::LineList:
        return count * 2;
    case PrimitiveType::LineStrip:
        return count + 1;
    case PrimitiveType::TriangleList:
        return count * 3;
    case PrimitiveType::TriangleStrip:
    case PrimitiveType::TriangleFan:
        return count + 2;
    }
    return 0;
}

VertexBufferPtr MakeMemoryVertexBuffer(uint32_t bytes)
{
    return std::make_shared<MemoryVertexBuffer>(bytes);
}

Result FilterTexture(Texture& texture)
{
    // Level 0 is the only level that is ever drawn.
    return Result::Ok;
}

void SetApiFactory(ApiFactory factory)
{
    g_apiFactory = factory;
}

std::unique_ptr<Api> CreateApi()
{
    if (g_apiFactory)
        return g_apiFactory();
    return CreateSdlApi(SdlApiOptions());
}

} // namespace gfx
