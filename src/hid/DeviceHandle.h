#pragma once
// An open interface with a reader of its own, that can be closed while others still hold it.
//
// A thread per handle waits in the interface's read and hands every input report to the handle's
// queue (InputReports), so a worker can sleep until a report or a job arrives instead of sitting in a
// read it cannot leave when a job is queued. Reads on the handle take from that queue with the same
// time limits and results as a read of the interface; writes go straight to the interface, while the
// reader waits (the one call that may run beside another on the same interface).
//
// The reader waits in the interface's read for as long as nothing arrives, so an idle handle costs no
// wake-ups. Close cancels that read (HidDevice::CancelReads), waits for the reader to end and then
// closes the interface: nothing runs on a closed interface. From the moment Close starts, every call
// on the handle fails with -1.

#include <memory>
#include <mutex>
#include <thread>

#include "hid/HidBackend.h"
#include "hid/InputReports.h"
#include "hid/ReportBell.h"

namespace vellomir {

class DeviceHandle final : public HidDevice {
public:
    // The reader's buffer: large enough for any report an interface of ours sends.
    static constexpr std::size_t kReaderBufferBytes = 4096;

    // Starts the reader.
    explicit DeviceHandle(std::unique_ptr<HidDevice> device);
    ~DeviceHandle() override;
    DeviceHandle(const DeviceHandle&) = delete;
    DeviceHandle& operator=(const DeviceHandle&) = delete;

    [[nodiscard]] int Write(const std::uint8_t* data, std::size_t length) override;
    // InputReports::Take: the oldest report; device reports are also kept for TakeNotification.
    [[nodiscard]] int ReadTimeout(std::uint8_t* buffer, std::size_t length, int timeoutMs) override;
    // InputReports::TakeNotification: for the notification poll and the link poll.
    [[nodiscard]] int TakeNotification(std::uint8_t* buffer, std::size_t length, int timeoutMs);
    bool NotificationWaiting() const;
    // Every read of the handle (ReadTimeout, TakeNotification) returns -1 from now on; writes still
    // go through and the reader goes on until Close.
    void CancelReads() override;
    // Rings `bell` for every report that arrives from now on (nullptr: none).
    void Watch(std::shared_ptr<ReportBell> bell);

    // Refuses every call from now on and tells the reader to end, without waiting for it.
    void BeginClose();
    // BeginClose, then waits for the reader and closes the interface.
    void Close();
    bool IsOpen() const;

private:
    void ReaderLoop();

    std::unique_ptr<HidDevice> device_;
    InputReports reports_;
    mutable std::mutex writeMutex_;  // guards closed_ and device_, serialises writes with closing
    bool closed_ = false;
    std::mutex closeMutex_;  // one Close at a time
    std::thread reader_;
};

}  // namespace vellomir
