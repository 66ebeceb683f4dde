// The shape property: copy, compare and reset of a shape member, its text
// form in object files, and the binary form that holds nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/files/FileBuf.h"
#include "foundation/files/MemFileBuf.h"
#include "foundation/memory/SmallBlockPool.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DProperty.h"
#include "objects/files/ObjectStream.h"
#include "objects/properties/UintProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"
#include "platform/TempFolder.h"

using Marolvent::CShape2D;

namespace {

// A closed triangle: the default of "Path".
const CShape2D& DefaultPath()
{
    static const CShape2D shape = [] {
        CShape2D made;
        made.MoveTo(0, 0);
        made.LineTo(10, 0);
        made.LineTo(0, 10);
        made.Close();
        return made;
    }();
    return shape;
}

} // namespace

// "Path" with a default shape, "Outline" without one, and a number after
// them that shows where a binary record's reading goes on.
class CShapePropertyTestRecord : public CObject {
    DECLARE_CLASS_INFO(CShapePropertyTestRecord)
public:
    CShape2D m_Path;
    CShape2D m_Outline;
    uint32_t m_Count = 0;
};

DEFINE_CLASS_INFO(CShapePropertyTestRecord, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShapePropertyTestRecord)
classInfo.AddProperty(new CShape2DProperty("Path", PROPERTY_FIELD(m_Path), 1, &DefaultPath()));
classInfo.AddProperty(new CShape2DProperty("Outline", PROPERTY_FIELD(m_Outline), 1, nullptr));
classInfo.AddProperty(new CUintProperty("Count", PROPERTY_FIELD(m_Count), 1, 0, nullptr, 0, 0xFFFFFFFFu));
END_CLASS_PROPERTIES()

namespace {

const CShape2DProperty& PropertyNamed(const char* name)
{
    CProperty* property = CShapePropertyTestRecord::SGetClassInfo()->FindProperty(name);
    EXPECT_NE(property, nullptr) << name;
    return *static_cast<const CShape2DProperty*>(property);
}

// Every verb kind, an even-odd fill rule and a fractional coordinate.
void FillWithEveryVerb(CShape2D& shape)
{
    shape.Clear();
    shape.SetFillRule(0);
    shape.MoveTo(0, 0);
    shape.LineTo(100, 0.125f);
    shape.CubicTo(100, 25, 50, 50, 0, 50);
    shape.QuadraticTo(-10, 25, 0, 0);
}

std::string BinaryRecordOf(CObject& object)
{
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf, kFileCreate | kFileWrite);
    object.WriteBinary(stream);
    auto* buffer = static_cast<CMemFileBuf*>(stream.GetBuffer());
    return std::string(reinterpret_cast<const char*>(buffer->GetData()), buffer->GetSize());
}

bool ReadBinaryFrom(const std::string& bytes, CObject& object)
{
    auto* copy = static_cast<uint8_t*>(std::malloc(bytes.size() + 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    CObjectStream stream;
    stream.AttachBuffer(new CMemFileBuf(copy, static_cast<uint32_t>(bytes.size()), true), kFileRead);
    return object.ReadBinary(stream);
}

// Shapes keep their arrays in the small-block pool, out of the leak
// checker's sight: its counters show what was not given back.
int64_t PooledItemsInUse()
{
    CSmallBlockPool* pool = GetSmallBlockPool();
    int64_t total = 0;
    for (uint32_t bin = 0; bin < pool->GetBinCount(); ++bin)
        total += pool->GetItemsInUse(bin);
    return total;
}

} // namespace

TEST(Shape2DProperty, CopiesComparesAndClonesThroughTheObjectModel)
{
    CShapePropertyTestRecord source;
    FillWithEveryVerb(source.m_Path);
    source.m_Outline.MoveTo(3, 4);

    CShapePropertyTestRecord target;
    target.m_Path.MoveTo(99, 99);
    EXPECT_FALSE(target.IsEqual(source));
    target.CopyPropertiesFrom(source);
    EXPECT_TRUE(target.m_Path == source.m_Path);
    EXPECT_TRUE(target.IsEqual(source));

    // The copy is deep: changing the source leaves the target alone.
    source.m_Outline.SetPoint(0, CFPoint { 5, 6 });
    EXPECT_FALSE(target.IsEqual(source));
    EXPECT_EQ(target.m_Outline.GetPoint(0).x, 3.0f);

    // The fill rule alone makes two shapes differ.
    target.CopyPropertiesFrom(source);
    target.m_Path.SetFillRule(1);
    EXPECT_FALSE(PropertyNamed("Path").IsEqual(&target, &source, PropertyNamed("Path")));

    std::unique_ptr<CProperty> clone(PropertyNamed("Path").Clone());
    auto* shapeClone = dynamic_cast<CShape2DProperty*>(clone.get());
    ASSERT_NE(shapeClone, nullptr);
    EXPECT_EQ(shapeClone->GetDefaultShape(), &DefaultPath());
    EXPECT_EQ(shapeClone->GetFieldOffset(), PropertyNamed("Path").GetFieldOffset());
    EXPECT_FALSE(shapeClone->IsSimpleValue());
}

TEST(Shape2DProperty, ResetCopiesTheDefaultOrLeavesTheMemberEmptyWithItsFillRule)
{
    CShapePropertyTestRecord record;
    FillWithEveryVerb(record.m_Path);  // even-odd: the default's rule must come back
    FillWithEveryVerb(record.m_Outline);
    record.ResetToDefaults();

    EXPECT_TRUE(record.m_Path == DefaultPath());
    EXPECT_EQ(record.m_Path.GetFillRule(), 1u);
    EXPECT_EQ(record.m_Outline.GetPointCount(), 0u);
    EXPECT_EQ(record.m_Outline.GetVerbCount(), 0u);
    EXPECT_EQ(record.m_Outline.GetFillRule(), 0u);
}

TEST(Shape2DProperty, TextFormGoesThroughAnObjectFileAndBack)
{
    TempFolder folder;
    const std::string path = folder.File("shapes.txt");
    CShapePropertyTestRecord written;
    written.ResetToDefaults();
    FillWithEveryVerb(written.m_Path);
    written.m_Count = 7;
    ASSERT_TRUE(written.SaveToFile(path.c_str(), 0));

    const std::string text = TempFolder::Read(path);
    EXPECT_NE(text.find("Path=[EVEN_ODD] :M 0, 0 :L 100, 0.125 :Q 100, 25, 50, 50, 0, 50 :C -10, 25, 0, 0\r\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("Outline=[ ]\r\n"), std::string::npos) << text;

    CShapePropertyTestRecord read;
    read.m_Outline.MoveTo(1, 1);  // replaced by the file's empty shape
    ASSERT_TRUE(read.LoadFromFile(path.c_str(), 0));
    EXPECT_TRUE(read.m_Path == written.m_Path);
    EXPECT_EQ(read.m_Outline.GetVerbCount(), 0u);
    EXPECT_EQ(read.m_Outline.GetFillRule(), 1u);
    EXPECT_TRUE(read.IsEqual(written));

    // GetValueText replaces what the caller's text held.
    CJString value("stale");
    PropertyNamed("Outline").GetValueText(&read, value);
    EXPECT_EQ(value, "[ ]");
}

TEST(Shape2DProperty, BinaryRecordsHoldNothingOfTheShapes)
{
    CShapePropertyTestRecord empty;
    empty.m_Count = 7;
    CShapePropertyTestRecord filled;
    FillWithEveryVerb(filled.m_Path);
    filled.m_Outline.MoveTo(1, 2);
    filled.m_Count = 7;
    const std::string bytes = BinaryRecordOf(filled);
    EXPECT_EQ(bytes, BinaryRecordOf(empty));

    CShapePropertyTestRecord read;
    ASSERT_TRUE(ReadBinaryFrom(bytes, read));
    EXPECT_EQ(read.m_Count, 7u);  // the reading went on right after the shapes
    EXPECT_EQ(read.m_Path.GetVerbCount(), 0u);
    EXPECT_EQ(read.m_Outline.GetVerbCount(), 0u);
}

TEST(Shape2DProperty, ValueArraysAreBuiltShapesAndAreFreedWhole)
{
    const CShape2DProperty& property = PropertyNamed("Outline");
    const int64_t before = PooledItemsInUse();
    auto* shapes = static_cast<CShape2D*>(property.AllocateValueArray(3, 0, 2));
    ASSERT_NE(shapes, nullptr);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shapes[i].GetFillRule(), 1u);
        EXPECT_EQ(shapes[i].GetPointCapacity(), 10u);
        EXPECT_EQ(shapes[i].GetPointCount(), 0u);
    }
    EXPECT_GT(PooledItemsInUse(), before);
    // Past its first capacity the last shape owns a grown array; freeing the
    // array destroys every shape, so all their arrays go back.
    for (int i = 0; i < 40; ++i)
        shapes[2].LineTo(float(i), 0);
    property.FreeValueArray(shapes);
    EXPECT_EQ(PooledItemsInUse(), before);

    property.FreeValueArray(nullptr);
    property.FreeValueArray(property.AllocateValueArray(0, 0, 0));
}
