/*
 * Runs HTTP GET requests through the libcurl loaded at run time. A Request owns one easy handle,
 * regroups the answer into blocks of kTransferBlockBytes, and calls an open handler once and a
 * block handler per block. FetchText and DownloadFile build on it. The running_ flag is set to 1
 * at the start of each transfer and cleared by CancelTransfer; the write and progress callbacks
 * poll it and abort, and Run then reports kTransferCancelled. Error text goes straight into
 * HttpTransfer's lastError_ through a reference the Request holds, so a handler's message wins
 * over libcurl's.
 */
#include "update/HttpTransfer.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "common/Encoding.h"
#include "common/Trace.h"
#include "update/CurlLibrary.h"
#include "update/PartFile.h"

namespace vellomir {

namespace {

constexpr const char* kAgentName = "IIC2.0/PC 5.5.0000";
constexpr long kConnectTimeoutSeconds = 30;
// A transfer that delivers nothing for this long has failed.
constexpr long kStallSeconds = 60;

// One request: cuts the answer into blocks of kTransferBlockBytes and hands each to the caller's
// handlers; stops when the running flag is cleared or a handler fails. Why it failed goes to `error`.
class Request {
public:
    using OpenHandler = std::function<bool(const CurlLibrary&, CURL*)>;
    using BlockHandler = std::function<bool(const char*, std::size_t)>;

    Request(const CurlLibrary& lib, std::atomic<int>& running, std::string& error)
        : lib_(lib), running_(running), error_(error) {}
    // Frees the header list and the handle even when Run was never reached.
    ~Request() {
        if (headers_ != nullptr) lib_.slistFreeAll(headers_);
        if (curl_ != nullptr) lib_.easyCleanup(curl_);
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // The session: false when libcurl is missing or no handle can be made.
    bool Create() {
        if (!lib_.Loaded()) {
            error_ = "libcurl could not be loaded: " + lib_.Error();
            Trace("HTTP transfer: %s", error_.c_str());
            return false;
        }
        curl_ = lib_.easyInit();
        if (curl_ == nullptr) error_ = "libcurl could not create a session";
        return curl_ != nullptr;
    }

    // Runs the request. `onOpen` is called once the answer starts (or, for an empty answer, once it
    // ended), `onBlock` for every block.
    TransferResult Run(const std::string& url, OpenHandler onOpen, BlockHandler onBlock) {
        onOpen_ = std::move(onOpen);
        onBlock_ = std::move(onBlock);
        block_.reserve(kTransferBlockBytes);
        for (const char* header : {"Accept: */*", "Cache-Control: no-cache", "Pragma: no-cache"})
            headers_ = lib_.slistAppend(headers_, header);

        // Through the pointer there is no type check: every value below has the type libcurl reads
        // for its option (long, char*, a callback pointer, a data pointer).
        const auto setopt = lib_.easySetopt;

        setopt(curl_, CURLOPT_URL, url.c_str());
        setopt(curl_, CURLOPT_USERAGENT, kAgentName);
        setopt(curl_, CURLOPT_HTTPHEADER, headers_);
        setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        setopt(curl_, CURLOPT_FOLLOWLOCATION, 1L);
        setopt(curl_, CURLOPT_MAXREDIRS, 10L);
        // Keeps libcurl from using signals, which matters because transfers run on the worker
        // thread.
        setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        setopt(curl_, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        // Together with LOW_SPEED_TIME, a rate below 1 byte per second for kStallSeconds (60)
        // fails the transfer.
        setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        setopt(curl_, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        // This is only a size hint; libcurl may still hand OnData chunks of any size, and OnData
        // regroups them.
        setopt(curl_, CURLOPT_BUFFERSIZE, static_cast<long>(kTransferBlockBytes));
        setopt(curl_, CURLOPT_WRITEFUNCTION, &Request::OnData);
        setopt(curl_, CURLOPT_WRITEDATA, this);
        // The progress callback also runs while the server sends nothing, so a cancel is seen then.
        setopt(curl_, CURLOPT_NOPROGRESS, 0L);
        setopt(curl_, CURLOPT_XFERINFOFUNCTION, &Request::OnProgress);
        setopt(curl_, CURLOPT_XFERINFODATA, this);

        CURLcode rc = lib_.easyPerform(curl_);
        if (rc != CURLE_OK) {
            // cancelled_ was set by a callback just before it made libcurl abort, so this error is
            // a cancel rather than a failure.
            if (cancelled_) return kTransferCancelled;
            // error_ may already hold a handler's reason, such as a file that could not be
            // created; that reason is kept.
            if (error_.empty()) error_ = lib_.easyStrerror(rc);
            Trace("HTTP transfer of %s failed: %s", url.c_str(), error_.c_str());
            return kTransferFailed;
        }
        // For an empty answer OnData never runs, so Open happens here. The tail shorter than a
        // block is also flushed here: a 25000-byte answer gives two 10240-byte blocks in OnData
        // and the remaining 4520 bytes here.
        if (!Open() || !FlushBlock()) {
            if (error_.empty()) error_ = "the answer could not be taken";
            return kTransferFailed;
        }
        // A cancel that arrives after the last byte still makes the result kTransferCancelled.
        return running_.load() != 0 ? kTransferDone : kTransferCancelled;
    }

private:
    bool Open() {
        // opened_ makes sure onOpen_ runs at most once, whether it is reached from OnData or from
        // Run.
        if (opened_) return true;
        opened_ = true;
        return onOpen_(lib_, curl_);
    }

    bool FlushBlock() {
        if (block_.empty()) return true;
        bool ok = onBlock_(block_.data(), block_.size());
        block_.clear();
        return ok;
    }

    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Request*>(user);
        std::size_t bytes = size * count;
        // Returning fewer bytes than were given makes libcurl abort with a write error.
        if (self->running_.load() == 0) {
            self->cancelled_ = true;
            return 0;
        }
        if (!self->Open()) return 0;
        std::size_t used = 0;
        while (used < bytes) {
            // take is bounded by the room left in the block. For example, with 8000 bytes already
            // in the block and a 5000-byte chunk, 2240 bytes fill and flush the block, and the
            // next pass starts a new block with 2760.
            std::size_t take = std::min(bytes - used, kTransferBlockBytes - self->block_.size());
            self->block_.append(data + used, take);
            used += take;
            if (self->block_.size() == kTransferBlockBytes) {
                if (!self->FlushBlock()) return 0;
                // Checked after each full block, so a cancel takes effect once the current block
                // has been handed over.
                if (self->running_.load() == 0) {
                    self->cancelled_ = true;
                    return 0;
                }
            }
        }
        return bytes;
    }

    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* self = static_cast<Request*>(user);
        // A nonzero return aborts the transfer. This callback also runs while no data arrives.
        if (self->running_.load() != 0) return 0;
        self->cancelled_ = true;
        return 1;
    }

    const CurlLibrary& lib_;
    std::atomic<int>& running_;
    std::string& error_;
    CURL* curl_ = nullptr;
    curl_slist* headers_ = nullptr;
    OpenHandler onOpen_;
    BlockHandler onBlock_;
    std::string block_;
    bool opened_ = false;
    bool cancelled_ = false;
};

}  // namespace

int DownloadPercent(std::uint64_t received, std::uint64_t announced) {
    // This also covers an unknown length (announced stays 0) and avoids a division by zero.
    if (announced < kTransferBlockBytes) return -1;
    // For example, 51200 of 102400 bytes gives 10 + 45 = 55. More bytes than announced would go
    // past 100, hence the clamp.
    std::uint64_t percent = 10 + 90 * received / announced;
    return percent > 100 ? 100 : static_cast<int>(percent);
}

TransferResult HttpTransfer::FetchText(const std::string& url, std::string& text) {
    // Cleared first, so a failure leaves text empty.
    text.clear();
    running_.store(1);
    lastError_.clear();
    Request request(Curl(), running_, lastError_);
    if (!request.Create()) return kTransferNoHandle;
    std::string bytes;
    TransferResult result = request.Run(
        url, [](const CurlLibrary&, CURL*) { return true; },
        [&bytes](const char* data, std::size_t size) {
            // The limit is checked before appending; returning false fails the transfer.
            if (bytes.size() + size > kMaxTextAnswerBytes) return false;
            bytes.append(data, size);
            return true;
        });
    // A cancelled fetch still returns the bytes received so far, converted.
    if (result == kTransferFailed) return result;
    text = AnsiToUtf8(bytes);
    return result;
}

TransferResult HttpTransfer::DownloadFile(const std::string& url, const std::filesystem::path& file,
                                          const ProgressSink& progress) {
    running_.store(1);
    lastError_.clear();
    Post(progress, 0);
    Request request(Curl(), running_, lastError_);
    if (!request.Create()) return kTransferNoHandle;
    Post(progress, 2);

    PartFile out;
    std::uint64_t announced = 0;
    std::uint64_t received = 0;
    bool writeFailed = false;
    // The old file is deleted only once the answer starts, so an address that never opens leaves
    // it in place.
    auto onOpen = [&](const CurlLibrary& lib, CURL* curl) {
        Post(progress, 8);
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (!out.Create(file)) {
            lastError_ = "cannot create " + file.string();
            Trace("DownloadFile: %s", lastError_.c_str());
            return false;
        }
        curl_off_t length = -1;
        // Without a known length, announced stays 0 and DownloadPercent shows no rising values.
        if (lib.easyGetinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0) {
            announced = static_cast<std::uint64_t>(length);
        }
        Post(progress, 10);
        return true;
    };
    auto onBlock = [&](const char* data, std::size_t size) {
        if (!out.Write(data, size)) {
            // A file with a hole in it is worse than none: the download fails.
            writeFailed = true;
            return false;
        }
        received += size;
        int percent = DownloadPercent(received, announced);
        if (percent >= 0) Post(progress, percent);
        return true;
    };
    TransferResult result = request.Run(url, onOpen, onBlock);
    // This replaces libcurl's generic write-error text with the file's name.
    if (writeFailed) {
        lastError_ = "writing " + file.string() + " failed";
        Trace("DownloadFile: %s", lastError_.c_str());
    }
    if (result == kTransferFailed) return result;
    // Commit runs only for a completed transfer. A cancelled one skips it but still posts 100
    // below.
    if (result == kTransferDone && !out.Commit()) {
        lastError_ = "storing " + file.string() + " failed";
        return kTransferFailed;
    }
    Post(progress, 100);
    return result;
}

const CurlLibrary& HttpTransfer::Curl() const {
    // curl_ is null unless a library was passed to the constructor.
    return curl_ != nullptr ? *curl_ : SharedCurlLibrary();
}

void HttpTransfer::Post(const ProgressSink& progress, int percent) {
    // lastPosted_ is not reset between transfers, and repeated values are never posted.
    if (!progress || percent == lastPosted_) return;
    lastPosted_ = percent;
    progress(percent);
}

}  // namespace vellomir
