/*
 * Keeps the process-wide device name and listed languages in one function-local static instance
 * behind one mutex; every accessor locks it and the getters return copies.
 */
#include "platform/AppIdentity.h"

namespace vellomir {

AppIdentity& AppIdentity::Instance() {
    static AppIdentity identity;
    return identity;
}

std::string AppIdentity::DeviceName() const {
    std::lock_guard lock(mutex_);
    return deviceName_;
}

void AppIdentity::SetDeviceName(std::string name) {
    std::lock_guard lock(mutex_);
    deviceName_ = name.empty() ? std::string(kDefaultDeviceName) : std::move(name);
}

std::map<int, int> AppIdentity::ListedLanguages() const {
    std::lock_guard lock(mutex_);
    return languages_;
}

bool AppIdentity::IsListed(int lcid) const {
    std::lock_guard lock(mutex_);
    auto it = languages_.find(lcid);
    // A language counts as listed only when its map value is 1, the value AddLanguage stores.
    return it != languages_.end() && it->second == 1;
}

void AppIdentity::ClearLanguages() {
    std::lock_guard lock(mutex_);
    languages_.clear();
}

void AppIdentity::AddLanguage(int lcid) {
    std::lock_guard lock(mutex_);
    languages_[lcid] = 1;
}

}  // namespace vellomir
