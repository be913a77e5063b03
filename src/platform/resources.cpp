/*
 * Finds an embedded resource by exact name; yields its data, or nullopt when none matches.
 */
#include "platform/resources.h"

namespace platform {

std::optional<std::string_view> findResource(std::string_view name) {
    for (const auto& resource : embeddedResources())
        if (resource.name == name) return resource.data;
    return std::nullopt;
}

}  // namespace platform
