// A device that writes every call into a log so that tests can assert the
// exact vertices, states and matrices the screen sends, and that answers
// with injected failures: a refused creation or reset, a lost device, a
// device waiting for its reset. Over another Api (the SDL one) it passes
// every call on as well, so the pixels can be checked in the same run.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/gfx/Device.h"

namespace gfx {

enum class CallKind {
    GetAdapterDisplayMode,
    CreateDevice,
    ReleaseDevice,
    Reset,
    TestCooperativeLevel,
    BeginScene,
    EndScene,
    Present,
    Clear,
    SetRenderState,
    SetTextureStageState,
    SetVertexShader,
    SetTransform,
    SetTexture,
    SetStreamSource,
    DrawPrimitive,
    DrawPrimitiveUP,
    CreateTexture,
    CreateVertexBuffer,
    CheckTextureRequirements,
    LockTexture,
    UnlockTexture,
};

struct RecordedCall {
    CallKind kind = CallKind::BeginScene;
    Result result = Result::Ok;
    // The call's plain arguments in order (states, flags, sizes, counts).
    uint32_t args[4] = {};
    float z = 0.0f;
    PrimitiveType primitive = PrimitiveType::TriangleList;
    // CreateDevice and Reset.
    PresentParams params;
    // SetTransform.
    Mat4 matrix;
    // Draws: the vertices read, in order.
    std::vector<Vertex> vertices;
    // SetTexture, CreateTexture, Lock and Unlock: the texture (as recorded
    // by this device; null unbinds). SetStreamSource: the buffer.
    const void* object = nullptr;
};

// The log and the answers to give. Shared by the Api, its device and the
// test, so it outlives whichever goes first.
struct RecordingLog {
    std::vector<RecordedCall> calls;

    // Without an inner Api these answers stand in for a real display.
    DisplayMode desktop{1024, 768, 60, Format::X8R8G8B8};
    bool powerOfTwoTextures = true;
    uint32_t maxTextureSize = 2048;

    bool failCreateDevice = false;
    bool failReset = false;
    bool failCreateTexture = false;
    bool failLock = false;
    // Answers of the next Present and TestCooperativeLevel calls, first
    // first; Ok (or the inner device's answer) once they run out.
    std::deque<Result> presentResults;
    std::deque<Result> cooperativeResults;

    uint32_t Count(CallKind kind) const;
    // The calls of one kind, in order.
    std::vector<const RecordedCall*> Find(CallKind kind) const;
    // The most recent call of a kind, or null.
    const RecordedCall* Last(CallKind kind) const;
    // Index of the first call of a kind at or after start, or -1.
    int IndexOf(CallKind kind, size_t start = 0) const;
    void Clear() { calls.clear(); }
};

// inner may be null: then nothing is drawn and the log's desktop answers.
std::unique_ptr<Api> CreateRecordingApi(std::shared_ptr<RecordingLog> log, std::unique_ptr<Api> inner);

// The inner device of a recording device (for its pixels), else the device.
Device* GetInnerDevice(Device* device);

} // namespace gfx
