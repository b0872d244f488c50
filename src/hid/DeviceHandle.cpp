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
    // device_ stays until the reader has been joined; only the read is cancelled beside it.
    for (;;) {
        const int got = device_->ReadTimeout(buffer.data(), buffer.size(), -1);
        if (got < 0) {
            // Closing (the read was cancelled), unplugged, or a read error the interface does not
            // recover from.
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

void DeviceHandle::CancelReads() {
    reports_.Fail();
}

void DeviceHandle::Watch(std::shared_ptr<ReportBell> bell) {
    reports_.Watch(std::move(bell));
}

void DeviceHandle::BeginClose() {
    {
        std::lock_guard lock(writeMutex_);  // a write in progress ends first
        closed_ = true;
        if (device_) device_->CancelReads();
    }
    reports_.Fail();
}

void DeviceHandle::Close() {
    std::lock_guard closing(closeMutex_);
    BeginClose();
    if (reader_.joinable()) reader_.join();
    // Nobody uses the interface any more: writes are refused and the reader has ended.
    std::unique_ptr<HidDevice> device;
    {
        std::lock_guard lock(writeMutex_);
        device = std::move(device_);
    }
    device.reset();
}

bool DeviceHandle::IsOpen() const {
    std::lock_guard lock(writeMutex_);
    return !closed_;
}

}  // namespace vellomir
