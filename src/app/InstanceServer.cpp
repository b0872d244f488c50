#include "app/InstanceServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include "common/Trace.h"

namespace vellomir {

InstanceServer::InstanceServer(std::filesystem::path socketPath, Handler onRequest)
    : path_(std::move(socketPath)), onRequest_(std::move(onRequest)), server_(new QLocalServer(this)) {
    // Only this user may connect: the socket lives in the user's runtime folder and is made private.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, [this] { Accept(); });
}

InstanceServer::~InstanceServer() {
    server_->close();
}

bool InstanceServer::Listen() {
    const QString name = QString::fromStdString(path_.string());
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) {
        Trace("InstanceServer: cannot listen at %s: %s", path_.c_str(),
              server_->errorString().toLocal8Bit().constData());
        return false;
    }
    return true;
}

void InstanceServer::Accept() {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { Read(client); });
        if (client->bytesAvailable() > 0) Read(client);
    }
}

void InstanceServer::Read(QLocalSocket* client) {
    if (!client->canReadLine()) {
        if (client->bytesAvailable() > kInstanceMaxLine) client->abort();
        return;
    }
    const QByteArray line = client->readLine(kInstanceMaxLine + 1).trimmed();
    const std::optional<InstanceRequest> request = ParseInstanceRequest(line.toStdString());
    const std::string_view answer = request ? kInstanceAnswerDone : kInstanceAnswerUnknown;
    client->write(answer.data(), static_cast<qint64>(answer.size()));
    client->flush();
    client->disconnectFromServer();
    if (!request) return;
    // The answer is on its way before the request runs: a quit leaves the event loop.
    QTimer::singleShot(0, this, [this, r = *request] { onRequest_(r); });
}

}  // namespace vellomir
