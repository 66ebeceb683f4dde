#include "game/core/LoadingFeedbackDisplayOptions.h"

#include "graphics/frames/sequences/SequenceList.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ListProperty.h"

namespace {

// A choice from the sequence library that asks for the library when it is
// used, not when the class registers at start-up: made that early, the
// library would outlive what its pictures refer to at exit.
class CSequenceChoiceProperty : public CListPropertyABC {
public:
    using CListPropertyABC::CListPropertyABC;

    CProperty* Clone() const override { return new CSequenceChoiceProperty(*this); }
    CVirtualArray* GetList(const void*) const override { return &GetSequenceList(); }
};

} // namespace

DEFINE_CLASS_INFO(CLoadingFeedbackDisplayOptions, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CLoadingFeedbackDisplayOptions)
    classInfo.AddProperty(new CSequenceChoiceProperty("Sequence To Use", PROPERTY_FIELD(m_Sequence), 1, nullptr));
    classInfo.AddProperty(new CIntProperty("X Positon", PROPERTY_FIELD(m_X), 1, 400, nullptr, 0, 0));
    classInfo.AddProperty(new CIntProperty("Y Positon", PROPERTY_FIELD(m_Y), 1, 300, nullptr, 0, 0));
    classInfo.AddProperty(new CColorProperty("Fill Color", PROPERTY_FIELD(m_FillColor), 1, 15, 15, 150, 255));
    classInfo.AddProperty(
        new CColorProperty("Outline Color", PROPERTY_FIELD(m_OutlineColor), 1, 25, 50, 200, 255));
END_CLASS_PROPERTIES()
