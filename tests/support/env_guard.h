// Restores an environment variable to what it was when the test began.
// Header-only.
#pragma once

#include <optional>
#include <string>

#include "platform/environment.h"

namespace pingwick::test {

class EnvGuard {
public:
    explicit EnvGuard(std::string name) : name_(std::move(name)), saved_(platform::env(name_.c_str())) {}
    ~EnvGuard() { platform::set_env(name_.c_str(), saved_); }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

} // namespace pingwick::test
