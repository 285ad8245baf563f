#include "platform/PatientChecks.h"

namespace dxfsxf {

PatientChecks::PatientChecks(std::shared_ptr<WakeSignal> signal, std::function<bool(std::function<void()>)> starts)
    : signal_(std::move(signal)), starts_(std::move(starts)) {}

std::vector<std::string> PatientChecks::TakeUnanswered() {
    std::vector<std::string> drives(unanswered_.begin(), unanswered_.end());
    unanswered_.clear();
    return drives;
}

}  // namespace dxfsxf
