/*
 * Strips a "\\?\" prefix first, then cuts the path after its drive colon or its share name.
 */
#include "platform/DrivePath.h"

namespace dxfsxf {

std::string DriveOfPath(std::string_view path) {
    // Outlives the branch below because path, a view, may point into it.
    std::string owned;
    if (path.starts_with("\\\\?\\UNC\\")) {
        owned = "\\\\" + std::string(path.substr(8));
        path = owned;
    } else if (path.starts_with("\\\\?\\")) {
        path.remove_prefix(4);
    }
    if (StartsWithDriveLetter(path)) return std::string(path.substr(0, 2));
    if (!path.starts_with("\\\\")) return {};
    // \\server\share: up to the backslash after the share's name.
    const std::size_t server = path.find('\\', 2);
    if (server == std::string_view::npos) return std::string(path);
    const std::size_t share = path.find('\\', server + 1);
    // Without a further backslash, share is npos and the whole path stays.
    return std::string(path.substr(0, share));
}

}  // namespace dxfsxf
