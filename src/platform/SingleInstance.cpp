#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// A name usable for the lock file and the socket, distinct per user.
QString InstanceKey(const QString& name) {
  static const QRegularExpression unsafe(u"[^A-Za-z0-9_.-]"_s);
  return QString(name).replace(unsafe, u"_"_s) + u'-' + QString::number(::getuid());
}

void RequestActivation(const QString& key) {
  QLocalSocket socket;
  socket.connectToServer(key);
  if (!socket.waitForConnected(1000)) return;
  socket.write("activate\n");
  socket.waitForBytesWritten(1000);
  socket.disconnectFromServer();
}

} // namespace

SingleInstance::~SingleInstance() { delete m_server.data(); }

bool SingleInstance::Acquire(const QString& name, std::function<void()> onActivation) {
  const QString key = InstanceKey(name);
  auto lock = std::make_unique<QLockFile>(QDir::tempPath() + u'/' + key + u".lock"_s);
  lock->setStaleLockTime(0); // only a dead owner makes the lock stale
  if (!lock->tryLock(0)) {
    RequestActivation(key);
    return false;
  }
  m_lock = std::move(lock);
  QLocalServer::removeServer(key); // a socket left by a crashed instance
  auto* server = new QLocalServer(QCoreApplication::instance());
  server->setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(server, &QLocalServer::newConnection, server, [server, onActivation] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      socket->deleteLater(); // the connection itself is the request
      if (onActivation) onActivation();
    }
  });
  // Without the server a second start cannot bring this one to the front, but it is still
  // refused through the lock: this instance runs on.
  server->listen(key);
  m_server = server;
  return true;
}
