// Calls whose time a drive or the network decides run on threads of their
// own; the thread that asked waits for the answer while it answers the
// window, and can stop waiting at any time: the answer that comes later is
// dropped. No one waits for such a thread at the program's end, so a call
// blocked in the system never holds it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace dxfsxf {

// How a worker wakes the thread that waits for its answer.
class WakeSignal {
public:
    virtual ~WakeSignal() = default;
    // From any thread.
    virtual void Wake() = 0;
    // On the waiting thread: returns once woken, once something else it must
    // answer arrives (on Windows, a message for its window), or after at most
    // this long.
    virtual void WaitAWhile(std::uint64_t milliseconds) = 0;
};

// A signal for a waiting thread that answers nothing else.
std::shared_ptr<WakeSignal> PlainWakeSignal();

// Starts job on a thread of its own that nobody waits for; false where no
// thread can be started.
[[nodiscard]] bool StartWorker(std::function<void()> job);

// How long the window's thread waits between two looks at the window: well
// within the 50 ms the search's yield promises.
inline constexpr std::uint64_t kWaitAWhileMilliseconds = 25;

// Runs call on a worker and waits for its answer, asking keepWaiting between
// two waits; nothing once keepWaiting says stop. Where no worker can be
// started, call runs here, as it would without workers.
template <typename T>
std::optional<T> AskOnWorker(std::function<T()> call, const std::shared_ptr<WakeSignal>& signal,
                             const std::function<bool()>& keepWaiting,
                             const std::function<bool(std::function<void()>)>& starts = StartWorker) {
    struct Slot {
        std::mutex mutex;
        std::optional<T> answer;
    };
    auto slot = std::make_shared<Slot>();
    auto shared = std::make_shared<std::function<T()>>(std::move(call));
    const bool started = starts([slot, shared, signal] {
        T answer = (*shared)();
        {
            const std::lock_guard lock(slot->mutex);
            slot->answer = std::move(answer);
        }
        signal->Wake();
    });
    if (!started) return (*shared)();
    for (;;) {
        {
            const std::lock_guard lock(slot->mutex);
            if (slot->answer) return std::move(slot->answer);
        }
        if (!keepWaiting()) return std::nullopt;
        signal->WaitAWhile(kWaitAWhileMilliseconds);
    }
}

}  // namespace dxfsxf
