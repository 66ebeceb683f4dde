// The input probe: opens the SDL window, pumps its events into the keyboard
// and mouse records, and prints what the records receive, one line each:
//   typed N        a character or key command left the typed queue
//   pressed N      a key code was pressed
//   buttons N      the mouse buttons changed to N
//   double N       a double click of the buttons N
// It reads commands from stdin, one a line:
//   mark LABEL     prints "mark LABEL" (lets a script cut the output)
//   copy           copies "Engine text \xE9" (Latin-1) with the engine's copy
//   put-object     puts a "CObject 2.0" block, then prints "object 1"
//   read           prints "text UTF-8..." from the engine's text read (or
//                  "text-none") and "object 0/1" for the "CObject 2.0" block
//   edit           from now on the records go to a screen window holding a
//                  focused edit box (keys typed then reach the edit box, not
//                  the "typed" lines); prints "edit ready"
//   edit-text      prints "edit UTF-8..." with the edit box's text
//   quit
// The Xvfb checks drive it with xdotool and xclip. Usage: input-probe [seconds]
#include "app/MainWindowServices.h"
#include "app/input/MainWindowInput.h"
#include "foundation/system/ClipboardBlock.h"
#include "foundation/system/FrameworkServices.h"
#include "foundation/text/String.h"
#include "graphics/frames/StandAloneFrame.h"
#include "ui/controls/edit/Edit.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ScreenWindow.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr const char* kObjectFormat = "CObject 2.0";

void AppendUtf8(std::string& out, uint32_t code)
{
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

std::string ToUtf8(const CJString& text)
{
    std::string utf8;
    for (uint32_t i = 0; i < text.GetLength(); ++i)
        AppendUtf8(utf8, text.GetAtOrZero(i));
    return utf8;
}

// The toolkit side of the probe: a screen window over an off-screen frame
// with one focused edit box, so that real key presses (Ctrl+V) run the
// screen window's clipboard keys into the edit box.
struct EditScene {
    CStandAloneFrame m_Frame;
    std::unique_ptr<CScreenWindow> m_pScreen;
    CJEdit* m_pEdit = nullptr;

    EditScene()
    {
        m_Frame.Create(320, 240, 32);
        m_pScreen = std::make_unique<CScreenWindow>(&m_Frame, nullptr);
        m_pEdit = new CJEdit(m_pScreen.get());
        m_pEdit->SetRect({ 10, 10, 300, 30 });
        m_pScreen->AddChild(m_pEdit, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);
        m_pScreen->ActivateChild(m_pEdit);
    }
};

std::unique_ptr<EditScene> g_pEditScene;

bool HasObjectBlock()
{
    CClipboardBlock block;
    uint32_t size = 0;
    return block.Read(kObjectFormat, &size) != nullptr;
}

void RunCommand(const std::string& line, bool& quit)
{
    if (line.rfind("mark ", 0) == 0) {
        std::printf("%s\n", line.c_str());
    } else if (line == "copy") {
        const bool copied = CopyTextToClipboard(CJString("Engine text \xE9"));
        std::printf("copied %d\n", copied ? 1 : 0);
    } else if (line == "put-object") {
        const char data[] = "object bytes";
        PutClipboardBytes(kObjectFormat, data, sizeof(data));
        std::printf("object %d\n", HasObjectBlock() ? 1 : 0);
    } else if (line == "read") {
        CClipboardBlock block;
        CJString text;
        if (block.ReadText(text))
            std::printf("text %s\n", ToUtf8(text).c_str());
        else
            std::printf("text-none\n");
        std::printf("object %d\n", HasObjectBlock() ? 1 : 0);
    } else if (line == "edit") {
        if (!g_pEditScene)
            g_pEditScene = std::make_unique<EditScene>();
        std::printf("edit ready\n");
    } else if (line == "edit-text") {
        std::printf("edit %s\n", g_pEditScene ? ToUtf8(g_pEditScene->m_pEdit->GetTitle()).c_str() : "-");
    } else if (line == "quit") {
        quit = true;
    }
}

void ReportRecords(uint32_t& lastButtons)
{
    CKeyboardState* keyboard = GetKeyboardState();
    while (uint32_t value = keyboard->PopTypedCharacter())
        std::printf("typed %u\n", value);
    while (uint32_t code = keyboard->TakeNextPressedKey())
        std::printf("pressed %u\n", code);
    CMouseState* mouse = GetMouseState();
    for (uint32_t bit = 1; bit <= 16; bit <<= 1) {
        if (mouse->TakeDoubleClick(bit))
            std::printf("double %u\n", bit);
    }
    if (mouse->GetButtons() != lastButtons) {
        lastButtons = mouse->GetButtons();
        std::printf("buttons %u\n", lastButtons);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "input-probe: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Input Probe", 0, 0, 320, 240, SDL_WINDOW_SHOWN);
    if (!window) {
        std::fprintf(stderr, "input-probe: %s\n", SDL_GetError());
        return 1;
    }
    SetMainWindowHandle(window);
    InstallMainWindowServices();
    AttachMainWindowInput(window);
    SDL_StartTextInput();
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("ready %u\n", SDL_GetWindowID(window));

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::string pending;
    uint32_t lastButtons = 0;
    bool quit = false;
    while (!quit && std::chrono::steady_clock::now() < end) {
        PumpWindowsMessages();
        if (g_pEditScene)
            g_pEditScene->m_pScreen->Update(0.005f);
        else
            ReportRecords(lastButtons);
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof(buffer));
        if (got > 0)
            pending.append(buffer, size_t(got));
        for (size_t newline; !quit && (newline = pending.find('\n')) != std::string::npos;) {
            RunCommand(pending.substr(0, newline), quit);
            pending.erase(0, newline + 1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    g_pEditScene.reset();
    DetachMainWindowInput();
    SetFrameworkServices(nullptr);
    SetMainWindowHandle(nullptr);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
