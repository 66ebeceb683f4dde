// The object-pointer row: its controls, the class chooser and the operations
// that replace or delete the pointed object. The clipboard and the class
// lists are in PObjectPropertyEditorLists.cpp.
#include "editors/objecteditor/PObjectPropertyEditor.h"

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/Translator.h"
#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/DynamicList.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "objects/reflection/DynamicProperties.h"
#include "objects/reflection/Object.h"
#include "objects/reflection/OwnedObjectPointer.h"
#include "objects/reflection/PropertyPaneHooks.h"
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/controls/list/ComboBox.h"
#include "ui/controls/list/PopUpMenu.h"
#include "ui/windows/ToolkitFont.h"

namespace {

constexpr const char* kDeleteTitle = "Delete";
constexpr const char* kMoreTitle = "more";
constexpr const char* kLessTitle = "less";
constexpr const char* kConvertHeader = ".Convert to...";
constexpr const char* kCommentPropertyName = "Comment";
constexpr const char* kTypeSuffix = " Type";
// The conversion menu's width in fifths of a line height.
constexpr uint32_t kConversionMenuWidth = 12;

// Only ever widens: with a sample 60 pixels wide, a window of 40 becomes 60 and one of 80 stays
// 80.
void AtLeastAsWideAs(CJWindow* window, const char* sample)
{
    const int32_t width = GetFontStringWidth(window->GetFont(), CJString(sample));
    if (window->GetWidth() < width)
        window->SetWidth(width);
}

} // namespace

// No control or class list is made yet. Until CreateControls runs m_pClassNames is null, which
// BuildRow and OnCommand take as the sign that there is no row to work on.
template <class P>
CPObjectPropertyEditor<P>::CPObjectPropertyEditor(P* property, CProperty* categoryProperty,
    CObjectEditor* objectEditor, void* editedObject, bool mayBeEmpty, bool changeable, bool deleteResets)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pTypedProperty(property)
    , m_pNarrowerClass(property->GetNarrowerClass())
    , m_pRequiredClass(property->GetRequiredClass())
    , m_bMayBeEmpty(mayBeEmpty)
    , m_bDeleteResets(deleteResets)
    , m_bChangeable(changeable)
{
    // Room above the row for the comment shown over the open button.
    if (CObject* pointed = GetPointedObject(); pointed && GetComment(*pointed).IsNotEmpty())
        objectEditor->AddPendingGap(GetFontPointSizeInPixels(objectEditor->GetFont()));
}

template <class P> CPObjectPropertyEditor<P>::~CPObjectPropertyEditor() = default;

// Read from the field each time and not cached, so a caller that needs the old object must fetch
// it before storing a new one.
template <class P> CObject* CPObjectPropertyEditor<P>::GetPointedObject() const
{
    return m_pTypedProperty->GetPointer(GetEditedObject());
}

// Decides two things: whether the row shows a chooser instead of an open button, and whether a
// change needs the whole editor rebuilt.
template <class P> bool CPObjectPropertyEditor<P>::IsInline() const
{
    return m_pTypedProperty->TestPointedObject(GetEditedObject());
}

// The cast gives null both when no such property is registered and when it is not a string, so
// either case yields an empty comment.
template <class P> CJString CPObjectPropertyEditor<P>::GetComment(const CObject& object)
{
    const CProperty* comment = object.GetDynamicPropertyRegistry().FindByName(kCommentPropertyName);
    const auto* text = dynamic_cast<const CJStringProperty*>(comment);
    return text ? text->GetDynamicString(object) : CJString();
}

// The order of the two cuts matters: "WeaponBaseABC" becomes "WeaponBase" and then "Weapon".
template <class P> CJString CPObjectPropertyEditor<P>::MakeHint(const CClassInfo& requiredClass)
{
    CJString hint;
    requiredClass.GetShortName(hint);
    hint.StripSuffixNoCase("ABC");
    hint.StripSuffixNoCase("Base");
    return hint;
}

// --- the row -------------------------------------------------------------------------------------------

template <class P> void CPObjectPropertyEditor<P>::CreateControls(bool enabled)
{
    m_bEnabled = enabled;
    m_pDisplayList = std::make_unique<CDynamicList>();
    m_pClassNames = std::make_unique<CDynamicList>();
    // The lists must exist before this call, and the class tree before BuildRow, which hands it to
    // the chooser. Passing false there keeps a newly made row from taking the focus.
    RebuildClassLists();
    BuildRow(false);
}

template <class P> void CPObjectPropertyEditor<P>::UpdateFromValue()
{
    BuildRow(true);
}

template <class P> void CPObjectPropertyEditor<P>::SetEnabled(bool enabled)
{
    BuildRow(enabled);
}

// The members are cleared before anything is deleted, so code that runs during a deletion finds no
// pointer to a dying control. Deleting null does nothing, so a row that has only some of the
// controls needs no checks.
template <class P> void CPObjectPropertyEditor<P>::DeleteRowControls()
{
    CJWindow* controls[] = { m_pChooser, m_pOpenButton, m_pDeleteButton, m_pCommentText, m_pConversionMenu,
        m_pMoreButton };
    m_pChooser = nullptr;
    m_pOpenButton = nullptr;
    m_pDeleteButton = nullptr;
    m_pCommentText = nullptr;
    m_pConversionMenu = nullptr;
    m_pMoreButton = nullptr;
    // A control deleted inside its own notification is freed after the
    // dispatch returns.
    for (CJWindow* control : controls)
        delete control;
}

// Makes the row anew from the current value instead of adjusting it. The order of the pane's
// children is part of the result: the object editor finds the focused row by walking back from the
// focused control to the nearest label, so the controls must come after their own label.
template <class P> void CPObjectPropertyEditor<P>::BuildRow(bool activate)
{
    if (!m_pClassNames)
        return;
    DeleteRowControls();
    // The label goes to the back, so the new controls follow it.
    if (CJWindow* label = GetLabel())
        GetPaneWindow()->SendChildToBack(label);
    CObject* pointed = GetPointedObject();
    // An empty field gets the chooser, and so does an inline object, whose own properties have
    // rows of their own.
    if (pointed && !IsInline())
        BuildObjectControls(pointed, activate);
    else
        BuildChooserControls(activate);
}

template <class P> void CPObjectPropertyEditor<P>::BuildObjectControls(CObject* pointed, bool activate)
{
    CJWindow* pane = GetPaneWindow();
    CJString description;
    pointed->GetDescription(description, MakeHint(*m_pRequiredClass).GetCString());
    // Opening only shows the object: a read-only editor opens it too.
    m_pOpenButton = new CJButton(pane, description, nullptr);
    AtLeastAsWideAs(m_pOpenButton, kOpenButtonSample);
    pane->AddChild(m_pOpenButton, kPlaceRightOfPrevious);
    CJWindow* last = m_pOpenButton;

    // The inline type row is created with m_bMayBeEmpty false, so clearing is only offered where
    // the field may really be empty.
    if (m_bMayBeEmpty && m_bChangeable) {
        m_pDeleteButton = new CJButton(pane, kDeleteTitle, nullptr);
        m_pDeleteButton->SetEnabled(m_bEnabled);
        pane->AddChild(m_pDeleteButton, kPlaceRightOfPrevious);
        last = m_pDeleteButton;
    }

    // The comment stands on the open button, in the room the constructor
    // made above the row.
    const CJString comment = GetComment(*pointed);
    if (comment.IsNotEmpty()) {
        m_pCommentText = new CJStatic(pane, comment);
        AtLeastAsWideAs(m_pCommentText, kCommentSample);
        // The text's lower edge meets the button's upper edge: a button at 100 and a text 14 high
        // put the text at 86.
        const CRect& open = m_pOpenButton->GetRect();
        pane->AddChild(m_pCommentText, kPlaceAtOffset, nullptr, open.left, open.top - m_pCommentText->GetHeight(),
            kPlacePixelOffsets);
    }

    m_pConversions = std::make_unique<CDynamicList>();
    m_pConversions->AddItem(kConvertHeader);
    // The null entry stands for the header, which keeps the translators in step with the menu:
    // item 1 is the first real conversion in both lists.
    m_Translators.assign(1, nullptr);
    for (CTranslator* translator = GetTranslatorListHead(); translator; translator = translator->GetNext()) {
        CClassInfo* resultClass = nullptr;
        const char* name = translator->GetConversionName(*pointed, resultClass);
        // A translator is listed only if it names a conversion for this very object and the result
        // would fit the field.
        if (!name || !resultClass || !resultClass->IsDerivedFrom(m_pRequiredClass))
            continue;
        m_pConversions->AddItem(name);
        m_Translators.push_back(translator);
    }
    // A size of 1 means that only the header is there, so no menu is made.
    if (m_Translators.size() > 1) {
        // After the last control of the row, not after the comment; a row
        // that may not be edited converts nothing.
        m_pConversionMenu = new CJPopUpMenu(pane, m_pConversions.get(), kConversionMenuWidth, nullptr);
        m_pConversionMenu->SetEnabled(m_bEnabled);
        pane->AddChild(m_pConversionMenu, kPlaceRightOf, last);
    }
    if (activate)
        pane->ActivateChild(m_pOpenButton);
}

template <class P> void CPObjectPropertyEditor<P>::BuildChooserControls(bool activate)
{
    CJWindow* pane = GetPaneWindow();
    m_pChooser = new CJComboBox(pane, m_pClassTree.get(), kChooserWidth, nullptr);
    // A negative index means there is nothing to preselect. Other values are positions in the
    // class list, used directly as item ids.
    if (m_SelectedIndex >= 0)
        m_pChooser->SelectItemById(CJComboBox::Handle(m_SelectedIndex), true);
    m_pChooser->SetEnabled(m_bEnabled && m_bChangeable);
    pane->AddChild(m_pChooser, kPlaceRightOfPrevious);
    if (activate)
        pane->ActivateChild(m_pChooser);
    // The title tells what a press will do, so it reads "less" while all classes are shown. The
    // button stays enabled in a read-only row, as it changes the list and not the value.
    if (m_pNarrowerClass) {
        m_pMoreButton = new CJButton(pane, m_bShowingAllClasses ? kLessTitle : kMoreTitle, nullptr);
        pane->AddChild(m_pMoreButton, kPlaceRightOfCentred, m_pChooser);
    }
}

// --- commands ----------------------------------------------------------------------------------------------

template <class P> bool CPObjectPropertyEditor<P>::OnCommand(CJWindow* sender, uint32_t code)
{
    // A null sender has to be turned away first: controls the row does not have are null too, and
    // the comparisons below would match them.
    if (!sender || !m_pClassNames)
        return false;
    if (sender == m_pChooser) {
        // A changed selection is only a look; the choice is the activation.
        if (code == kCommandChanged)
            return true;
        const CJComboBox::Handle chosen = m_pChooser->GetSelectedId();
        if (code != kCommandActivated || chosen >= m_pClassNames->GetCount())
            return false;
        // The change may end in a rebuild that deletes this row, so after it only a constant is
        // returned and no member is read. The same holds for converting and deleting below.
        // Answering true also stops the object editor from walking on through its list of rows,
        // which may be empty by then.
        ChooseClass(uint32_t(chosen));
        return true;
    }
    if (code != kCommandActivated)
        return false;
    if (sender == m_pOpenButton) {
        // Opening closes this editor, and this row with it.
        CObject* pointed = GetPointedObject();
        // Both values are fetched before the call, because closing the old editor clears them. The
        // pointed object is opened with the same file owner, so its edits are saved to the same
        // file.
        CObject* owner = GetObjectEditor()->GetFileOwner();
        OpenObjectEditor(pointed, owner);
        return true;
    }
    if (sender == m_pMoreButton) {
        m_bShowingAllClasses = !m_bShowingAllClasses;
        // The chooser goes before the tree it shows is built anew.
        DeleteRowControls();
        RebuildClassLists();
        BuildRow(true);
        return true;
    }
    if (sender == m_pConversionMenu) {
        const CJComboBox::Handle chosen = m_pConversionMenu->GetSelectedId();
        // Item 0 is the header, whose translator is null, so it must not reach Convert.
        if (chosen == 0 || chosen >= m_Translators.size())
            return false;
        Convert(uint32_t(chosen));
        return true;
    }
    if (sender == m_pDeleteButton) {
        DeletePointedObject();
        return true;
    }
    // The focus notice ends here without effect too, as its sender is the editor window and not
    // one of this row's controls.
    return false;
}

template <class P> void CPObjectPropertyEditor<P>::ChooseClass(uint32_t index)
{
    // Has to be read before the store, since afterwards the field describes the new object.
    const bool wasInline = IsInline();
    CClassInfo* chosen = CClassInfoList::GetInstance().FindByName(m_pClassNames->GetItemName(index));
    CObject* old = GetPointedObject();
    // Choosing the class the object already has keeps that object, with all its values.
    const bool sameClass = old && old->GetClassInfo() == chosen;
    // "(none)" finds no class; a class the field cannot hold changes nothing.
    if (!sameClass && chosen && !chosen->IsAbstract() && chosen->IsDerivedFrom(m_pRequiredClass)) {
        if (CObject* made = CClassInfoList::GetInstance().CreateObjectByClassName(chosen->GetName(), false)) {
            // Defaults come first, so that what the old object can supply overrides them. The copy
            // must precede StorePointer, which may delete the old object.
            made->ResetToDefaults();
            if (old)
                made->CopyPropertiesFrom(*old);
            StorePointer(made);
        }
    }
    // Reached after a refused choice as well, so the row is built again from the value the field
    // still holds.
    FinishChange(wasInline);
}

template <class P> void CPObjectPropertyEditor<P>::Convert(uint32_t index)
{
    const bool wasInline = IsInline();
    CObject* old = GetPointedObject();
    if (!old)
        return;
    CObject* converted = m_Translators[index]->Convert(*old);
    // Null or the same object back means nothing was converted, and the field is left alone.
    if (converted && converted != old) {
        // The field lets the old object go; it is freed once the result is in.
        m_pTypedProperty->ConstructValue(GetEditedObject());
        // The field must no longer hold the old object at this point. Otherwise StorePointer, when
        // there is no setter, would delete it, and the line below would delete it a second time.
        StorePointer(converted);
        DeleteOwnedObject(old);
    }
    FinishChange(wasInline);
}

template <class P> void CPObjectPropertyEditor<P>::DeletePointedObject()
{
    // Comes first, while the pointer still names a living object that other holders can compare
    // with theirs.
    ForgetObjectInPropertyPanes(GetPointedObject());
    const bool wasInline = IsInline();
    // A resetting property returns to its default value instead of null. That path bypasses
    // StorePointer, so it has to clear the selection and send the notice itself.
    if (m_bDeleteResets) {
        m_SelectedIndex = -1;
        m_pTypedProperty->SetDefault(GetEditedObject());
        NotifyValueChanged();
    } else {
        StorePointer(nullptr);
    }
    FinishChange(wasInline);
}

// The selection is dropped because it belonged to the previous value. The change notice goes out
// last, when the field already holds the new pointer.
template <class P> void CPObjectPropertyEditor<P>::StorePointer(CObject* object)
{
    m_SelectedIndex = -1;
    void* edited = GetEditedObject();
    // With a setter, the old object is the setter's business and is not deleted here.
    if (auto setter = m_pTypedProperty->GetSetter()) {
        setter(edited, object);
    } else {
        // The old pointer is read before the field is overwritten and deleted after it, so the
        // field does not name an object under destruction. Storing the same pointer again deletes
        // nothing.
        CObject* old = m_pTypedProperty->GetPointer(edited);
        *reinterpret_cast<CObject**>(static_cast<char*>(edited) + m_pTypedProperty->GetFieldOffset()) = object;
        if (old != object)
            DeleteOwnedObject(old);
    }
    NotifyValueChanged();
}

template <class P> void CPObjectPropertyEditor<P>::FinishChange(bool wasInline)
{
    // Both states count. An object that was inline has rows that must go, and one that is inline
    // now needs rows; a new class inline changes them. Otherwise only this row is affected and is
    // remade alone.
    if (wasInline || IsInline()) {
        // The last thing this row does: the rebuild deletes it.
        RebuildObjectEditor();
        return;
    }
    DeleteRowControls();
    RebuildClassLists();
    BuildRow(true);
}

// --- the property's rows ----------------------------------------------------------------------------------

void CreateObjectPointerPropertyEditors(CPObjectProperty& property, CObjectEditor* editor, void* editedObject,
    CProperty* categoryProperty, const char* label)
{
    // A null label counts as empty text.
    const CJString rowLabel(label ? label : "");
    const bool deleteResets
        = property.ResetsOnDelete() && property.GetInlineMode() == CPObjectProperty::kAskObjectInline;
    // Without an inline object there is a single row under the plain label.
    if (!property.TestPointedObject(editedObject)) {
        editor->AddPropertyEditor(new CPObjectPropertyEditor<CPObjectProperty>(&property, categoryProperty, editor,
                                      editedObject, property.MayBeEmpty(), property.IsChangeable(), deleteResets),
            rowLabel.GetCString());
        return;
    }
    // An inline object gets a type row first, so "Weapon" becomes "Weapon Type", followed by one
    // call for each visible property of the object.
    CJString typeLabel(rowLabel);
    typeLabel += kTypeSuffix;
    // False is passed for "may be empty" whatever the property says, so this row offers no Delete
    // button.
    editor->AddPropertyEditor(new CPObjectPropertyEditor<CPObjectProperty>(&property, categoryProperty, editor,
                                  editedObject, false, property.IsChangeable(), deleteResets),
        typeLabel.GetCString());
    CObject* pointed = property.GetPointer(editedObject);
    if (!pointed)
        return;
    CClassInfo* classInfo = pointed->GetClassInfo();
    for (uint32_t i = 0; i < classInfo->GetPropertyCount(); ++i) {
        CProperty* sub = classInfo->GetPropertyAt(i);
        if (sub->GetVisibility() == 0)
            continue;
        CJString subLabel(rowLabel);
        // For the row "Weapon", the property "Damage" is labelled "Weapon Damage", while one named
        // "weapon" is just "Weapon", since case is ignored.
        if (sub->GetNameString().CompareNoCase(rowLabel) != 0) {
            subLabel += " ";
            subLabel += sub->GetNameString();
        }
        // The pointed object is passed as the edited object, because these properties are fields
        // of it and not of the object holding the pointer. The category stays that of the pointer.
        sub->CreateEditor(editor, pointed, categoryProperty, subLabel.GetCString());
    }
}

// The member templates are defined in this .cpp, so each property type used with the row must be
// instantiated here or linking fails.
template class CPObjectPropertyEditor<CPObjectProperty>;
