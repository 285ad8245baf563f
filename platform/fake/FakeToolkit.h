// The toolkit for the window logic's tests: plain state that the
// tests set up and read back.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Toolkit.h"
#include "platform/fake/FakeFiles.h"
#include "platform/fake/FakeOs.h"

namespace dxfsxf::fake {

struct ShownMessage {
    std::string prompt;
    std::string title;
    MessageIcon icon;
    bool yesNo = false;  // asked はい / いいえ
};

class FakeToolkit : public Toolkit {
public:
    // os: where the Open-with dialog keeps the user's pick, as Windows does.
    explicit FakeToolkit(CallLog* log = nullptr, FakeOs* os = nullptr);

    bool PreviousInstance() override { return previousInstance; }
    void ShowPreviousInstance() override { Log("show previous"); }
    void LoadWindow() override;
    std::string OwnDirectory() override { return ownDirectory; }
    TwipSize ScreenSize() override { return screen; }
    TwipSize WindowSize() override { return window; }
    void MoveWindowTo(float left, float top) override;
    short MousePointerShape() override { return pointer; }
    void SetMousePointerShape(short shape) override;
    bool PumpEvents() override;
    void ShowBusyOnTaskbar(bool busy) override;
    std::uint64_t Milliseconds() override { return now; }
    void ShowMessage(const std::string& prompt, const std::string& title, MessageIcon icon) override;
    bool AskYesNo(const std::string& prompt, const std::string& title, MessageIcon icon) override;
    bool OpenWithDialog(const std::string& file) override;
    void UnloadWindow() override;
    void EndProgram() override;

    bool previousInstance = false;
    std::string ownDirectory = "C:\\Program Files\\dxfsxf";
    TwipSize screen{19200, 14400};
    TwipSize window{4125, 4620};
    float left = 0, top = 0;
    short pointer = 0;
    std::vector<ShownMessage> messages;
    bool answerYes = false;  // the user's answer to はい / いいえ
    bool dialogShows = true;
    // The ProgID the user picks in the Open-with dialog, which Windows then keeps as the choice.
    std::optional<std::string> dialogPick;
    std::vector<std::string> dialogsShown;  // the files the Open-with dialog was shown for
    // What arrives during a pump pass: the test's clicks, as queued messages would.
    std::function<void()> onPump;
    bool taskbarBusy = false;  // the taskbar button's progress as last set
    std::uint64_t now = 0;
    std::uint64_t millisecondsPerPump = 0;  // time that passes between two pump passes
    bool windowGone = false;
    bool loaded = false;
    bool unloaded = false;
    bool ended = false;

private:
    void Log(std::string entry);
    CallLog* log_;
    FakeOs* os_;
};

}  // namespace dxfsxf::fake
