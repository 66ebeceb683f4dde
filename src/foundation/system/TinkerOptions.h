// Developer switches ("tinker options") that engine code reads directly.
// Each option is a global object that registers itself in one process-wide
// list as it is built; the editors later show the list as check boxes. An
// option with a configuration key keeps its value in the options section of
// the configuration file (GetOptionsIniSection); one without is never stored.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

class CTinkerOption {
public:
    CTinkerOption();
    virtual ~CTinkerOption();
    CTinkerOption(const CTinkerOption&) = delete;
    CTinkerOption& operator=(const CTinkerOption&) = delete;

    virtual void LoadFromIni() = 0;
    virtual void GetLabel(CJString& out) const = 0;
    virtual void GetShortId(CJString& out) const { out.Empty(); }
    virtual void GetValueText(CJString& out) const { out.Empty(); }

    const CJString& GetGroup() const { return m_Group; }

protected:
    CJString m_Group;
};

class CTinkerCheckBox : public CTinkerOption {
public:
    // label, configurationKey and shortId are not copied: they are literals
    // that outlive the option. A null or empty key keeps the value in memory.
    CTinkerCheckBox(const char* label, const char* configurationKey, const char* group, bool defaultValue,
        const char* shortId);

    bool GetValue() const { return m_Value; }
    void SetValue(bool value) { m_Value = value; }
    // Flips the value and answers the new one.
    bool Toggle();

    // Reads the stored number (the current value as default); any number
    // other than 0 is on.
    void LoadFromIni() override;
    // Stores 1 or 0.
    void SaveToIni() const;

    void GetLabel(CJString& out) const override { out = m_pLabel; }
    void GetShortId(CJString& out) const override { out = m_pShortId; }
    // "Yes" or "No".
    void GetValueText(CJString& out) const override { out = m_Value ? "Yes" : "No"; }
    const char* GetConfigurationKey() const { return m_pConfigurationKey; }

private:
    bool HasConfigurationKey() const { return m_pConfigurationKey && m_pConfigurationKey[0] != 0; }

    const char* m_pLabel;
    const char* m_pShortId;
    const char* m_pConfigurationKey;
    bool m_Value;
};

// The registered options in the order they were built.
uint32_t GetTinkerOptionCount();
CTinkerOption* GetTinkerOption(uint32_t index);
// Reads every option's value from the configuration file; the framework calls
// it once the file's name is known.
void LoadAllTinkerOptionsFromIni();

// The options the engine defines. Start-up log lines are drawn only while
// "Enable Loading Messages" is on.
CTinkerCheckBox& GetEnableLoadingMessagesOption();
CTinkerCheckBox& GetDrawSafeZoneRectOption();
CTinkerCheckBox& GetSkipBlitXDrawPrimitiveOption();
