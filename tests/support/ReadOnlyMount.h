#pragma once

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include <sys/mount.h>
#include <unistd.h>

// A folder whose file system reads as mounted read-only while the object lives, as a stick with
// its lock switch or a share mounted read-only: the folder is bound onto itself and the binding
// made read-only, so that the engine meets the system's own refusal (EROFS). Files opened before
// keep what they were opened for; whatever is opened by name afterwards (a journal) is refused.
// Mounting takes root and a system that lets it mount: a test asks Unavailable() and is skipped
// with its reason elsewhere.
class ReadOnlyMount {
public:
  explicit ReadOnlyMount(QString folder) : m_folder(std::move(folder)) {
    if (::geteuid() != 0) {
      m_unavailable = "only root can mount a folder read-only; this test runs as user " +
                      std::to_string(::geteuid());
      return;
    }
    const QByteArray name = QFile::encodeName(m_folder);
    if (::mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) != 0) {
      m_unavailable =
          std::string("this system does not let the test bind a folder: ") + std::strerror(errno);
      return;
    }
    m_bound = true;
    if (::mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
      m_unavailable = std::string("this system does not let the test mount a folder read-only: ") +
                      std::strerror(errno);
  }
  ~ReadOnlyMount() {
    if (m_bound) ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
  }
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  // "" while the folder is mounted read-only; else why it is not.
  const std::string& Unavailable() const { return m_unavailable; }

private:
  QString m_folder;
  bool m_bound = false;
  std::string m_unavailable;
};
