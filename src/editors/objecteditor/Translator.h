// CTranslator: a conversion of an object into an object of another class
// that an object-pointer row offers in its ".Convert to..." menu. The
// translators form one process-wide list, newest first; nothing in the
// program registers one (a tool or a test may).
#pragma once

class CClassInfo;
class CObject;

class CTranslator {
public:
    CTranslator() = default;
    // Leaves the list.
    virtual ~CTranslator();
    CTranslator(const CTranslator&) = delete;
    CTranslator& operator=(const CTranslator&) = delete;

    // The menu text of the conversion offered for object, with the class of
    // its result in resultClass; null when none is offered.
    virtual const char* GetConversionName(const CObject& object, CClassInfo*& resultClass) = 0;
    // A new object converted from object; null when the conversion failed.
    // object stays the caller's.
    virtual CObject* Convert(const CObject& object) = 0;

    CTranslator* GetNext() const { return m_pNext; }

private:
    friend void RegisterTranslator(CTranslator* translator);
    friend void UnregisterTranslator(CTranslator* translator);

    CTranslator* m_pNext = nullptr;
    bool m_bRegistered = false;
};

// The first registered translator, or null.
CTranslator* GetTranslatorListHead();
// Puts the translator at the head of the list (once); it is not owned.
void RegisterTranslator(CTranslator* translator);
void UnregisterTranslator(CTranslator* translator);
