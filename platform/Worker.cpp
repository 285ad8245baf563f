#include "platform/Worker.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace dxfsxf {

namespace {
class PlainSignal : public WakeSignal {
public:
    void Wake() override {
        {
            const std::lock_guard lock(mutex_);
            woken_ = true;
        }
        wake_.notify_all();
    }
    void WaitAWhile(std::uint64_t milliseconds) override {
        std::unique_lock lock(mutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return woken_; });
        woken_ = false;
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool woken_ = false;
};
}  // namespace

std::shared_ptr<WakeSignal> PlainWakeSignal() { return std::make_shared<PlainSignal>(); }

bool StartWorker(std::function<void()> job) {
    try {
        std::thread(std::move(job)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

}  // namespace dxfsxf
