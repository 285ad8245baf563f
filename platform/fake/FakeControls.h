// The window's controls for the logic's tests: plain state that the tests
// set up and read back.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/View.h"

namespace dxfsxf::fake {

class FakeControls : public Controls {
public:
    void SetCaption(ControlId id, std::string_view text) override { state_[id].caption = text; }
    void SetBackColor(ControlId id, Color color) override { state_[id].back = color; }
    void SetEnabled(ControlId id, bool enabled) override { state_[id].enabled = enabled; }
    // What the window shows, for the tests: the logic never reads it back.
    std::string Caption(ControlId id) const { return StateOf(id).caption; }
    Color BackColor(ControlId id) const { return StateOf(id).back; }
    bool Enabled(ControlId id) const { return StateOf(id).enabled; }
    bool OptionSelected(ControlId option) const override { return selectedOption == option; }
    std::optional<char> SelectedDrive() const override;
    void SetDriveFromPath(std::string_view path) override;

    ControlId selectedOption = ControlId::Option1_0;
    struct Drive {
        std::optional<char> letter;  // nothing: an entry that names no drive
        std::string text;
    };
    std::vector<Drive> drives{{'c', "c: [SYSTEM]"}, {'d', "d:"}, {'m', "m: [DATA]"}};
    int selectedDrive = -1;

private:
    struct State {
        std::string caption;
        Color back{255, 255, 255};
        bool enabled = true;
    };
    // Every control exists; one never set reads as a new one.
    const State& StateOf(ControlId id) const;
    std::map<ControlId, State> state_;
};

}  // namespace dxfsxf::fake
