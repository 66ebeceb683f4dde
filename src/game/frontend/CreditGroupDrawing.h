// One credit group of the credits run, drawn into the playfield where its
// enemies died: the first line where the first died, the others stacked
// and centred where the second died. The group that opens the credits shows
// the studio's animated logo in place of its first line ("Marolvent"), and
// the game's title group its logo in place of the rest ("Drova Prime").
#pragma once

#include <cstdint>

class CFont;
class CFrameInterface;
class CSequence;
struct CTextGroup;

// The two logos; a null one draws nothing in its place.
struct CCreditLogos {
    CSequence* m_pCompanyLogo = nullptr;
    CSequence* m_pGameLogo = nullptr;
};

// The lines that stand for the logos.
constexpr const char* kCompanyLogoLine = "Marolvent";
constexpr const char* kGameLogoLine = "Drova Prime";

// The parts of the group that are shown, through the transparent blit
// mode. Texts are centred on their point both ways; line k of the stack
// (1 .. n - 1) has its top at B.y - p (n - 1) / 2 + p (k - 1), p the font's
// pixel size. A logo shows frame updateCount modulo its frame count with
// its hot spot on the point.
void DrawCreditGroup(CFrameInterface* target, const CTextGroup& group, CFont* font, const CCreditLogos& logos,
    uint32_t updateCount);
