/*
 * Holds the registry of developer options and the check box kind of option, with three such
 * options defined here. The base constructor enters each option in the registry and the destructor
 * takes it out, so loading from the configuration file is one walk over the registry. Controls are
 * reached only through three installed function pointers, which keeps this code free of any
 * toolkit. A click on an option's own box sets the value and stores it at once.
 */
#include "foundation/system/TinkerOptions.h"

#include <algorithm>
#include <vector>

#include "foundation/system/IniSettings.h"

namespace {

// Built on first use so that options in any file can register while the
// program's globals are being constructed.
std::vector<CTinkerOption*>& Registry()
{
    // Construction finishes inside the first option's constructor, so this vector is destroyed
    // after that global option, whose destructor still needs it.
    static std::vector<CTinkerOption*> options;
    return options;
}

CTinkerCheckBox g_enableLoadingMessages(
    "Enable Loading Messages", "Enable Loading Messages", "Debug", false, "");
CTinkerCheckBox g_drawSafeZoneRect("Draw safe zone rect", "", "Toolkit", false, "ds");
CTinkerCheckBox g_skipBlitXDrawPrimitive("Skip BlitX DrawPrimitive", "", "Performance", false, "");

TinkerCheckBoxMaker g_checkBoxMaker = nullptr;
TinkerCheckBoxQuery g_isCheckBoxChecked = nullptr;
TinkerCheckBoxRelease g_releaseCheckBox = nullptr;

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

CTinkerOption::CTinkerOption()
    : m_Group("Default")
{
    Registry().push_back(this);
}

CTinkerOption::~CTinkerOption()
{
    // Options made for a while (tests, tools) must not stay listed.
    std::vector<CTinkerOption*>& options = Registry();
    // The remaining options keep their order, but those behind the removed one move down an index.
    options.erase(std::remove(options.begin(), options.end(), this), options.end());
}

CTinkerCheckBox::CTinkerCheckBox(const char* label, const char* configurationKey, const char* group,
    bool defaultValue, const char* shortId)
    : m_pLabel(OrEmpty(label))
    , m_pShortId(OrEmpty(shortId))
    , m_pConfigurationKey(configurationKey)
    , m_Value(defaultValue)
{
    m_Group = OrEmpty(group);
}

CTinkerCheckBox::~CTinkerCheckBox()
{
    if (m_pCheckBox && g_releaseCheckBox)
        g_releaseCheckBox(m_pCheckBox);
}

bool CTinkerCheckBox::Toggle()
{
    // Changes the value in memory only; storing it takes a separate SaveToIni.
    m_Value = !m_Value;
    return m_Value;
}

void CTinkerCheckBox::LoadFromIni()
{
    if (!HasConfigurationKey())
        return;
    const CIniSection& ini = GetOptionsIniSection();
    // The current value serves as the default, so a setting absent from the file leaves the option
    // as it was.
    SetValue(ReadIniInt(ini.m_Path, ini.m_Section, m_pConfigurationKey, m_Value ? 1 : 0) != 0);
}

void CTinkerCheckBox::SaveToIni() const
{
    if (!HasConfigurationKey())
        return;
    const CIniSection& ini = GetOptionsIniSection();
    WriteIniInt(ini.m_Path, ini.m_Section, m_pConfigurationKey, m_Value ? 1 : 0);
}

void CTinkerCheckBox::CreateControl(CJWindow* parent)
{
    if (!g_checkBoxMaker || !parent)
        return;
    // A box made before keeps its window but no longer speaks for the option.
    if (m_pCheckBox && g_releaseCheckBox)
        g_releaseCheckBox(m_pCheckBox);
    m_pCheckBox = g_checkBoxMaker(parent, *this);
}

bool CTinkerCheckBox::OnControlNotify(CJWindow* control, uint32_t code)
{
    // Rejects other controls' notifications and other codes, so a caller can offer the same
    // notification to one option after another until one returns true.
    if (code != 0 || !control || control != m_pCheckBox || !g_isCheckBoxChecked)
        return false;
    // The value must be set before SaveToIni, which writes m_Value and not the box's state.
    SetValue(g_isCheckBoxChecked(control));
    SaveToIni();
    return true;
}

void SetTinkerCheckBoxHooks(TinkerCheckBoxMaker maker, TinkerCheckBoxQuery isChecked, TinkerCheckBoxRelease release)
{
    g_checkBoxMaker = maker;
    g_isCheckBoxChecked = isChecked;
    g_releaseCheckBox = release;
}

uint32_t GetTinkerOptionCount()
{
    return static_cast<uint32_t>(Registry().size());
}

CTinkerOption* GetTinkerOption(uint32_t index)
{
    std::vector<CTinkerOption*>& options = Registry();
    return index < options.size() ? options[index] : nullptr;
}

void LoadAllTinkerOptionsFromIni()
{
    // Reaches only the options registered by now; one built later keeps its default until its own
    // LoadFromIni runs.
    for (CTinkerOption* option : Registry())
        option->LoadFromIni();
}

CTinkerCheckBox& GetEnableLoadingMessagesOption()
{
    return g_enableLoadingMessages;
}

CTinkerCheckBox& GetDrawSafeZoneRectOption()
{
    return g_drawSafeZoneRect;
}

CTinkerCheckBox& GetSkipBlitXDrawPrimitiveOption()
{
    return g_skipBlitXDrawPrimitive;
}
