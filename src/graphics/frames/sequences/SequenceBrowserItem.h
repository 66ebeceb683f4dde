// CSequenceBrowserItem: the preview of one sequence in the asset browser and
// in the sequence editor. It plays the sequence at its own rate, or stands
// on one frame while paused, and can mark the hot spot and the frame's
// "Sequence of Coordinates" point; while paused with the coordinates shown,
// a left click places the current frame's point.
//
// The position counts frames (2.5 is halfway through frame 2); the frame
// shown is its whole part.
#pragma once

#include <cstdint>

#include "graphics/frames/ImageBrowserItemBridge.h"

class CSequence;

class CSequenceBrowserItem : public CImageBrowserItemBridge {
public:
    // The sequence is not owned; null shows nothing.
    explicit CSequenceBrowserItem(CSequence* sequence);
    // The sequence of entry index of the tree's library, loaded when needed.
    CSequenceBrowserItem(CVirtualTree* tree, uint32_t index);
    ~CSequenceBrowserItem() override;

    // The frame at the position with the sequence's blit type, then the
    // markers asked for: nine pixels, white in the middle of eight black.
    void Draw(CFrameInterface* target, const CPoint& position) override;
    // While playing, advances by the sequence's rate and wraps at the end.
    void Update(float seconds) override;
    // The click: only button 0, paused, with coordinates shown. Sets the
    // current frame's coordinate to point (growing the list to the frame
    // count with (0, 0) points); true when set.
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    // The image rectangle: the bounds of all the sequence's frames.
    void GetRect(CRect& out) override;

    // --- the sequence editor's controls ----------------------------------------------------
    void SetShowHotSpot(bool on) { m_bShowHotSpot = on; }
    void SetShowCoordinates(bool on) { m_bShowCoordinates = on; }
    void Play() { m_bPlaying = true; }
    void Pause() { m_bPlaying = false; }
    // One whole frame back or on, wrapping at either end.
    void PreviousFrame();
    void NextFrame();

    bool IsPlaying() const { return m_bPlaying; }
    bool GetShowHotSpot() const { return m_bShowHotSpot; }
    bool GetShowCoordinates() const { return m_bShowCoordinates; }
    float GetPosition() const { return m_Position; }
    void SetPosition(float position) { m_Position = position; }
    CSequence* GetSequence() const { return m_pSequence; }

private:
    uint32_t GetFrameCount() const;
    // The frame the position stands on; -1 when it stands on none.
    int32_t GetFrameIndex() const;

    bool m_bPlaying = true;
    bool m_bShowHotSpot = false;
    bool m_bShowCoordinates = false;
    CSequence* m_pSequence = nullptr;
    float m_Position = 0.0f;
};

// A preview of sequence outside any browser (the sequence editor's).
CSequenceBrowserItem* CreateSequenceBrowserItem(CSequence* sequence);
// The sequence library's browser-item factory.
CImageBrowserItemBridge* MakeSequenceBrowserItem(CVirtualTree* tree, uint32_t index);
