/*
 * Builds and tears down a small web of objects that refer to each other by index, and describes
 * those index fields to the reflection system. Each list property is bound to a list's address, so
 * the accessors hand out function-local statics, which exist from the first call on, whichever
 * code asks first. Fill() begins with Empty(), so it can run again without doubling the items.
 * References are positions, so the order of the AddEntry calls must agree with the header's
 * constants.
 */
#include "editors/browsers/DependencyTestClasses.h"

#include "objects/properties/ListProperty.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/PropertyArrayProperty.h"

namespace dependency_test {

CDependencyLibrary<CDependencyTarget>& Targets()
{
    static CDependencyLibrary<CDependencyTarget> library;
    return library;
}

CDependencyLibrary<CDependencyHelper>& Helpers()
{
    static CDependencyLibrary<CDependencyHelper> library;
    return library;
}

CDependencyLibrary<CDependencyUser>& Users()
{
    static CDependencyLibrary<CDependencyUser> library;
    return library;
}

CDependencyLibrary<CDependencyTarget>& Empties()
{
    static CDependencyLibrary<CDependencyTarget> library;
    return library;
}

CDynamicList& LooseNames()
{
    static CDynamicList names;
    // The count check keeps later calls from adding the two names again.
    if (names.GetCount() == 0) {
        names.AddItem("Loose Zero");
        names.AddItem("Loose One");
    }
    return names;
}

void Empty()
{
    for (CVirtualArray* list : std::initializer_list<CVirtualArray*> { &Targets(), &Helpers(), &Users(), &Empties() }) {
        CFileListList::GetGlobal().Remove(list);
        list->RemoveAll();
    }
}

void Fill()
{
    Empty();
    // Positions follow this order: "!None" 0, "Gems/Crystal" 1 (kCrystal), "Rock" 2 (kRock).
    for (const char* name : { "!None", "Gems/Crystal", "Rock" }) {
        auto* target = new CDependencyTarget();
        target->ResetToDefaults();
        Targets().AddEntry(target, name);
    }
    auto* pick = new CDependencyHelper();
    pick->ResetToDefaults();
    pick->m_Target = kCrystal;
    Helpers().AddEntry(pick, "Tools/Pick");

    auto* both = new CDependencyUser();
    // The defaults go in first, or they would overwrite the values set below.
    both->ResetToDefaults();
    both->m_Primary = kCrystal;
    both->m_Secondary = kCrystal;
    both->m_Helper = kPick;
    both->m_Loose = 1;
    // Targets holds positions 0 to 2, so 7 refers to no item.
    both->m_Stale = 7;
    both->m_Empty = 0;
    // The array must be given its size before element 0 can be written. The cast relies on
    // "Choices" being registered as a CPropertyArrayProperty.
    auto* choices = static_cast<CPropertyArrayProperty*>(CDependencyUser::SGetClassInfo()->FindProperty("Choices"));
    choices->SetCount(both, 1);
    *static_cast<uint32_t*>(choices->GetElement(both, 0)) = kRock;
    Users().AddEntry(both, "Crews/Both");
    auto* idle = new CDependencyUser();
    idle->ResetToDefaults();
    Users().AddEntry(idle, "Crews/Idle");

    Targets().SetDisplayName("Dependency Targets", nullptr);
    Helpers().SetDisplayName("Dependency Helpers", nullptr);
    Users().SetDisplayName("Dependency Users", nullptr);
    Empties().SetDisplayName("Dependency Empties", nullptr);
}

} // namespace dependency_test

using namespace dependency_test;

DEFINE_CLASS_INFO(CDependencyTarget, CObject, 1.0)
BEGIN_CLASS_PROPERTIES(CDependencyTarget)
classInfo.AddProperty(new CIntProperty("Value", PROPERTY_FIELD(m_Value), 1, 0, nullptr, 0, 0));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CDependencyHelper, CObject, 1.0)
BEGIN_CLASS_PROPERTIES(CDependencyHelper)
classInfo.AddProperty(new CListProperty("Target", PROPERTY_FIELD(m_Target), &Targets(), 1, nullptr));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CDependencyUser, CObject, 1.0)
BEGIN_CLASS_PROPERTIES(CDependencyUser)
classInfo.AddProperty(new CListProperty("Primary", PROPERTY_FIELD(m_Primary), &Targets(), 1, nullptr));
classInfo.AddProperty(new CListProperty("Secondary", PROPERTY_FIELD(m_Secondary), &Targets(), 1, nullptr));
classInfo.AddProperty(new CListProperty("Helper", PROPERTY_FIELD(m_Helper), &Helpers(), 1, nullptr));
classInfo.AddProperty(new CListProperty("Loose", PROPERTY_FIELD(m_Loose), &LooseNames(), 1, nullptr));
classInfo.AddProperty(new CListProperty("Stale", PROPERTY_FIELD(m_Stale), &Targets(), 1, nullptr));
classInfo.AddProperty(new CListProperty("Empty", PROPERTY_FIELD(m_Empty), &Empties(), 1, nullptr));
// The inner property describes a single element, not a member of the class, hence 0 and the
// element's size where the others pass PROPERTY_FIELD.
classInfo.AddProperty(new CPropertyArrayProperty("Choices", PROPERTY_ARRAY_FIELD(m_Choices), true,
    new CListProperty("Choice", 0, sizeof(uint32_t), &Targets(), 1, nullptr), 1));
END_CLASS_PROPERTIES()
