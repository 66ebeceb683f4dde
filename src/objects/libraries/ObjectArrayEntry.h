// One item of a library: its name (the path below the library's folder,
// without the file type), its object once loaded, the state of its load and
// its usage record.
#pragma once

#include <cstdint>

#include "foundation/lists/ItemUsageStats.h"
#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"
#include "objects/reflection/Object.h"

class CObjectArrayEntry : public CPooledClassBase {
public:
    explicit CObjectArrayEntry(const char* name, CObject* object = nullptr)
        : m_Name(name)
        , m_pObject(object)
    {
    }
    // The entry owns its object.
    ~CObjectArrayEntry() { delete m_pObject; }
    CObjectArrayEntry(const CObjectArrayEntry&) = delete;
    CObjectArrayEntry& operator=(const CObjectArrayEntry&) = delete;

    CJString m_Name;
    CObject* m_pObject = nullptr;
    uint8_t m_bLoading = 0;
    uint8_t m_bFailed = 0;
    // Of a failed load: the file that did not read, as the player finds it
    // from the program folder, and why.
    CJString m_ErrorFile;
    CJString m_ErrorText;
    CItemUsageStats m_Usage {};
};
