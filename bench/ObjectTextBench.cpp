// Reading object files against the plainest alternatives over the same
// bytes: the text reader against a getline-and-split loop (std::istringstream,
// std::getline, leading whitespace skipped, split at the first '='), and the
// binary record reader against memcpy. The data is one asset holding 2000
// small objects in an array, about 8 lines each. Counters: MB/s of each and
// the time ratios text_over_getline and binary_over_memcpy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/files/MemFileBuf.h"
#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "foundation/text/String.h"
#include "objects/files/ObjectStream.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArray.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

// Measures how fast an object tree is rebuilt from its text and binary images. One asset full of
// leaves is filled in memory and written out in both forms on first use, and the two benchmarks
// share those read-only images. Each iteration builds a fresh asset from the image through a
// stream, then runs the plain alternative over the same bytes, adding up the two times separately.
// The counters come from those sums after the loop.
class CBenchLeaf : public CObject {
    DECLARE_CLASS_INFO(CBenchLeaf)
public:
    CJString m_Label;
    int32_t m_Count = 0;
    CColor m_Tint;
    CPoint m_Spot {};
    CJString m_Note;
};

class CBenchAsset : public CObject {
    DECLARE_CLASS_INFO(CBenchAsset)
public:
    CJString m_Name;
    CPropertyArray<COwnedObjectPointer<CBenchLeaf>> m_Leaves;
};

DEFINE_CLASS_INFO(CBenchLeaf, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBenchLeaf)
    classInfo.AddProperty(new CJStringProperty("Label", PROPERTY_FIELD(m_Label), 1, ""));
    classInfo.AddProperty(new CIntProperty("Count", PROPERTY_FIELD(m_Count), 1, 0, nullptr, 0, 0));
    classInfo.AddProperty(new CColorProperty("Tint", PROPERTY_FIELD(m_Tint), 1, 0, 0, 0, 255));
    classInfo.AddProperty(new CPointProperty("Spot", PROPERTY_FIELD(m_Spot), 1, 0, 0));
    classInfo.AddProperty(new CJStringProperty("Note", PROPERTY_FIELD(m_Note), 1, ""));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CBenchAsset, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBenchAsset)
    classInfo.AddProperty(new CJStringProperty("Name", PROPERTY_FIELD(m_Name), 1, ""));
    // The name must match the one GetImages looks up and casts to CPropertyArrayProperty. The
    // inner property describes one element, so it takes 0 and the size of one pointer where the
    // other properties take PROPERTY_FIELD.
    classInfo.AddProperty(new CPropertyArrayProperty(
        "Leaves", PROPERTY_ARRAY_FIELD(m_Leaves), true,
        new CPObjectProperty("Leaf", 0, sizeof(COwnedObjectPointer<CBenchLeaf>), 0, CBenchLeaf::SGetClassInfo(), 1),
        1));
END_CLASS_PROPERTIES()

namespace {

constexpr uint32_t kLeaves = 2000;

// Both strings are filled with explicit lengths, so zero bytes in the binary image do not cut it
// short.
struct Images {
    std::string m_Text;
    std::string m_Binary;
};

// The static is built on the first call and kept until exit. The library may call a benchmark
// function several times while it settles the iteration count, and those calls reuse the same
// bytes.
const Images& GetImages()
{
    static const Images images = [] {
        CBenchAsset asset;
        asset.ResetToDefaults();
        asset.m_Name = "Benchmark asset";
        auto* leaves = static_cast<CPropertyArrayProperty*>(CBenchAsset::SGetClassInfo()->FindProperty("Leaves"));
        // The slots must exist before the loop fetches them by index.
        leaves->SetCount(&asset, kLeaves);
        for (uint32_t i = 0; i < kLeaves; ++i) {
            auto* leaf = new CBenchLeaf();
            leaf->ResetToDefaults();
            // Labels and counts differ from leaf to leaf: the last one, i = 1999, gets "Leaf
            // number 1999" and 13993. Tint and Spot stay as ResetToDefaults leaves them.
            leaf->m_Label.Format("Leaf number %u", i);
            leaf->m_Count = static_cast<int32_t>(i * 7);
            leaf->m_Note = "A note of moderate length for every leaf";
            static_cast<COwnedObjectPointer<CBenchLeaf>*>(leaves->GetElement(&asset, i))->Reset(leaf);
        }
        Images made;
        uint32_t size = 0;
        uint8_t* text = asset.WriteToMemory(size);
        made.m_Text.assign(reinterpret_cast<const char*>(text), size);
        // The text buffer is released with free, not delete, once its bytes are copied.
        std::free(text);
        CObjectStream binary;
        binary.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite, true);
        asset.WriteBinary(binary);
        auto* buffer = static_cast<CMemFileBuf*>(binary.GetBuffer());
        // The bytes are copied out while the stream that holds the buffer is still in scope.
        made.m_Binary.assign(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
        return made;
    }();
    return images;
}

// A stream over the image without copying it.
void AttachImage(CObjectStream& stream, const std::string& image)
{
    // The const_cast only satisfies the constructor's parameter type. The image has to stay
    // unchanged, as every iteration reads it again, and must outlive the stream.
    auto* data = reinterpret_cast<uint8_t*>(const_cast<char*>(image.data()));
    stream.AttachBuffer(new CMemFileBuf(data, static_cast<uint32_t>(image.size()), false), kFileRead, true);
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The timing around this call includes destroying the asset with its leaves, not just parsing.
void ReadText(const std::string& image)
{
    CObjectStream stream;
    AttachImage(stream, image);
    CBenchAsset asset;
    CJString className;
    // The first line is consumed here because ReadTextBody starts after it; the binary path has no
    // such step.
    stream.ReadLine(className);
    if (!asset.ReadTextBody(stream))
        std::abort();
    benchmark::DoNotOptimize(asset.m_Leaves.m_Count);
}

// The istringstream copies the whole image, and that copy counts towards the baseline.
void GetlineAndSplit(const std::string& image)
{
    std::istringstream in(image);
    std::string line;
    size_t fields = 0;
    while (std::getline(in, line)) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos)
            continue;
        const size_t equals = line.find('=', start);
        if (equals == std::string::npos)
            continue;
        // For a tab followed by "Count=14", start is 1 and equals is 6, giving "Count" and "14".
        // Later '=' signs stay in the value.
        std::string name = line.substr(start, equals - start);
        std::string value = line.substr(equals + 1);
        benchmark::DoNotOptimize(name.data());
        benchmark::DoNotOptimize(value.data());
        ++fields;
    }
    benchmark::DoNotOptimize(fields);
}

void ReadBinaryRecord(const std::string& image)
{
    CObjectStream stream;
    AttachImage(stream, image);
    CBenchAsset asset;
    if (!asset.ReadBinary(stream))
        std::abort();
    benchmark::DoNotOptimize(asset.m_Leaves.m_Count);
}

// GetImages runs before the loop, so building the images is never timed.
void BM_ObjectTextRead(benchmark::State& state)
{
    const std::string& image = GetImages().m_Text;
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ReadText(image);
        ours += Seconds(start);
        start = std::chrono::steady_clock::now();
        GetlineAndSplit(image);
        baseline += Seconds(start);
    }
    const double megabytes = static_cast<double>(image.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["text_MBps"] = ours > 0 ? megabytes / ours : 0;
    state.counters["getline_MBps"] = baseline > 0 ? megabytes / baseline : 0;
    // Above 1 means the object reader is slower than the split loop. The time the library itself
    // prints spans both sides, so only the counters separate them.
    state.counters["text_over_getline"] = baseline > 0 ? ours / baseline : 0;
    state.counters["bytes"] = static_cast<double>(image.size());
}

void BM_ObjectBinaryRead(benchmark::State& state)
{
    const std::string& image = GetImages().m_Binary;
    // Allocated and zero-filled before timing, so the baseline pays for the copy alone, while
    // ReadBinaryRecord also constructs and frees its objects.
    std::vector<char> copy(image.size());
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ReadBinaryRecord(image);
        ours += Seconds(start);
        start = std::chrono::steady_clock::now();
        std::memcpy(copy.data(), image.data(), image.size());
        benchmark::ClobberMemory();
        baseline += Seconds(start);
    }
    const double megabytes = static_cast<double>(image.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["binary_MBps"] = ours > 0 ? megabytes / ours : 0;
    state.counters["memcpy_MBps"] = baseline > 0 ? megabytes / baseline : 0;
    state.counters["binary_over_memcpy"] = baseline > 0 ? ours / baseline : 0;
    state.counters["bytes"] = static_cast<double>(image.size());
}

} // namespace

BENCHMARK(BM_ObjectTextRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectBinaryRead)->Unit(benchmark::kMillisecond);
