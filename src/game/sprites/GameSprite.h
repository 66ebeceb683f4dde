// CGameSprite: everything that moves on the playfield (the ship, shots,
// mines, enemies, debris, goodies, gates, chain links, effects). A position
// on the wrap-around world, an image sequence with a current frame, a
// velocity integrated at a fixed 30 Hz tick, state flags, an optional
// lifetime and a chain of behaviours (SpriteAI.h) that steer it. Sprites live
// in sprite lists (SpriteList.h), which update, draw, collide and delete
// them; a sprite never deletes itself.
//
// Units: positions are world pixels (y down), velocities pixels per tick of
// 1/30 s, accelerations pixels per tick per tick, angles radians from +x
// toward +y.
//
// The virtual slots keep a fixed order that every sprite class extends at
// the end; the reserved ones answer 0.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "foundation/memory/PooledClassBase.h"
#include "game/audio/AudioPlayParams.h"

class CAudio;
class CBlitType;
class CFrame;
class CFrameInterface;
class CSequence;
class CSound;
class CSpriteAI;
class CSpriteList;
struct CCollisionSegment;

class CGameSprite : public CPooledClassBase {
public:
    // Flag bits. A sprite that is active and collidable and not finished is
    // touchable; only touchable sprites collide.
    static constexpr uint32_t kActive = 1;
    static constexpr uint32_t kCollidable = 2;
    // Its list deletes it at the end of the list's next update.
    static constexpr uint32_t kFinished = 4;
    // Keeps its place: behaviours still run, the sprite does not move.
    static constexpr uint32_t kFrozen = 8;
    static constexpr uint32_t kTouchableMask = kActive | kCollidable | kFinished;
    static constexpr uint32_t kTouchable = kActive | kCollidable;

    static constexpr float kTick = 1.0f / 30.0f;
    static constexpr float kDefaultDrag = 0.95f;
    // Radians to the transformed blit's degrees.
    static constexpr float kDegreesPerRadian = 57.2958f;

    // At (0, 0), still, drag 0.95, active and collidable, frame following the
    // angle, drawn with the sprites' transparent blit mode.
    CGameSprite();
    CGameSprite(const CGameSprite&) = delete;
    CGameSprite& operator=(const CGameSprite&) = delete;

    // --- virtual slots, in their fixed order -------------------------------------------------
    // Deletes the behaviour chain.
    virtual ~CGameSprite();
    virtual int32_t ReservedQueryA(uintptr_t) { return 0; }
    // The current frame turned to the angle; then the behaviours' after-draw
    // hook. Nothing while inactive.
    virtual void Draw(CFrameInterface* target);
    virtual int32_t ReservedQueryB() { return 0; }
    // The current frame unturned through the shadow blit mode, at the
    // shadow offset; then the behaviours' after-shadow hook.
    virtual void DrawShadow(CFrameInterface* target);
    virtual int32_t ReservedQueryC() { return 0; }
    // Draws nothing itself: the behaviours' overlay hook.
    virtual void DrawOverlay(CFrameInterface* target);
    virtual int32_t ReservedQueryD() { return 0; }
    // The current frame while active; null otherwise or without one.
    virtual CFrame* GetDrawFrame();
    // One step: lifetime, behaviours, the velocity tick, movement, wrap.
    virtual void Update(float seconds);
    // The head behaviour's answer; true without behaviours.
    virtual bool CanBeRemoved();
    // The velocity as a segment of the polygon collision code, and back.
    virtual void GetCollisionSegment(CCollisionSegment& out);
    virtual void ApplyCollisionSegment(const CCollisionSegment& segment);
    // Sound placed at the sprite; the base plays nothing. Every variant
    // answers ratio 1, volume 1, pan 0, not silent.
    virtual CAudioPlayParams PlayAudio(CAudio* audio);
    virtual void PlaySound(CSound* sound);
    virtual void UpdateSoundPosition(CSound* sound);
    // True while not collidable; otherwise the behaviours' answer.
    virtual bool IsIntangible(int32_t a, int32_t b);
    // The current frame's rectangle around the hot spot; all 0 without one.
    virtual void GetFrameRect(CRect& out);
    virtual CFPoint* GetPosition() { return &m_Place.m_Position; }
    // Both touchable, and the 16 x 16 square around this position meets the
    // 32 x 18 box around the other's (edges included). No wrap.
    virtual bool OverlapsBoxOf(CGameSprite* other);
    // Pixel-mask collision (SpriteCollision.cpp). The hit points, when
    // given, receive the centre of the overlap in each sprite's frame
    // coordinates. The passes over many sprites skip a pair whose collision
    // bounds do not meet (CollisionBounds.h): never true for such a pair.
    virtual bool CollidesWith(CFPoint* ownHit, CGameSprite* other, CFPoint* otherHit);
    // The behaviours' chained answer; 0 without behaviours.
    virtual int32_t QueryBehaviours();
    // The frame of collision part index; the base has one part, the
    // current frame. Every collision frame is a frame of the sprite's
    // sequence: the passes over many sprites skip a sprite whose sequence's
    // frames all lie clear of the other side (CollisionBounds.h).
    virtual CFrame* GetCollisionFrame(uint32_t index);
    // The frame at the frame index; null without a sequence or past its end.
    virtual CFrame* GetFrame();
    virtual uint32_t GetCollisionPartCount() { return 1; }
    virtual CPoint GetCollisionPartOffset(uint32_t) { return CPoint {}; }
    // (flags & mask) == mask; the collision asks it per part with mask 2.
    virtual bool HasFlags(uint32_t index, uint32_t mask);
    virtual void SetActive(bool active);

    // --- collision boxes -------------------------------------------------------------------------
    // The union of the boxes CollidesWith starts from for this sprite's
    // collidable parts, as offsets from its rounded position: as the sprite
    // asked (CollidesWith's this, whose parts are boxed without their part
    // offsets) or as the sprite asked about (with them). Boxes that meet
    // nowhere on the wrap-around world never collide. False when no part can
    // collide, and then CollidesWith is false with the sprite on that side.
    bool GetCollisionBoundsAsked(CRect& out);
    bool GetCollisionBoundsAskedAbout(CRect& out);

    // --- sequence, frame and angle -------------------------------------------------------------
    // The angle step becomes a full turn over the frame count; a sequence
    // without frames has no headings (step 0).
    void SetSequence(CSequence* sequence);
    CSequence* GetSequence() const { return m_Frame.m_pSequence; }
    // 0 without a sequence.
    uint32_t GetFrameCount() const;
    // Index = floor(position); a heading set follows to the angle.
    void SetFramePosition(float position);
    void SetFrameIndex(int32_t index);
    // One update of a looping animation with more than one frame: the
    // position moves on by frames and is brought back by one sequence
    // length at most each way (SetFramePosition of the result).
    void StepLoopAnimation(float frames);
    // With a heading set, the nearest heading below the angle is shown and
    // the draw turns it the rest of the way.
    void SetAngle(float angle);
    void ClearFrameFollowsAngle() { m_Frame.m_bFrameFollowsAngle = 0; }
    bool FrameFollowsAngle() const { return m_Frame.m_bFrameFollowsAngle != 0; }
    float GetFramePosition() const { return m_Frame.m_FramePosition; }
    int32_t GetFrameIndex() const { return m_Frame.m_FrameIndex; }
    float GetAngle() const { return m_Frame.m_Angle; }
    float GetAngleStep() const { return m_Frame.m_AngleStep; }
    // Degrees the draw turns the current frame by.
    float GetResidualRotation() const;

    // --- position and motion -------------------------------------------------------------------
    void SetPosition(float x, float y);
    void SetPositionFrom(const CFPoint& position) { SetPosition(position.x, position.y); }
    const CFPoint& GetPositionValue() const { return m_Place.m_Position; }
    const CPoint& GetRoundedPosition() const { return m_Place.m_RoundedPosition; }
    void SetDrag(float drag) { m_Motion.m_Drag = drag; }
    float GetDrag() const { return m_Motion.m_Drag; }
    void SetAcceleration(const CFPoint& acceleration) { m_Motion.m_Acceleration = acceleration; }
    const CFPoint& GetAcceleration() const { return m_Motion.m_Acceleration; }
    // magnitude along the angle, by the table sine and cosine.
    void SetAccelerationFromAngle(float angle, float magnitude);
    float GetTickTimer() const { return m_Life.m_TickTimer; }
    // Where the sprite will be in t ticks, one velocity tick included when
    // one falls within them.
    void PredictPosition(float t, CFPoint& out) const;

    // --- state ----------------------------------------------------------------------------------
    uint32_t GetFlags() const { return m_Life.m_Flags; }
    void SetFlags(uint32_t flags)
    {
        m_Life.m_Flags = flags;
        NoteFinishing(flags);
    }
    void AddFlags(uint32_t flags)
    {
        m_Life.m_Flags |= flags;
        NoteFinishing(flags);
    }
    void RemoveFlags(uint32_t flags) { m_Life.m_Flags &= ~flags; }
    bool IsActive() const { return (m_Life.m_Flags & kActive) != 0; }
    bool IsFinished() const { return (m_Life.m_Flags & kFinished) != 0; }
    bool IsTouchable() const { return (m_Life.m_Flags & kTouchableMask) == kTouchable; }
    void Finish() { AddFlags(kFinished); }
    // Counts every time a sprite is marked finished (and some times it
    // already was), wrapping: while the count stays the same, no sprite has
    // become finished, so a list with no finished sprite still has none.
    static uint32_t GetFinishCount() { return s_FinishCount; }
    // Seconds; 0 is unlimited. Appends the sprite to list when one is given.
    void SetLifetime(float seconds, CSpriteList* list);
    float GetLifetime() const { return m_Life.m_Lifetime; }
    // Counted only while a lifetime is set.
    float GetAge() const { return m_Life.m_Age; }
    CBlitType* GetBlitType() const { return m_pBlitType; }
    void SetBlitType(CBlitType* type) { m_pBlitType = type; }

    // --- behaviours ------------------------------------------------------------------------------
    // Appends at the end of the chain, which owns it from now on, and tells
    // it (OnAttach). Behaviours run in the order they were added.
    void AddBehaviour(CSpriteAI* behaviour);
    CSpriteAI* GetBehaviours() const { return m_Life.m_pBehaviours; }

    // --- drawing helpers -------------------------------------------------------------------------
    // Frame index of the sequence turned by angle radians, as Draw does.
    void DrawFrameAt(CFrameInterface* target, int32_t frameIndex, float angle);
    // A random opaque point of the current frame, moved to the position.
    // False when the search found none (out holds its last try) and, with
    // out unchanged, without a frame.
    bool GetRandomOpaquePoint(CFPoint& out);

    // The links of the owning list; null when in none.
    CGameSprite* GetNextInList() const { return m_Life.m_pNext; }
    CGameSprite* GetPreviousInList() const { return m_Life.m_pPrevious; }

    // Plain values that the game rules read and write.
    float m_Health = 0.0f;
    float m_Damage = 0.0f;
    // Score for destroying the sprite.
    int32_t m_Points = 0;
    CFPoint m_Velocity;

protected:
    // Whether an update does nothing but count the tick timer down and step
    // a lone loop animation: active, frozen, without a lifetime, with that
    // animation as its only behaviour. Such updates may be taken late and
    // all at once (StepStillLoop), as long as nothing reads or sets the
    // frame or the tick timer in between.
    bool IsStillLoop() const
    {
        const CLifeState& life = m_Life;
        const uint32_t flags = life.m_Flags;
        return (flags & kActive) && (flags & kFrozen) && life.m_Lifetime == 0.0f && life.m_pBehaviours
            && life.m_pBehaviours == life.m_pLoopAnimation;
    }
    // count such updates of seconds each, exactly as Update takes them.
    void StepStillLoop(float seconds, uint32_t count);
    // Draws frame turned by rotation degrees at the float position.
    void RenderFrame(CFrameInterface* target, CFrame* frame, float rotation);
    // Every field of other except its behaviours and list links, which stay
    // this sprite's own.
    void CopyGameSpriteState(const CGameSprite& other);

private:
    friend class CSpriteList;

    // The state every step reads sits in plain structs: the step takes one
    // reference to a struct and reads its fields through it, so the checked
    // builds test the sprite's dynamic type once per struct, not once per
    // field.
    struct CFrameState {
        CSequence* m_pSequence = nullptr;
        float m_FramePosition = 0.0f;
        int32_t m_FrameIndex = 0;
        float m_AngleStep = 0.0f;
        float m_Angle = 0.0f;
        uint8_t m_bFrameFollowsAngle = 1;
    };
    // With the links of the owning list, which every list pass reads with
    // the flags, and the behaviours, which every step runs.
    struct CLifeState {
        CGameSprite* m_pNext = nullptr;
        CGameSprite* m_pPrevious = nullptr;
        CSpriteAI* m_pBehaviours = nullptr;
        // The head behaviour while it is a plain loop animation with no
        // behaviour after it, and its rate: the update steps it itself (see
        // Update) without reading the behaviour.
        const CSpriteAI* m_pLoopAnimation = nullptr;
        float m_LoopRate = 0.0f;
        uint32_t m_Flags = kActive | kCollidable;
        float m_TickTimer = kTick;
        float m_Lifetime = 0.0f;
        float m_Age = 0.0f;
    };
    struct CPlace {
        CFPoint m_Position;
        CPoint m_RoundedPosition;
    };
    // What the velocity tick applies.
    struct CMotion {
        float m_Drag = kDefaultDrag;
        CFPoint m_Acceleration;
    };

    static void NoteFinishing(uint32_t flags)
    {
        if (flags & kFinished)
            ++s_FinishCount;
    }
    static inline uint32_t s_FinishCount = 0;

    // The place at (x, y) with its rounded pixel: SetPosition, and the
    // update on the struct it already holds.
    static void SetPlace(CPlace& place, float x, float y);

    CBlitType* m_pBlitType;
    CFrameState m_Frame;
    CPlace m_Place;
    CLifeState m_Life;
    CMotion m_Motion;
};
