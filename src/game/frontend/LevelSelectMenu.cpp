/*
 * Places the 101 level positions along a measured path once, in the constructor, and then runs the
 * screen from Draw. Each normal draw finds the hovered position, steps the label glows and reads
 * the unlocked range from the current player. OnMouseDown does no hit test of its own: it takes
 * m_Hovered from the last draw and stores the choice in the player's stats, where StartGame reads
 * it back. Positions count from 0 and level numbers from 1, hence the + 1 wherever one becomes the
 * other.
 */
#include "game/frontend/LevelSelectMenu.h"

#include <algorithm>
#include <array>
#include <vector>

#include "foundation/text/LocalizableString.h"
#include "game/core/DrovaGame.h"
#include "game/core/GeneralObjectList.h"
#include "game/core/LevelSelectStyleSheet.h"
#include "game/frontend/ProfileStats.h"
#include "game/levels/LevelInfo.h"
#include "game/stats/Stats.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameList.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontList.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ToolkitState.h"

namespace {

const CLocalizableString g_Title("Start Game Options");
const CLocalizableString g_StartGame("&Start Game");
const CLocalizableString g_Cancel("&Cancel");
const CLocalizableString g_SelectLevel("Select Level");
const CLocalizableString g_Player("Player");
const CLocalizableString g_Difficulty("Difficulty");

constexpr const char* kStyleName = "LevelSelectButtonPositions";
constexpr int32_t kHeadingX = 20;
constexpr int32_t kHeadingY = 10;

CSequence* Sequence(const char* name)
{
    return GetSequenceByName(GetSequenceList(), name);
}

// The result is kept for the menu's lifetime and can be null, so the drawing methods test it
// before use.
CFont* Font(const char* name)
{
    CFontList& fonts = GetFontList();
    return fonts.GetAt(uint32_t(fonts.FindOrFail(name, -1)));
}

CFrame* Frame(const char* name)
{
    CFrameList& frames = GetFrameList();
    return frames.GetAt(uint32_t(frames.FindOrFail(name, -1)));
}

// The positions' numbers, made once and shared by every opening of the
// screen (a listed level's label adds its name to a copy of its own). Kept
// to the end of the process, so a menu freed late still finds them.
const CJString& PositionNumber(uint32_t position)
{
    static const auto* s_pNumbers = [] {
        auto* numbers = new std::array<CJString, CLevelSelectMenu::kPositionCount>();
        for (uint32_t i = 0; i < numbers->size(); ++i)
            (*numbers)[i].SetInt(int32_t(i + 1));
        return numbers;
    }();
    // There is no range check: position must be below kPositionCount, which the constructor's loop
    // ensures.
    return (*s_pNumbers)[position];
}

// Drawn positions are whole pixels, cut toward zero.
int32_t Pixel(float value)
{
    return int32_t(value);
}

// Accepts a null or empty sequence and draws nothing, so callers pass their icons on untested.
void DrawFrameZero(CFrameInterface* target, CSequence* sequence, int32_t x, int32_t y)
{
    if (sequence && sequence->GetFrameCount() != 0)
        sequence->DrawFrame(target, 0, x, y);
}

// Must match the width and spacing DrawLabel gives DrawWrappedText, or the box would not fit its
// text.
CFontLayoutArgs LabelLayout()
{
    CFontLayoutArgs args;
    args.m_Width = uint32_t(CLevelSelectMenu::kLabelWidth);
    args.m_Spacing = CLevelSelectMenu::kLabelSpacing;
    return args;
}

// The transparent mask's opacity for the scope, put back afterwards: the
// blit type is shared by everything drawn with it.
class COpacityScope {
public:
    // The old opacity is saved in the initializer, before the body overwrites it.
    explicit COpacityScope(float opacity)
        : m_Saved(CBlitTrans::GetInstance().GetOpacity())
    {
        CBlitTrans::GetInstance().SetOpacity(opacity);
    }
    ~COpacityScope() { CBlitTrans::GetInstance().SetOpacity(m_Saved); }
    // A copy would put the saved opacity back a second time, at the end of its own life.
    COpacityScope(const COpacityScope&) = delete;
    COpacityScope& operator=(const COpacityScope&) = delete;

private:
    float m_Saved;
};

// The path's segments with their lengths, measured once: the menu places a
// hundred buttons along it, and asking the shape for each place would measure
// every segment before it again.
struct MeasuredSegment {
    Marolvent::CShape2DSegment m_Segment;
    float m_Length;
};

std::vector<MeasuredSegment> MeasureSegments(const Marolvent::CShape2D& path)
{
    std::vector<MeasuredSegment> segments;
    Marolvent::CShape2DSegmentWalker walk(path);
    for (Marolvent::CShape2DSegment s; walk.Next(s);)
        segments.push_back({ s, Marolvent::CShape2D::SegmentLength(s) });
    return segments;
}

// The sum and the place as the shape's GetLength and GetPointAtDistance give
// them, in the same order of operations.
float TotalLength(const std::vector<MeasuredSegment>& segments)
{
    float length = 0.0f;
    for (const MeasuredSegment& segment : segments)
        length += segment.m_Length;
    return length;
}

// Takes each segment's length off the distance until the rest falls inside one. With lengths 30
// and 50, distance 45 leaves 15 after the first segment, so the second is evaluated at 15 / 50 =
// 0.3.
CFPoint PointAtDistance(const std::vector<MeasuredSegment>& segments, float distance)
{
    float remaining = distance;
    CFPoint lastEnd;
    for (const MeasuredSegment& segment : segments) {
        const float length = segment.m_Length;
        // A distance exactly on a join belongs to the next segment, at fraction 0. The length test
        // keeps the division away from zero.
        if (remaining < length && length > 0.0f)
            return Marolvent::CShape2D::EvaluateSegment(segment.m_Segment, remaining / length);
        remaining -= length;
        lastEnd = segment.m_Segment.end;
    }
    // Reached when the distance is the whole length or more, as rounding may make it for the last
    // position. An empty path gives the default point.
    return lastEnd;
}

} // namespace

CLevelSelectMenu::CLevelSelectMenu(CJWindow* parent)
    : CMenuWindow(parent, g_Title.GetText())
{
    m_pStyle = GetGeneralObjectOrFail<CLevelSelectStyleSheet>(kStyleName);
    m_pBackground = Frame("LevelSelectBackground");
    m_pDot = Sequence("LevelDot");
    m_pEztIcon = Sequence("LevelTypeEZT");
    m_pPowerUpIcon = Sequence("LevelTypePowerUp");
    m_pKillThemAllIcon = Sequence("LevelTypeKillThemAll");
    m_pNextLevel = Sequence("NextLevel");
    m_pLabelFont = Font("Win");
    m_pHeadingFont = Font("OCR");

    SetRect({ 0, 0, kScreenWidth, kScreenHeight });
    m_pStart = new CJButton(this, g_StartGame.GetText(), nullptr);
    AddChild(m_pStart, kPlaceAtOffset, nullptr, kStartX, kStartY, kPlacePixelOffsets);
    m_pCancel = new CJButton(this, g_Cancel.GetText(), nullptr);
    AddChild(m_pCancel, kPlaceAtOffset, nullptr, kCancelX, kCancelY, kPlacePixelOffsets);
    SetDefaultButton(m_pStart);
    SetCancelButton(m_pCancel);

    const std::vector<MeasuredSegment> path = MeasureSegments(m_pStyle->m_ProgressPath);
    // 101 positions have 100 gaps between them: a path 1500 long gives a step of 15, and position
    // 100 lands on its end.
    const float step = TotalLength(path) / float(kPositionCount - 1);
    CDrovaGame* game = GetDrovaGame();
    for (uint32_t i = 0; i < kPositionCount; ++i) {
        // Multiplying afresh for each position keeps rounding errors from adding up along the
        // path.
        const CFPoint point = PointAtDistance(path, step * float(i));
        m_Buttons[i] = { 0.0f, point.x, point.y };
        // The level list is kept by number: a level whose file is missing
        // shows its number alone.
        Label& label = m_Labels[i];
        label.m_Text = PositionNumber(i);
        // Without a game object every label stays a bare number. A listed seventh level reads "7.
        // " and then its name.
        if (const CLevelInfo* level = game ? game->GetListedLevel(i + 1) : nullptr) {
            label.m_Text += ". ";
            label.m_Text += level->m_LevelName;
        }
    }
}

CSequence* CLevelSelectMenu::GetKindIcon(const CLevelInfo* level) const
{
    // Tested first, so a level that also has a time-out still shows the kill-them-all icon.
    if (level && level->m_KillThemAll)
        return m_pKillThemAllIcon;
    if (level && level->m_TimeOutTime > 0)
        return m_pPowerUpIcon;
    return m_pEztIcon;
}

void CLevelSelectMenu::Draw(CFrameInterface* frame)
{
    // A picture, icon or font whose file failed to load is left out; the
    // library reports it at the next access.
    if (m_pBackground)
        frame->BlitAt(m_pBackground, 0, 0, &CBlitNormal::GetInstance());
    // Returns before levels, labels and child windows are drawn, and leaves the glows as they
    // were. With no hovered position, a click changes no start level.
    if (IsGameEditorOpen()) {
        // The path is being edited: only its outline, and no level is under
        // the pointer.
        m_Hovered = -1;
        CShape2DOutlineRenderer outline;
        outline.m_pShape = &m_pStyle->m_ProgressPath;
        frame->Render(&outline);
        return;
    }
    // Done on every draw, so a changed player or difficulty reaches the game at the next one.
    const CPlayerStats* player = GetProfileStats().GetCurrentPlayer();
    if (CDrovaGame* game = GetDrovaGame(); game && player)
        game->SetDifficulty(player->GetLevelOfDifficulty());
    DrawHeading(frame, player);

    // Without a player nothing is unlocked: dots are still drawn, but no icons, ring or labels.
    const uint32_t available = player ? player->GetMaxStartLevel() : 0;
    // A start level of 12 with only 8 unlocked puts the ring on level 8. A value of 0 matches no
    // position, as i + 1 starts at 1.
    const uint32_t chosen = player ? std::min(player->GetStartLevel(), available) : 0;
    // Runs before the label loop because it updates the glows that loop reads. The separate loop
    // also keeps labels above every dot and icon.
    DrawLevels(frame, available, chosen);
    for (uint32_t i = 0; i < kPositionCount && i < available; ++i)
        if (m_Buttons[i].m_Glow > 0.0f)
            DrawLabel(frame, i);

    // The cast is unchecked: Draw has to be called with a COffsetClippedProxyFrame. Children come
    // last, over the labels.
    auto* proxy = static_cast<COffsetClippedProxyFrame*>(frame);
    DrawChildren(proxy, 0);
    DrawChildren(proxy, 1);
}

void CLevelSelectMenu::DrawHeading(CFrameInterface* frame, const CPlayerStats* player)
{
    CFont* font = m_pHeadingFont;
    if (!font)
        return;
    font->DrawString(frame, kHeadingX, kHeadingY, g_SelectLevel.GetText());
    if (!player)
        return;
    CJString line = g_Player.GetText();
    line += ": ";
    line += player->GetName();
    line += " - ";
    line += g_Difficulty.GetText();
    line += ": ";
    line += player->GetDifficultyName();
    // The second line starts one font height lower: at 16 pixels, y is 10 + 16 = 26.
    font->DrawString(frame, kHeadingX, kHeadingY + font->GetPointSizeInPixels(), line);
}

void CLevelSelectMenu::DrawLevels(CFrameInterface* frame, uint32_t available, uint32_t chosen)
{
    CFPoint pointer;
    GetMouseState()->GetPositionF(pointer);
    // Button places are relative to the window, so the pointer is moved from screen to window
    // coordinates first.
    pointer.x -= float(GetScreenRect().left);
    pointer.y -= float(GetScreenRect().top);
    CFrame* dot = m_pDot && m_pDot->GetFrameCount() ? m_pDot->GetFrame(0) : nullptr;
    CDrovaGame* game = GetDrovaGame();
    m_Hovered = -1;
    for (uint32_t i = 0; i < kPositionCount; ++i) {
        LevelButtonRecord& button = m_Buttons[i];
        const int32_t x = Pixel(button.m_X);
        const int32_t y = Pixel(button.m_Y);
        if (dot)
            frame->BlitAt(dot, x, y, &CBlitTrans::GetInstance());
        const float dx = pointer.x - button.m_X;
        const float dy = pointer.y - button.m_Y;
        // Compares squares to avoid a root: offsets 6 and 7 give 85 and hover, 6 and 8 give
        // exactly 100 and do not.
        if (dx * dx + dy * dy < kHoverDistanceSquared) {
            button.m_Glow = std::min(1.0f, button.m_Glow + kGlowStep);
            // Where two hover circles overlap, the higher position wins because it is visited
            // later.
            m_Hovered = int32_t(i);
        } else {
            // The test stops the glow at 0: 0.02 goes to 0, not to -0.01.
            button.m_Glow = button.m_Glow > kGlowStep ? button.m_Glow - kGlowStep : 0.0f;
        }
        // Locked positions get this far too, so they have a dot and can be hovered; OnMouseDown
        // therefore checks the unlocked range again.
        if (i >= available)
            continue;
        DrawFrameZero(frame, GetKindIcon(game ? game->GetListedLevel(i + 1) : nullptr), x, y);
        if (i + 1 == chosen)
            DrawFrameZero(frame, m_pNextLevel, x, y);
    }
}

void CLevelSelectMenu::DrawLabel(CFrameInterface* frame, uint32_t position)
{
    const LevelButtonRecord& button = m_Buttons[position];
    Label& label = m_Labels[position];
    CFont* font = m_pLabelFont;
    if (!font)
        return;
    // A negative width marks a label not yet measured.
    if (label.m_Width < 0) {
        // Measured once: the texts do not change while the screen is open.
        const CFontLayoutArgs args = LabelLayout();
        label.m_Width = font->GetLayoutWidth(label.m_Text, args);
        label.m_Height = font->GetLayoutHeight(label.m_Text, args);
    }
    const int32_t width = label.m_Width;
    const int32_t height = label.m_Height;
    const bool toTheLeft = position >= kFirstLeftLabel && position <= kLastLeftLabel;
    // For a button at x 400 and a text 80 wide, the right-hand label spans 430 to 510 and the
    // left-hand one 290 to 370.
    const int32_t anchor = Pixel(button.m_X) + (toTheLeft ? -kLabelGap : kLabelGap);
    const int32_t left = toTheLeft ? anchor - width : anchor;
    const int32_t right = toTheLeft ? anchor : anchor + width;
    const int32_t top = Pixel(button.m_Y);

    // Has to live until the text is drawn; its destructor restores the shared opacity on return.
    COpacityScope opacity(button.m_Glow);
    // A black box with cut corners under the text.
    const CColor shade(0, 0, 0, uint32_t(button.m_Glow * 255.0f));
    // The main box reaches 3 pixels past the text on each side. The two one-pixel strips above and
    // below it are a pixel shorter at each end, which leaves the corners out.
    frame->FillRectangle(left - 3, top - 2, right + 3, top + height + 2, shade);
    frame->FillRectangle(left - 2, top - 3, right + 2, top - 2, shade);
    frame->FillRectangle(left - 2, top + height + 2, right + 2, top + height + 3, shade);
    // Takes the anchor rather than left: for a right-aligned label that is the box's right text
    // edge.
    font->DrawWrappedText(frame, anchor, top, label.m_Text, uint32_t(kLabelWidth), kLabelSpacing,
        toTheLeft ? CFont::kRight : CFont::kLeft);
}

// The button argument is not tested, so any mouse button chooses a level. The base class gets the
// event in every case.
bool CLevelSelectMenu::OnMouseDown(uint32_t button, const CPoint& point)
{
    if (m_Hovered >= 0) {
        CPlayerStats* player = GetProfileStats().GetCurrentPlayer();
        if (player && uint32_t(m_Hovered) < player->GetMaxStartLevel())
            player->SetStartLevel(uint32_t(m_Hovered) + 1);
    }
    return CMenuWindow::OnMouseDown(button, point);
}

void CLevelSelectMenu::OnCommand(CJWindow* sender, uint32_t code)
{
    // Testing sender for null keeps a null sender from matching a button pointer that is itself
    // null.
    if (code == kCommandActivated && sender && sender == m_pCancel) {
        CToolkitDispatchScope scope(this);
        ProcessClose();
        return;
    }
    if (code == kCommandActivated && sender && sender == m_pStart) {
        StartGame();
        return;
    }
    CMenuWindow::OnCommand(sender, code);
}

void CLevelSelectMenu::StartGame()
{
    // Everything needed from the player is copied to locals before the menus close.
    const CPlayerStats* player = GetProfileStats().GetCurrentPlayer();
    const uint32_t startLevel = player ? player->GetStartLevel() : 0;
    const uint32_t level = startLevel ? startLevel : 1;
    const uint32_t difficulty = player ? player->GetLevelOfDifficulty() : kDifficultyNormal;
    CDrovaGame* game = GetDrovaGame();
    if (game)
        game->LeaveMenuMode();
    // The whole chain of menus goes; this screen is deleted once the
    // dispatch that pressed Start is over, so only locals are used below.
    {
        CToolkitDispatchScope scope(this);
        // Cancel calls ProcessClose alone and goes back; here the earlier menus are dropped first.
        DiscardPreviousMenus();
        ProcessClose();
    }
    // Difficulty is set before the game starts. Without a game object the menus still close.
    if (game) {
        game->SetDifficulty(difficulty);
        game->StartNewGame(level);
    }
}
