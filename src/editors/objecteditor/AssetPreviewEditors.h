// The asset preview editors: the panels frames, fonts and sequences add to
// their object editors (through the hooks of their classes).
//
//   CFrameEditor     ("General")  "Preview:" and the frame.
//   CFontEditor      ("Load")     "Preview:" and the sheet of the font's
//                                 glyphs beside the editor's own font
//                                 (FontGlyphSheet.h).
//   CSequenceEditor  ("Image")    "Preview:", "Show Hot Spot", "Show
//                                 Coordinates" (for a sequence that can hold
//                                 a point per frame), the play and pause
//                                 radios, "|<" and ">|" (Left and Right
//                                 arrows), and the playing sequence, on
//                                 which a left click places the current
//                                 frame's point while paused with the
//                                 coordinates shown.
#pragma once

#include <cstdint>
#include <memory>

#include "editors/objecteditor/CustomEditor.h"

class CFont;
class CFrame;
class CJButton;
class CJCheckBox;
class CJPictureWindow;
class CJRadioButton;
class CSequence;
class CSequenceBrowserItem;
class CWindowedBrowsableImage;

class CFrameEditor : public CCustomEditor {
public:
    CFrameEditor();
    void CreateControls(CJWindow* pane, CJWindow* rowReference, CObject* editedObject, CObject* fileOwner) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override { return false; }

    CWindowedBrowsableImage* GetPreview() const { return m_pPreview; }

private:
    CFrame* m_pFrame = nullptr;
    CWindowedBrowsableImage* m_pPreview = nullptr;
};

class CFontEditor : public CCustomEditor {
public:
    static constexpr const char* kCategory = "Load";

    CFontEditor();
    ~CFontEditor() override;
    // Releases the font's glyphs, so the sheet shows them rendered anew.
    void CreateControls(CJWindow* pane, CJWindow* rowReference, CObject* editedObject, CObject* fileOwner) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override { return false; }

    CFrame* GetSheet() const { return m_pSheet.get(); }
    CJPictureWindow* GetPictureWindow() const { return m_pPictureWindow; }

private:
    CFont* m_pFont = nullptr;
    CFont* m_pPaneFont = nullptr;
    CJPictureWindow* m_pPictureWindow = nullptr;
    std::unique_ptr<CFrame> m_pSheet;
};

class CSequenceEditor : public CCustomEditor {
public:
    static constexpr const char* kCategory = "Image";
    // The play radio's title: a right-pointing triangle.
    static constexpr char16_t kPlayCharacter = u'\u25BA';
    // Shortcut key codes of "|<" and ">|": the Left and Right arrows.
    static constexpr uint32_t kPreviousKey = 11;
    static constexpr uint32_t kNextKey = 12;

    CSequenceEditor();
    void CreateControls(CJWindow* pane, CJWindow* rowReference, CObject* editedObject, CObject* fileOwner) override;
    // Code 0 from one of its controls.
    bool OnCommand(CJWindow* sender, uint32_t code) override;

    CJCheckBox* GetShowHotSpotBox() const { return m_pShowHotSpot; }
    // Null for a sequence that cannot hold coordinates.
    CJCheckBox* GetShowCoordinatesBox() const { return m_pShowCoordinates; }
    CJRadioButton* GetPlayButton() const { return m_pPlay; }
    CJRadioButton* GetPauseButton() const { return m_pPause; }
    CJButton* GetPreviousButton() const { return m_pPrevious; }
    CJButton* GetNextButton() const { return m_pNext; }
    CWindowedBrowsableImage* GetPreview() const { return m_pPreview; }
    CSequenceBrowserItem* GetItem() const { return m_pItem; }

private:
    CJCheckBox* m_pShowHotSpot = nullptr;
    CJCheckBox* m_pShowCoordinates = nullptr;
    CJRadioButton* m_pPlay = nullptr;
    CJRadioButton* m_pPause = nullptr;
    CJButton* m_pPrevious = nullptr;
    CJButton* m_pNext = nullptr;
    CWindowedBrowsableImage* m_pPreview = nullptr;
    // Owned by the preview window.
    CSequenceBrowserItem* m_pItem = nullptr;
};
