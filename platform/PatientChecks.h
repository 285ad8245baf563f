// The checks of a path whose drive may not answer at once (a share, a
// network, removable or optical drive, a drive that is gone): each runs on a
// worker while the window's thread waits and answers its window, for as long
// as the window logic lets it. A check it stops waiting for answers as "not
// there", and its drive is remembered as one that did not answer: the
// checks of the same drive after it answer so at once, until the logic
// takes the list.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DrivePath.h"
#include "platform/Worker.h"

namespace dxfsxf {

class PatientChecks {
public:
    // starts: how a worker is started (false: none can be, and the check runs here).
    PatientChecks(std::shared_ptr<WakeSignal> signal, std::function<bool(std::function<void()>)> starts);

    // Whether to go on waiting: asked between two waits, on the waiting thread.
    void WaitWith(std::function<bool()> keepWaiting) { keepWaiting_ = std::move(keepWaiting); }

    // The check of a path, on a worker where mayWait, else here.
    template <typename T>
    T Check(const std::string& path, bool mayWait, std::function<T()> check, T unanswered) {
        if (!mayWait) return check();
        const std::string drive = DriveOfPath(path);
        if (unanswered_.count(drive)) return unanswered;
        auto answer = Wait<T>(std::move(check));
        if (answer) return std::move(*answer);
        unanswered_.insert(drive);
        return unanswered;
    }

    // A call that may wait, on a worker, for as long as keepWaiting lets it
    // (by default, the checks' own); nothing once it stops waiting.
    template <typename T>
    std::optional<T> Wait(std::function<T()> call, std::function<bool()> keepWaiting = nullptr) {
        if (!keepWaiting) keepWaiting = keepWaiting_ ? keepWaiting_ : [] { return true; };
        return AskOnWorker<T>(std::move(call), signal_, keepWaiting, starts_);
    }

    // The drives whose checks were not answered since the last call.
    std::vector<std::string> TakeUnanswered();

private:
    std::shared_ptr<WakeSignal> signal_;
    std::function<bool(std::function<void()>)> starts_;
    std::function<bool()> keepWaiting_;
    std::set<std::string> unanswered_;
};

}  // namespace dxfsxf
