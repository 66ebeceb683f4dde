/*
 * Gives the shape wrapper its class record, with the shape as its one property. The startup
 * registration is handed SGetClassInfo, which builds the record on its first call and returns the
 * same one afterwards.
 */
#include "editors/shape/Shape2DContainer.h"

#include "graphics/shapes/Shape2DProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"

namespace {

// The default of "Shape": built once, destroyed at exit.
const Marolvent::CShape2D& EmptyShape()
{
    // Being local to the function, it is built on first use, so it is ready even when another
    // static initialiser asks for the class's properties.
    static const Marolvent::CShape2D s_Empty(1, 10);
    return s_Empty;
}

RegisterClassAtStartup g_registerShape2DContainer(&CShape2DContainer::SGetClassInfo);

} // namespace

// Written out rather than with DEFINE_CLASS_INFO: the record has no parent.
CClassInfo* CShape2DContainer::SGetClassInfo()
{
    static CClassInfo* s_pClassInfo = nullptr;
    // The constructor is given the pointer's address to fill in, so the result of new is not kept
    // here.
    if (!s_pClassInfo)
        new CNormalClassInfo(&s_pClassInfo, "CShape2DContainer", 1.0, nullptr,
            static_cast<uint32_t>(sizeof(CShape2DContainer)), false,
            &CreateReflectedObject<CShape2DContainer>, &CreateReflectedObjectArray<CShape2DContainer>,
            &CShape2DContainer::RegisterProperties);
    return s_pClassInfo;
}

CClassInfo* CShape2DContainer::GetClassInfo() const
{
    return SGetClassInfo();
}

BEGIN_CLASS_PROPERTIES(CShape2DContainer)
classInfo.AddProperty(new CShape2DProperty("Shape", PROPERTY_FIELD(m_Shape), 1, &EmptyShape()));
END_CLASS_PROPERTIES()

CShape2DContainer::CShape2DContainer() = default;

CShape2DContainer::~CShape2DContainer() = default;
