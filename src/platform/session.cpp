#include "platform/session.h"

namespace pingwick::platform {

// Moving the lock is the same on every system: the handle goes with it.
InstanceLock::InstanceLock(InstanceLock&& other) noexcept : handle_(other.handle_), state_(other.state_) {
    other.handle_ = NO_HANDLE;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = other.handle_;
        state_ = other.state_;
        other.handle_ = NO_HANDLE;
    }
    return *this;
}

InstanceLock::~InstanceLock() { release(); }

} // namespace pingwick::platform
