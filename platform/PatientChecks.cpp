#include "platform/PatientChecks.h"

namespace dxfsxf {

std::string DriveOfPath(std::string_view path) {
    std::string owned;
    if (path.starts_with("\\\\?\\UNC\\")) {
        owned = "\\\\" + std::string(path.substr(8));
        path = owned;
    } else if (path.starts_with("\\\\?\\")) {
        path.remove_prefix(4);
    }
    if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
    if (!path.starts_with("\\\\")) return {};
    // \\server\share: up to the backslash after the share's name.
    const std::size_t server = path.find('\\', 2);
    if (server == std::string_view::npos) return std::string(path);
    const std::size_t share = path.find('\\', server + 1);
    return std::string(path.substr(0, share));
}

PatientChecks::PatientChecks(std::shared_ptr<WakeSignal> signal, std::function<bool(std::function<void()>)> starts)
    : signal_(std::move(signal)), starts_(std::move(starts)) {}

std::vector<std::string> PatientChecks::TakeUnanswered() {
    std::vector<std::string> drives(unanswered_.begin(), unanswered_.end());
    unanswered_.clear();
    return drives;
}

}  // namespace dxfsxf
