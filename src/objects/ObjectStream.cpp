/*
 * Fills a stream's error record, taking the file name from CurrentSourceFileName when the caller
 * gives none.
 */
#include "objects/ObjectStream.h"

#include "foundation/VirtualArray.h"

void CObjectStream::SetError(const CJString& fileName, const CJString& message)
{
    m_bError = true;
    m_ErrorFileName = fileName;
    m_ErrorMessage = message;
}

void CObjectStream::SetErrorInCurrentFile(const CJString& message)
{
    SetError(CurrentSourceFileName(), message);
}
