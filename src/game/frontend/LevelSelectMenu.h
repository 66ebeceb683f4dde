// CLevelSelectMenu: "Start Game Options", the level-select screen over the
// whole 800 x 600 screen. The 101 levels lie at equal distances along the
// progress path of the style object "LevelSelectButtonPositions"; every
// level the player has unlocked shows the icon of its kind, the chosen
// start level a ring. A label with the level's number and name fades in
// while the pointer rests near a level and out after it leaves. A click on
// an unlocked level makes it the player's start level; Start Game leaves
// the menus for a new game there, Cancel goes back.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/text/String.h"
#include "ui/dialogs/MenuWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CFont;
class CFrame;
class CFrameInterface;
class CLevelInfo;
class CLevelSelectStyleSheet;
class CPlayerStats;
class CSequence;

// One level's place on the path and how far its label has faded in.
struct LevelButtonRecord {
    float m_Glow = 0.0f; // 0..1
    float m_X = 0.0f;
    float m_Y = 0.0f;
};

class CLevelSelectMenu : public CMenuWindow {
public:
    static constexpr uint32_t kPositionCount = 101;
    static constexpr int32_t kScreenWidth = 800;
    static constexpr int32_t kScreenHeight = 600;
    // A level is hovered while the pointer is closer than 10 pixels.
    static constexpr float kHoverDistanceSquared = 100.0f;
    // Per drawn frame: a label takes 34 frames to fade in.
    static constexpr float kGlowStep = 0.03f;
    // Labels: wrapped at 100 pixels with 2 pixels between lines, 30 pixels
    // beside their level; levels 40 to 61 open theirs to the left.
    static constexpr int32_t kLabelWidth = 100;
    static constexpr int32_t kLabelSpacing = 2;
    static constexpr int32_t kLabelGap = 30;
    static constexpr uint32_t kFirstLeftLabel = 39;
    static constexpr uint32_t kLastLeftLabel = 60;
    // The buttons' places, in pixels from the client origin.
    static constexpr int32_t kStartX = 390;
    static constexpr int32_t kStartY = 390;
    static constexpr int32_t kCancelX = 414;
    static constexpr int32_t kCancelY = 435;

    // The style object, the background, the icons and the fonts are looked
    // up by name; a missing one is the fatal not-found report.
    explicit CLevelSelectMenu(CJWindow* parent);

    // The hovered position of the last draw; -1 for none.
    int32_t GetHovered() const { return m_Hovered; }
    const LevelButtonRecord& GetButton(uint32_t position) const
    {
        return m_Buttons[position % kPositionCount];
    }
    CJButton* GetStartButton() const { return m_pStart; }
    CJButton* GetCancelButton() const { return m_pCancel; }
    // The label of a position: its level's number, then ". " and the name
    // when the level file was read.
    const CJString& GetLabel(uint32_t position) const { return m_Labels[position % kPositionCount].m_Text; }

    // Leaves the menus for a new game at the player's start level (level 1
    // for a start level of 0), at the player's difficulty.
    void StartGame();

    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    void OnCommand(CJWindow* sender, uint32_t code) override;

private:
    // A level's label text and, once measured, its laid-out size.
    struct Label {
        CJString m_Text;
        int32_t m_Width = -1;
        int32_t m_Height = 0;
    };

    // The kind icon of a level: kill them all, time-out, else EZT (also for
    // a level whose file did not read).
    CSequence* GetKindIcon(const CLevelInfo* level) const;
    void DrawHeading(CFrameInterface* frame, const CPlayerStats* player);
    void DrawLevels(CFrameInterface* frame, uint32_t available, uint32_t chosen);
    void DrawLabel(CFrameInterface* frame, uint32_t position);

    int32_t m_Hovered = -1;
    CWeakWindowPointer<CJButton> m_pStart;
    CWeakWindowPointer<CJButton> m_pCancel;
    std::array<LevelButtonRecord, kPositionCount> m_Buttons {};
    std::array<Label, kPositionCount> m_Labels;
    CLevelSelectStyleSheet* m_pStyle = nullptr;
    CFrame* m_pBackground = nullptr;
    CSequence* m_pDot = nullptr;
    CSequence* m_pEztIcon = nullptr;
    CSequence* m_pPowerUpIcon = nullptr;
    CSequence* m_pKillThemAllIcon = nullptr;
    CSequence* m_pNextLevel = nullptr;
    CFont* m_pLabelFont = nullptr;
    CFont* m_pHeadingFont = nullptr;
};
