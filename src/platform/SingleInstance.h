#pragma once

#include <QLockFile>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

// One running instance per user and name: a lock file marks the running instance, and its local
// socket server lets a second start ask it to come to the front. Needs a QCoreApplication; the
// activation requests arrive through its event loop.
class SingleInstance {
public:
  SingleInstance() = default;
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when this is the only instance (the lock is then held until destruction); otherwise
  // asks the running instance to come to the front and returns false.
  bool Acquire(const QString& name, std::function<void()> onActivation);

private:
  std::unique_ptr<QLockFile> m_lock;
  // Owned by the application object, so it goes with the event loop it depends on.
  QPointer<QLocalServer> m_server;
};
