#include "hid/HidapiBackend.h"

#include <hidapi/hidapi.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "common/FileIo.h"
#include "common/Text.h"
#include "common/Trace.h"
#include "hid/HidrawReader.h"
#include "hid/ReportDescriptor.h"
#include "hid/UdevMonitor.h"

namespace vellomir {
namespace {

// hid_init is called once per process; a failure is retried at the next use.
bool EnsureHidapi() {
    static std::mutex mutex;
    static bool initialised = false;
    std::lock_guard lock(mutex);
    if (!initialised) {
        initialised = hid_init() == 0;
        if (!initialised) Trace("hid_init failed");
    }
    return initialised;
}

// An interface opened twice: through hidapi for writing, and as a plain hidraw descriptor for reading.
// The device handle reads on a thread of its own while the worker writes, and must be able to end
// that read at once when it closes the interface; hid_read_timeout cannot be left early, so the reader
// waits in poll() on a descriptor of its own (HidrawReader), which also keeps hidapi's per-device
// state (its error text) to the writing thread. Every open file of a hidraw node receives every input
// report; the writing one's copies are never read and the kernel drops them.
class HidapiDevice final : public HidDevice {
public:
    HidapiDevice(hid_device* writer, std::unique_ptr<HidrawReader> reader,
                 std::map<std::uint8_t, std::size_t> outputReports)
        : writer_(writer), reader_(std::move(reader)), outputReports_(std::move(outputReports)) {}
    ~HidapiDevice() override { hid_close(writer_); }
    HidapiDevice(const HidapiDevice&) = delete;
    HidapiDevice& operator=(const HidapiDevice&) = delete;

    int Write(const std::uint8_t* data, std::size_t length) override {
        if (data == nullptr || length == 0) return -1;
        const auto report = outputReports_.find(data[0]);
        if (report == outputReports_.end()) return hid_write(writer_, data, length);
        const std::size_t full = report->second + 1;  // with the report id byte
        if (length >= full) return hid_write(writer_, data, length);
        std::vector<std::uint8_t> padded(full, 0);
        std::copy_n(data, length, padded.begin());
        return hid_write(writer_, padded.data(), padded.size());
    }

    int ReadTimeout(std::uint8_t* buffer, std::size_t length, int timeoutMs) override {
        return reader_->Read(buffer, length, timeoutMs);
    }

    void CancelReads() override { reader_->Cancel(); }

private:
    hid_device* writer_;
    std::unique_ptr<HidrawReader> reader_;
    std::map<std::uint8_t, std::size_t> outputReports_;
};

// hidapi's text for the last failure of a call without a device (hid_open_path); empty when none.
std::string HidapiErrorText() {
    const wchar_t* text = hid_error(nullptr);
    std::string utf8;
    if (text == nullptr) return utf8;
    for (; *text != L'\0'; ++text)
        AppendUtf8(utf8, static_cast<char32_t>(*text));
    return utf8 == "Success" ? std::string() : utf8;
}

}  // namespace

std::map<std::uint8_t, std::size_t> HidrawOutputReports(const std::string& devnode) {
    const std::filesystem::path node(devnode);
    if (node.parent_path() != "/dev") return {};
    const auto descriptor = ReadWholeFile(
        std::filesystem::path("/sys/class/hidraw") / node.filename() / "device/report_descriptor", 4096);
    if (!descriptor) return {};
    const auto summary = ParseReportDescriptor(
        std::span(reinterpret_cast<const std::uint8_t*>(descriptor->data()), descriptor->size()));
    if (!summary) return {};
    return summary->outputBytes;
}

HidapiBackend::HidapiBackend() {
    EnsureHidapi();
}

HidapiBackend::~HidapiBackend() {
    StopHotplug();
}

std::vector<HidInterfaceInfo> HidapiBackend::Enumerate() {
    std::vector<HidInterfaceInfo> list;
    if (!EnsureHidapi()) return list;
    hid_device_info* all = hid_enumerate(0, 0);
    for (const hid_device_info* entry = all; entry != nullptr; entry = entry->next) {
        HidInterfaceInfo info;
        info.path = entry->path ? entry->path : "";
        info.vendorId = entry->vendor_id;
        info.productId = entry->product_id;
        info.releaseNumber = entry->release_number;
        info.interfaceNumber = entry->interface_number;
        info.usagePage = entry->usage_page;
        info.usage = entry->usage;
        list.push_back(std::move(info));
    }
    hid_free_enumeration(all);
    return list;
}

std::unique_ptr<HidDevice> HidapiBackend::OpenPath(const std::string& path) {
    OpenFailure why;
    return TryOpenPath(path, why);
}

std::unique_ptr<HidDevice> HidapiBackend::TryOpenPath(const std::string& path, OpenFailure& why) {
    why = {};
    if (!EnsureHidapi()) {
        why.message = "hid_init failed";
        return nullptr;
    }
    errno = 0;
    hid_device* writer = hid_open_path(path.c_str());
    std::unique_ptr<HidrawReader> reader = writer != nullptr ? HidrawReader::Open(path) : nullptr;
    if (reader != nullptr)
        return std::make_unique<HidapiDevice>(writer, std::move(reader), HidrawOutputReports(path));

    const int error = errno;
    why.message = writer == nullptr ? HidapiErrorText() : std::string();
    if (why.message.empty() && error != 0) why.message = std::strerror(error);
    if (writer != nullptr) hid_close(writer);  // the reading open failed
    // hidapi may have called other functions after the failed open(2); asking the node itself is
    // the reliable way to tell missing permission from other failures.
    why.permissionDenied = error == EACCES || error == EPERM ||
                           (::access(path.c_str(), R_OK | W_OK) != 0 && (errno == EACCES || errno == EPERM));
    Trace("HidapiBackend: opening %s (hid_open_path) failed%s: %s", path.c_str(),
          why.permissionDenied ? ", permission denied" : "", why.message.c_str());
    return nullptr;
}

bool HidapiBackend::StartHotplug(HotplugListener listener) {
    std::lock_guard lock(hotplugMutex_);
    if (monitor_) return false;
    auto monitor = std::make_unique<UdevMonitor>();
    if (!monitor->Start(std::move(listener))) return false;
    monitor_ = std::move(monitor);
    return true;
}

void HidapiBackend::StopHotplug() {
    std::unique_ptr<UdevMonitor> monitor;
    {
        std::lock_guard lock(hotplugMutex_);
        monitor = std::move(monitor_);
    }
    if (monitor) monitor->Stop();
}

}  // namespace vellomir
