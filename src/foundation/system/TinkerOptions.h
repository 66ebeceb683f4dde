// Developer switches ("tinker options") that engine code reads directly.
// Each option is a global object that registers itself in one process-wide
// list as it is built, and can present itself as a control in a window. An
// option with a configuration key keeps its value in the options section of
// the configuration file (GetOptionsIniSection); one without is never stored.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

class CJWindow;
class CTinkerCheckBox;

class CTinkerOption {
public:
    CTinkerOption();
    virtual ~CTinkerOption();
    CTinkerOption(const CTinkerOption&) = delete;
    CTinkerOption& operator=(const CTinkerOption&) = delete;

    // Adds the option's control to parent.
    virtual void CreateControl(CJWindow* parent) = 0;
    virtual void LoadFromIni() = 0;
    // A notification of control with code; true when it was the option's
    // own control and the option took it.
    virtual bool OnControlNotify(CJWindow* control, uint32_t code) = 0;
    virtual void GetLabel(CJString& out) const = 0;
    virtual void GetShortId(CJString& out) const { out.Empty(); }
    virtual void GetValueText(CJString& out) const { out.Empty(); }
    // A step of the value one way and the other; the base has no value to
    // step and answers false.
    virtual bool AdjustUp() { return false; }
    virtual bool AdjustDown() { return false; }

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
    // A box still showing the option forgets it.
    ~CTinkerCheckBox() override;

    bool GetValue() const { return m_Value; }
    void SetValue(bool value) { m_Value = value; }
    // Flips the value and answers the new one.
    bool Toggle();

    // Reads the stored number (the current value as default); any number
    // other than 0 is on.
    void LoadFromIni() override;
    // Stores 1 or 0.
    void SaveToIni() const;

    // A check box titled with the label, below the parent's last child,
    // checked as the value is; it is remembered, not owned.
    void CreateControl(CJWindow* parent) override;
    // Code 0 from the option's own box: the value follows the box and is
    // stored.
    bool OnControlNotify(CJWindow* control, uint32_t code) override;
    // Both flip the value and answer the new one.
    bool AdjustUp() override { return Toggle(); }
    bool AdjustDown() override { return Toggle(); }
    CJWindow* GetControl() const { return m_pCheckBox; }
    // Called by the option's box as it goes.
    void ForgetControl(const CJWindow* box)
    {
        if (m_pCheckBox == box)
            m_pCheckBox = nullptr;
    }

    void GetLabel(CJString& out) const override { out = m_pLabel; }
    const char* GetLabelText() const { return m_pLabel; }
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
    CJWindow* m_pCheckBox = nullptr;
};

// The check box is a toolkit control, which this layer cannot make: the
// editors install the maker (the option's box, titled with its label, added
// to parent below its last child, checked as the value is), the query of a
// box's state, and the release that tells a box its option is gone. A box
// tells its option when it goes (ForgetControl). Without the hooks
// CreateControl makes nothing and no notification is taken.
using TinkerCheckBoxMaker = CJWindow* (*)(CJWindow* parent, CTinkerCheckBox& option);
using TinkerCheckBoxQuery = bool (*)(const CJWindow* box);
using TinkerCheckBoxRelease = void (*)(CJWindow* box);
void SetTinkerCheckBoxHooks(TinkerCheckBoxMaker maker, TinkerCheckBoxQuery isChecked, TinkerCheckBoxRelease release);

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
