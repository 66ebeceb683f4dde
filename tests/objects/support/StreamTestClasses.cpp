/*
 * Builds property tables for stream tests. CStreamTestRecord and CStreamTestRecordGrown declare
 * the same version, 2.0, and the same first three properties, so they differ only by the property
 * added at the end of the second. The other two classes cover a single text property and a link to
 * an object of the same class.
 */
#include "StreamTestClasses.h"

#include "objects/properties/PObjectProperty.h"
#include "objects/properties/StringProperty.h"

DEFINE_CLASS_INFO(CStreamTestRecord, CObject, 2.0)

BEGIN_CLASS_PROPERTIES(CStreamTestRecord)
    classInfo.AddProperty(new CJStringProperty("Title", PROPERTY_FIELD(m_Title), 1, "untitled"));
    classInfo.AddProperty(new CJStringProperty("Body", PROPERTY_FIELD(m_Body), 1, "", nullptr, 3));
    classInfo.AddProperty(new CJStringProperty("Hidden", PROPERTY_FIELD(m_Hidden), 1, "secret"));
    // Acts on the property added last, so it must directly follow the "Hidden" row; another row in
    // between would lose its text saving instead.
    classInfo.GetLastProperty()->SetTextSave(false);
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CStreamTestRecordGrown, CObject, 2.0)

BEGIN_CLASS_PROPERTIES(CStreamTestRecordGrown)
    classInfo.AddProperty(new CJStringProperty("Title", PROPERTY_FIELD(m_Title), 1, "untitled"));
    classInfo.AddProperty(new CJStringProperty("Body", PROPERTY_FIELD(m_Body), 1, "", nullptr, 3));
    classInfo.AddProperty(new CJStringProperty("Hidden", PROPERTY_FIELD(m_Hidden), 1, "secret"));
    classInfo.GetLastProperty()->SetTextSave(false);
    // Appended last, so the properties shared with CStreamTestRecord keep their order.
    classInfo.AddProperty(new CJStringProperty("Extra", PROPERTY_FIELD(m_Extra), 1, ""));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CStreamTestPlain, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CStreamTestPlain)
    classInfo.AddProperty(new CJStringProperty("Title", PROPERTY_FIELD(m_Title), 1, "plain"));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CStreamTestChain, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CStreamTestChain)
    classInfo.AddProperty(new CJStringProperty("Name", PROPERTY_FIELD(m_Name), 1, ""));
    // The required class is the chain class itself, so links can follow one another.
    classInfo.AddProperty(
        new CPObjectProperty("Next", PROPERTY_FIELD(m_pNext), 0, CStreamTestChain::SGetClassInfo(), 1));
END_CLASS_PROPERTIES()
