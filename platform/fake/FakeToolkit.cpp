#include "platform/fake/FakeToolkit.h"

namespace dxfsxf::fake {

FakeToolkit::FakeToolkit(CallLog* log, FakeOs* os) : log_(log), os_(os) {}

void FakeToolkit::Log(std::string entry) {
    if (log_) log_->push_back(std::move(entry));
}

void FakeToolkit::LoadWindow() {
    loaded = true;
    Log("load");
}

void FakeToolkit::MoveWindowTo(float newLeft, float newTop) {
    left = newLeft;
    top = newTop;
}

void FakeToolkit::SetMousePointerShape(short shape) {
    pointer = shape;
    Log("pointer " + std::to_string(shape));
}

void FakeToolkit::ShowBusyOnTaskbar(bool busy) {
    taskbarBusy = busy;
    Log(busy ? "taskbar busy" : "taskbar clear");
}

bool FakeToolkit::PumpEvents() {
    Log("pump");
    now += millisecondsPerPump;
    if (onPump) onPump();
    return !windowGone;
}

void FakeToolkit::ShowMessage(const std::string& prompt, const std::string& title, MessageIcon icon) {
    messages.push_back({prompt, title, icon});
    Log("message " + title);
}

bool FakeToolkit::AskYesNo(const std::string& prompt, const std::string& title, MessageIcon icon) {
    messages.push_back({prompt, title, icon, true});
    Log("ask " + title);
    return answerYes;
}

bool FakeToolkit::OpenWithDialog(const std::string& file) {
    Log("open with " + file);
    if (!dialogShows) return false;
    dialogsShown.push_back(file);
    if (dialogPick && os_) os_->KeepOpenWithPick(file, *dialogPick);
    return true;
}

void FakeToolkit::UnloadWindow() {
    unloaded = true;
    Log("unload");
}

void FakeToolkit::EndProgram() {
    ended = true;
    Log("end");
}

}  // namespace dxfsxf::fake
