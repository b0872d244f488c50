#pragma once
// Reads the input reports of a hidraw node from a file descriptor of its own, with a wait that another
// thread can end at once.
//
// hidapi offers no way to leave hid_read_timeout early and does not show its descriptor, so a reader
// that waits for ever could not be closed. This reader waits in poll() on the node and on an eventfd
// that Cancel() signals. A hidraw read returns exactly one report (report id 0 absent, any other id
// first), which is what hid_read_timeout returns on the same node.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vellomir {

class HidrawReader {
public:
    // Opens `devnode` for reading; nullptr with errno set when it cannot be opened.
    static std::unique_ptr<HidrawReader> Open(const std::string& devnode);
    // Takes ownership of `fd`, any descriptor that delivers one report per read (made non-blocking
    // here). nullptr when no eventfd can be made (fd is closed then).
    static std::unique_ptr<HidrawReader> Adopt(int fd);
    ~HidrawReader();
    HidrawReader(const HidrawReader&) = delete;
    HidrawReader& operator=(const HidrawReader&) = delete;

    // Waits up to timeoutMs (-1: for ever) for one report and copies at most `length` bytes of it.
    // Returns the bytes copied, 0 when nothing arrived in time, -1 when the node is gone (unplugged),
    // on a read error, or once Cancel has been called.
    int Read(std::uint8_t* buffer, std::size_t length, int timeoutMs);
    // Ends the read waiting now and makes every later one return -1. Any thread, any time.
    void Cancel();

private:
    HidrawReader(int fd, int cancelFd) : fd_(fd), cancelFd_(cancelFd) {}

    const int fd_;
    const int cancelFd_;  // eventfd: readable once Cancel ran
};

}  // namespace vellomir
