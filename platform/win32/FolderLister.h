// The search's folder lister on Windows: the program walks the tree itself (TreeWalk),
// so that it can yield to the event pump and stop, and so that no path it
// builds is written into a fixed buffer (dbghelp's SearchTreeForFileW writes
// past its buffer on long paths, deep trees and looping links). This is the
// walk's folder lister, over FindFirstFileExW.
#pragma once

#include "platform/TreeWalk.h"

namespace dxfsxf::win32 {

class Win32FolderLister : public FolderLister {
public:
    Listing List(std::u16string folder, const std::function<bool(const FolderEntry&)>& each) override;
    bool IsThere(const std::u16string& root) override;
    bool SameName(std::u16string_view a, std::u16string_view b) override;
    std::uint64_t Milliseconds() override;
    std::shared_ptr<WakeSignal> NewWakeSignal() override;
};

// A signal whose wait also returns when a message arrives for the waiting
// thread's windows, so that the window answers while it waits.
std::shared_ptr<WakeSignal> WindowWakeSignal();

}  // namespace dxfsxf::win32
