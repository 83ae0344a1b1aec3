/*
 * Names one local socket per data file and passes a line of text through it: HandOver sends the
 * request and waits for the "ok" line, while TInstanceListener answers each complete line with
 * "ok" and then emits Requested with the line minus its newline.
 */
#include "game/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// One line each way: the request, then "ok".
constexpr int MaxRequest = 4096;
const QByteArray Ok = QByteArrayLiteral("ok\n");

}  // namespace

namespace Instance {

QString SocketName(const std::string& dataFile) {
    const QFileInfo file(QString::fromStdString(dataFile));
    // The canonical path, empty for a file that does not exist, lets different names of one file
    // share a socket; the name ends in the first 24 hex digits of its SHA-256.
    const QString canonical = file.canonicalFilePath().isEmpty() ? file.absoluteFilePath() : file.canonicalFilePath();
    const QByteArray digest = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    // Qt makes the runtime folder private (0700) when it has to make one.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/zelmorant-") + QString::fromLatin1(digest);
}

bool HandOver(const QString& name, const QString& request, int waitMs) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(waitMs)) return false;
    // The request is cut to MaxRequest - 1 bytes so that with its newline it stays under the
    // listener's limit; each wait may take up to waitMs.
    socket.write(request.toUtf8().left(MaxRequest - 1) + '\n');
    if (!socket.waitForBytesWritten(waitMs)) return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(waitMs)) return false;
    return socket.readLine() == Ok;
}

}  // namespace Instance

TInstanceListener::TInstanceListener(QObject* parent) : QObject(parent), Server_(new QLocalServer(this)) {
    // Only the same user may connect.
    Server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(Server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = Server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->canReadLine()) {
                    // A caller that never ends its line is cut off, not buffered for ever.
                    if (socket->bytesAvailable() >= MaxRequest) socket->abort();
                    return;
                }
                const QString request = QString::fromUtf8(socket->readLine()).chopped(1);
                socket->write(Ok);
                socket->flush();
                socket->disconnectFromServer();
                emit Requested(request);
            });
        }
    });
}

bool TInstanceListener::Listen(const QString& name) {
    // A socket file left by an ended game would make listen fail, so it is removed first.
    QLocalServer::removeServer(name);
    return Server_->listen(name);
}
