// The screen's process-wide device and what every screen draw shares with it:
// the device-ready flag, the text of the last failed set-up, the desktop size
// captured at the first set-up, the blend-mode switch, the 32 x 32 white
// texture that filled and outlined shapes are drawn with, and the vertex
// scratch array. The device itself is made and reset by
// CDisplaySettings::SetUpDevice.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gfx/Device.h"

class CJString;

// Null until the first successful set-up.
gfx::Device* GetScreenDevice();
// Takes over a newly created device.
void SetScreenDevice(std::unique_ptr<gfx::Device> device);
// Releases the device, the white texture and the captured desktop size: the
// state before the first set-up. Runs at exit; tests call it between cases.
void ReleaseScreenDevice();

// Set by the video set-up before it asks for the first screen mode.
bool IsDirect3DDeviceReady();
void MarkDirect3DDeviceReady();
// Clears the flag again (tests, and a framework shutting its video down).
void ClearDirect3DDeviceReady();

// The failure text of the last device set-up.
CJString& GetLastDeviceError();

// 0 x 0 until the first set-up reads the desktop mode.
uint32_t GetDesktopWidth();
uint32_t GetDesktopHeight();
void SetDesktopSize(uint32_t width, uint32_t height);

// Alpha blending with the source's alpha; the destination is kept
// (1 - alpha) or, when additive, whole.
void SetScreenBlendMode(bool additive);

// The shared white texture (0xFF in every byte), made on first use with the
// device; null while it cannot be made, and tried again on the next call.
const gfx::TexturePtr& GetWhiteTexture();

// Room for count vertices in one process-wide block that grows to exactly
// the largest request and never shrinks; its contents do not survive a
// growth. Null when a growth cannot be allocated (the old block stays).
gfx::Vertex* GetVertexScratch(uint32_t count);
