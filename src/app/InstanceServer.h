#pragma once
// The running instance's end of the local socket: it listens at the socket path (taking over a
// socket a crashed instance left behind, which is safe while this process holds the instance lock)
// and hands each request it understands to `onRequest` on the UI thread, after it has answered.

#include <QObject>
#include <filesystem>
#include <functional>

#include "app/InstanceRequest.h"

class QLocalServer;
class QLocalSocket;

namespace vellomir {

class InstanceServer : public QObject {
public:
    using Handler = std::function<void(InstanceRequest)>;

    InstanceServer(std::filesystem::path socketPath, Handler onRequest);
    ~InstanceServer() override;

    // Starts listening; false (with the reason in the trace) when the socket cannot be made.
    bool Listen();

private:
    void Accept();
    void Read(QLocalSocket* client);

    std::filesystem::path path_;
    Handler onRequest_;
    QLocalServer* server_;
};

}  // namespace vellomir
