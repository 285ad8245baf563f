// The main window's logic: start-up, the association probes, the program
// search and the registrations. It owns the window's state and decisions and
// reaches Windows only through the platform interfaces.
#pragma once

#include <string>

#include "app/FileKind.h"
#include "app/TargetProgram.h"
#include "platform/Controls.h"
#include "platform/OsServices.h"
#include "platform/Toolkit.h"

namespace dxfsxf {

class Formdxfsxf {
public:
    Formdxfsxf(OsServices& os, Toolkit& toolkit, Controls& controls);

    void Form_Load();
    // A click on one of the command buttons, passed on to its handler.
    void OnClick(ControlId button);
    void Command1_Click();  // search
    void Command2_Click();  // register DXF
    void Command3_Click();  // register SFC
    void Command4_Click();  // exit

    void DXFCHK();
    void SXFCHK();
    void VERCHK();

    const std::string& GetWinDir() const { return WinDir; }
    short GetSavedPointer() const { return SavedPointer; }

private:
    void Probe(const FileKind& kind);
    void DisableRegistration();
    void GreyResultLabels();
    void Register(const FileKind& kind);
    long WriteClassesDefault(std::string_view subKey, const std::string& value);
    const TargetProgram& SelectedTarget() const;

    OsServices& os_;
    Toolkit& toolkit_;
    Controls& controls_;

    std::string WinDir;
    short SavedPointer = 0;
};

}  // namespace dxfsxf
