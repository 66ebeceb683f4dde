// CPObjectPropertyEditor<P>: the row of an object-pointer property (a field
// owning an object of a required class or of one derived from it).
//
// Empty, or shown inline: a class chooser listing the classes the field may
// hold ("Category/Friendly Name", with "(none)" first when it may be
// empty), and "more"/"less" when the property names a narrower class whose
// descendants are offered first. Choosing a class makes a new object of it
// that takes over the old object's shared values.
//
// Set and not inline: a button titled with the object's description that
// opens the object in its own editor, "Delete", the object's comment above
// the button, and ".Convert to..." when a registered translator offers a
// conversion. Inline objects have their own rows right below this one.
//
// The row also copies, cuts, pastes and deletes the whole object through
// the object clipboard; a paste is outside input and must be of a class
// the field may hold. Every replaced or deleted object is freed through the
// object model (DeleteOwnedObject), which first makes the editors forget
// it; the row frees nothing itself.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editors/objecteditor/PropertyEditor.h"
#include "objects/properties/PObjectProperty.h"

class CClassInfo;
class CDirectoryTree;
class CDynamicList;
class CJButton;
class CJComboBox;
class CJPopUpMenu;
class CJStatic;
class CObject;
class CTranslator;

template <class P> class CPObjectPropertyEditor : public CPropertyEditor {
public:
    // The open button is at least as wide as this text, the comment as the
    // second.
    static constexpr const char* kOpenButtonSample = "Max Button Width Example Text. Testing, testing, 123";
    static constexpr const char* kCommentSample = "Max Button Width Example Text";
    // The chooser's width in fifths of a line height.
    static constexpr uint32_t kChooserWidth = 75;

    CPObjectPropertyEditor(P* property, CProperty* categoryProperty, CObjectEditor* objectEditor,
        void* editedObject, bool mayBeEmpty, bool changeable, bool deleteResets);
    ~CPObjectPropertyEditor() override;

    void CreateControls(bool enabled) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    // Builds the row anew, activating it when enabled is true; the row
    // keeps the state it was made with.
    void SetEnabled(bool enabled) override;
    // Builds the row anew and activates it.
    void UpdateFromValue() override;
    bool ClipboardCut(bool queryOnly) override;
    bool ClipboardCopy(bool queryOnly) override;
    bool ClipboardPaste(bool queryOnly) override;
    bool ClipboardDelete(bool queryOnly) override;
    // The classes offered, in registry order, and the selected one.
    virtual void RebuildClassLists();

    // --- what the row shows ------------------------------------------------------------
    CObject* GetPointedObject() const;
    CDynamicList* GetClassNames() const { return m_pClassNames.get(); }
    CDynamicList* GetDisplayList() const { return m_pDisplayList.get(); }
    int32_t GetSelectedIndex() const { return m_SelectedIndex; }
    bool IsShowingAllClasses() const { return m_bShowingAllClasses; }
    CJComboBox* GetChooser() const { return m_pChooser; }
    CJButton* GetOpenButton() const { return m_pOpenButton; }
    CJButton* GetDeleteButton() const { return m_pDeleteButton; }
    CJButton* GetMoreButton() const { return m_pMoreButton; }
    CJStatic* GetCommentText() const { return m_pCommentText; }
    CJPopUpMenu* GetConversionMenu() const { return m_pConversionMenu; }
    // The class name with "ABC" and then "Base" cut from its end: the part
    // friendly names and descriptions leave out.
    static CJString MakeHint(const CClassInfo& requiredClass);

private:
    bool IsInline() const;
    void DeleteRowControls();
    void BuildRow(bool activate);
    void BuildObjectControls(CObject* pointed, bool activate);
    void BuildChooserControls(bool activate);
    // The object's comment, empty when it has none.
    static CJString GetComment(const CObject& object);

    void ChooseClass(uint32_t index);
    void Convert(uint32_t index);
    void DeletePointedObject();
    // Replaces the pointed object (null clears it) through the setter or
    // the field, freeing the old one, and sends the change notice.
    void StorePointer(CObject* object);
    // The row anew, or the whole editor when the row was or is inline; the
    // last thing an operation does.
    void FinishChange(bool wasInline);

    P* m_pTypedProperty;
    std::unique_ptr<CDynamicList> m_pClassNames;
    std::unique_ptr<CDynamicList> m_pDisplayList;
    std::unique_ptr<CDirectoryTree> m_pClassTree;
    std::unique_ptr<CDynamicList> m_pConversions;
    bool m_bEnabled = false;
    CClassInfo* m_pNarrowerClass;
    CClassInfo* m_pRequiredClass;
    CJComboBox* m_pChooser = nullptr;
    CJButton* m_pOpenButton = nullptr;
    CJButton* m_pDeleteButton = nullptr;
    CJStatic* m_pCommentText = nullptr;
    CJPopUpMenu* m_pConversionMenu = nullptr;
    CJButton* m_pMoreButton = nullptr;
    bool m_bShowingAllClasses = false;
    int32_t m_SelectedIndex = -1;
    bool m_bMayBeEmpty;
    bool m_bDeleteResets;
    bool m_bChangeable;
    // Parallel to the conversions; null for the header item.
    std::vector<CTranslator*> m_Translators;
};

// The property's rows: its own row, then, inline, the pointed object's.
void CreateObjectPointerPropertyEditors(CPObjectProperty& property, CObjectEditor* editor, void* editedObject,
    CProperty* categoryProperty, const char* label);

extern template class CPObjectPropertyEditor<CPObjectProperty>;
