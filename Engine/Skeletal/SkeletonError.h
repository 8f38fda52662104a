#pragma once
// Thrown by the skeletal loaders for unreadable, unsupported or inconsistent material.
#include <stdexcept>
#include <string>

namespace Engine::Skeletal {

class SkeletonError : public std::runtime_error {
public:
    explicit SkeletonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine::Skeletal
