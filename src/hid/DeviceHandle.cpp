#include "hid/DeviceHandle.h"

#include <vector>

#include "common/ThreadName.h"

namespace vellomir {

DeviceHandle::DeviceHandle(std::unique_ptr<HidDevice> device) : device_(std::move(device)) {
    if (device_) {
        reader_ = std::thread([this] { ReaderLoop(); });
    } else {
        closed_ = true;
        reports_.Fail();
    }
}

DeviceHandle::~DeviceHandle() {
    Close();
}

void DeviceHandle::ReaderLoop() {
    NameThisThread("vm-hid-reader");
    std::vector<std::uint8_t> buffer(kReaderBufferBytes);
    while (!stopping_.load()) {
        const int got = device_->ReadTimeout(buffer.data(), buffer.size(), kReaderReadMs);
        if (got < 0) {
            // Unplugged (or a read error, which the interface does not recover from).
            reports_.Fail();
            return;
        }
        if (got > 0) reports_.Push(buffer.data(), static_cast<std::size_t>(got));
    }
}

int DeviceHandle::Write(const std::uint8_t* data, std::size_t length) {
    std::lock_guard lock(writeMutex_);
    return closed_ ? -1 : device_->Write(data, length);
}

int DeviceHandle::ReadTimeout(std::uint8_t* buffer, std::size_t length, int timeoutMs) {
    return reports_.Take(buffer, length, timeoutMs);
}

int DeviceHandle::TakeNotification(std::uint8_t* buffer, std::size_t length, int timeoutMs) {
    return reports_.TakeNotification(buffer, length, timeoutMs);
}

bool DeviceHandle::NotificationWaiting() const {
    return reports_.NotificationWaiting();
}

void DeviceHandle::Watch(std::shared_ptr<ReportBell> bell) {
    reports_.Watch(std::move(bell));
}

void DeviceHandle::BeginClose() {
    {
        std::lock_guard lock(writeMutex_);  // a write in progress ends first
        closed_ = true;
    }
    stopping_.store(true);
    reports_.Fail();
}

void DeviceHandle::Close() {
    std::lock_guard closing(closeMutex_);
    BeginClose();
    if (reader_.joinable()) reader_.join();
    // Nobody uses the interface any more: writes are refused and the reader has ended.
    device_.reset();
}

bool DeviceHandle::IsOpen() const {
    std::lock_guard lock(writeMutex_);
    return !closed_;
}

}  // namespace vellomir
