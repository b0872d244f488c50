#pragma once
// The running instance's end of the local socket: it listens at the socket path (taking over a
// socket a crashed instance left behind, which is safe while this process holds the instance lock)
// and hands each request it understands to `onRequest` on the UI thread, after it has answered.

#include <QObject>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/InstanceRequest.h"
#include "app/InstanceSocket.h"

class QSocketNotifier;

namespace vellomir {

class InstanceServer : public QObject {
public:
    using Handler = std::function<void(InstanceRequest)>;

    InstanceServer(std::filesystem::path socketPath, Handler onRequest);
    ~InstanceServer() override;

    // Starts listening; false (with the reason in the trace) when the socket cannot be made.
    bool Listen();

private:
    struct Client {
        UniqueFd fd;
        QSocketNotifier* notifier = nullptr;  // a child of the server
        std::string received;
    };

    void Accept();
    void Read(Client* client);
    void Drop(Client* client);

    std::filesystem::path path_;
    Handler onRequest_;
    UniqueFd listener_;
    QSocketNotifier* acceptNotifier_ = nullptr;  // a child of the server
    std::vector<std::unique_ptr<Client>> clients_;
};

}  // namespace vellomir
