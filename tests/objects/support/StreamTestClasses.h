// Reflected classes of the object-file and object-stream tests.
//
//   CStreamTestRecord       declared 2.0: "Title" (default "untitled"),
//                           "Body" (default ""), "Hidden" (text-save off)
//   CStreamTestRecordGrown  the same declaration with one more property,
//                           "Extra": what CStreamTestRecord becomes when it
//                           gains a field
//   CStreamTestPlain        "Title" only, saved without indentation
//   CStreamTestChain        "Name", "Next" (pointer to another chain link)
#pragma once

#include "foundation/text/String.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/ReflectionMacros.h"

class CStreamTestRecord : public CObject {
    DECLARE_CLASS_INFO(CStreamTestRecord)
public:
    CJString m_Title;
    CJString m_Body;
    CJString m_Hidden;
};

class CStreamTestRecordGrown : public CObject {
    DECLARE_CLASS_INFO(CStreamTestRecordGrown)
public:
    CJString m_Title;
    CJString m_Body;
    CJString m_Hidden;
    CJString m_Extra;
};

class CStreamTestPlain : public CObject {
    DECLARE_CLASS_INFO(CStreamTestPlain)
public:
    bool UsesIndentation() const override { return false; }
    CJString m_Title;
};

class CStreamTestChain : public CObject {
    DECLARE_CLASS_INFO(CStreamTestChain)
public:
    CJString m_Name;
    COwnedObjectPointer<CStreamTestChain> m_pNext;
};
