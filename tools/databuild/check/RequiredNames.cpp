#include <string>

#include "CheckReport.h"
#include "CheckSteps.h"
#include "DataRequirements.h"
#include "foundation/lists/VirtualArray.h"

void CheckRequiredNames(CCheckReport& report)
{
    for (const SDataRequirement& requirement : GetDataRequirements()) {
        CVirtualArray& library = GetCheckedLibrary(requirement.m_Library);
        // Find is the lookup every asker makes (FindOrFail is Find plus the
        // fatal report), file-name fallback included.
        if (library.Find(requirement.m_pName, -1) >= 0)
            continue;
        report.List(std::string("missing: ") + Quoted(requirement.m_pName) + " in "
            + GetCheckedLibraryName(requirement.m_Library) + ", "
            + (requirement.m_bRequired ? "required by " : "optional for ") + requirement.m_pAsker);
    }
}
