#include "app/single_instance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace korvel::ui {

namespace {
// One line each way: the request, and the answer once the window was brought up.
constexpr char kShowRequest[] = "show\n";
constexpr char kShownAnswer[] = "shown\n";
}  // namespace

SingleInstance::SingleInstance(const QString& folder) {
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    lockPath_ = dir + "/korvel.lock";
    socketPath_ = dir + "/korvel.socket";
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A running console may hold the lock for days: only a dead owner makes it stale.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close();  // removes the socket file before the lock goes
}

bool SingleInstance::TryAcquire() {
    if (!held_) {
        held_ = lock_->tryLock(0);
        if (held_)
            Listen();
    }
    return held_;
}

void SingleInstance::Listen() {
    // Whoever held the lock before is gone: a socket file left behind is theirs.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath_)) {
        // The console still runs alone; a second start then only says so.
        qWarning("korvel: cannot listen on %s: %s", qPrintable(socketPath_),
                 qPrintable(server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

void SingleInstance::OnConnection() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kShowRequest) {
                emit showRequested();
                socket->write(kShownAnswer);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::AskRunningToShow(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kShowRequest);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.readLine() == kShownAnswer;
}

}  // namespace korvel::ui
