#include "app/InstanceServer.h"

#include <errno.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "common/Trace.h"

namespace vellomir {

namespace {

constexpr int kBacklog = 16;

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

InstanceServer::InstanceServer(std::filesystem::path socketPath, Handler onRequest)
    : path_(std::move(socketPath)), onRequest_(std::move(onRequest)) {}

InstanceServer::~InstanceServer() {
    // Notifiers go before their descriptors are closed.
    for (const std::unique_ptr<Client>& client : clients_)
        delete client->notifier;
    clients_.clear();
    if (!listener_.valid()) return;
    delete acceptNotifier_;
    listener_.Reset();
    ::unlink(path_.c_str());
}

bool InstanceServer::Listen() {
    if (listener_.valid()) return true;
    const std::optional<sockaddr_un> address = LocalSocketAddress(path_);
    if (!address) return false;
    UniqueFd fd = NewLocalSocket(true);
    if (!fd.valid()) return false;
    // A socket file left by a crashed instance would make the bind fail.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
        Trace("InstanceServer: cannot remove %s: %s", path_.c_str(), ::strerror(errno));
        return false;
    }
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        Trace("InstanceServer: cannot bind %s: %s", path_.c_str(), ::strerror(errno));
        return false;
    }
    // Only this user may connect; nobody can before listen() below.
    if (::chmod(path_.c_str(), 0600) != 0 || ::listen(fd.get(), kBacklog) != 0) {
        Trace("InstanceServer: cannot listen at %s: %s", path_.c_str(), ::strerror(errno));
        ::unlink(path_.c_str());
        return false;
    }
    listener_ = std::move(fd);
    acceptNotifier_ = new QSocketNotifier(listener_.get(), QSocketNotifier::Read, this);
    connect(acceptNotifier_, &QSocketNotifier::activated, this, [this] { Accept(); });
    return true;
}

void InstanceServer::Accept() {
    for (;;) {
        UniqueFd fd(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd.valid()) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                Trace("InstanceServer: cannot accept: %s", ::strerror(errno));
            return;
        }
        auto client = std::make_unique<Client>();
        client->fd = std::move(fd);
        client->notifier = new QSocketNotifier(client->fd.get(), QSocketNotifier::Read, this);
        Client* raw = client.get();
        connect(client->notifier, &QSocketNotifier::activated, this, [this, raw] { Read(raw); });
        clients_.push_back(std::move(client));
    }
}

void InstanceServer::Read(Client* client) {
    char buffer[kInstanceMaxLine + 1];
    // Never more than one byte past the longest line: a longer one is dropped below.
    const std::size_t room = sizeof buffer - std::min(client->received.size(), sizeof buffer - 1);
    const ssize_t n = ::recv(client->fd.get(), buffer, room, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {  // the client left before its line was complete
        if (n < 0) Trace("InstanceServer: cannot read a request: %s", ::strerror(errno));
        Drop(client);
        return;
    }
    client->received.append(buffer, static_cast<std::size_t>(n));
    const std::size_t end = client->received.find('\n');
    if (end == std::string::npos || end > kInstanceMaxLine) {
        if (client->received.size() > kInstanceMaxLine) Drop(client);
        return;
    }
    const std::optional<InstanceRequest> request =
        ParseInstanceRequest(Trimmed(std::string_view(client->received).substr(0, end)));
    const std::string_view answer = request ? kInstanceAnswerDone : kInstanceAnswerUnknown;
    // A few bytes into an empty socket buffer; a client that has gone only loses its answer.
    if (::send(client->fd.get(), answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0)
        Trace("InstanceServer: cannot answer: %s", ::strerror(errno));
    Drop(client);
    if (!request) return;
    // The answer is on its way before the request runs: a quit leaves the event loop.
    QTimer::singleShot(0, this, [this, r = *request] { onRequest_(r); });
}

void InstanceServer::Drop(Client* client) {
    // Called from the notifier's own signal: it is switched off now and deleted by the event loop.
    client->notifier->setEnabled(false);
    client->notifier->deleteLater();
    std::erase_if(clients_, [client](const std::unique_ptr<Client>& c) { return c.get() == client; });
}

}  // namespace vellomir
