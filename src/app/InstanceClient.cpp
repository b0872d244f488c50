#include "app/InstanceClient.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

namespace vellomir {

InstanceReply SendInstanceRequest(const std::filesystem::path& socketPath, InstanceRequest request,
                                  std::chrono::milliseconds patience) {
    const QString name = QString::fromStdString(socketPath.string());
    QDeadlineTimer deadline(patience);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(name);
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0)))) break;
        // The instance holds its lock but is not listening yet (or any more): try again shortly.
        if (deadline.hasExpired()) return InstanceReply::kNoAnswer;
        QThread::msleep(20);
    }
    const std::string_view line = InstanceRequestLine(request);
    socket.write(line.data(), static_cast<qint64>(line.size()));
    if (!socket.waitForBytesWritten(2000)) return InstanceReply::kNoAnswer;
    // The running instance answers from its event loop; give it time for a busy moment.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(5000)) return InstanceReply::kNoAnswer;
    }
    const QByteArray answer = socket.readLine(kInstanceMaxLine + 1);
    return answer.toStdString() == kInstanceAnswerDone ? InstanceReply::kDone : InstanceReply::kRefused;
}

}  // namespace vellomir
