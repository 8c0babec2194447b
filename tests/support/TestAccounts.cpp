#include "support/TestAccounts.h"

#include "common/ConfigStrings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Far above the ids a system gives its accounts, below the ones it keeps (nobody, 65534).
constexpr unsigned kFirstId = 61000;

bool UserIdFree(uid_t uid) { return ::getpwuid(uid) == nullptr; }
bool GroupIdFree(gid_t gid) { return ::getgrgid(gid) == nullptr; }

// The next id from next up that neither the system's users nor its groups have; next moves on.
unsigned NextFreeId(unsigned& next) {
  while (!UserIdFree(next) || !GroupIdFree(next))
    ++next;
  return next++;
}

bool MakeOwnedFolder(const QString& folder, uid_t owner, gid_t group, mode_t mode) {
  const QByteArray path = QFile::encodeName(folder);
  return QDir().mkpath(folder) && ::chown(path.constData(), owner, group) == 0 &&
         ::chmod(path.constData(), mode) == 0;
}

} // namespace

std::string TestAccounts::Unavailable() {
  if (::geteuid() != 0)
    return "only root can run processes as made-up accounts; this test runs as user " +
           std::to_string(::geteuid());
  return {};
}

TestAccounts::TestAccounts(const QString& parent, int count) {
  unsigned next = kFirstId;
  m_shared = NextFreeId(next);
  // Every account must reach its home below parent.
  EXPECT_EQ(::chmod(QFile::encodeName(parent).constData(), 0755), 0);
  for (int i = 0; i < count; ++i) {
    TestAccount account;
    account.uid = NextFreeId(next);
    account.gid = account.uid;
    account.groups = {m_shared};
    account.home = parent + u"/konto"_s + QString::number(i + 1);
    EXPECT_TRUE(MakeOwnedFolder(account.home, account.uid, account.gid, 0700));
    m_accounts.push_back(account);
  }
}

bool TestAccounts::MakeSharedFolder(const QString& folder) const {
  return MakeOwnedFolder(folder, 0, m_shared, S_ISGID | 0770);
}

bool TestAccounts::WriteSettingsForAllAccounts(const QString& config, const QString& folder) {
  const QByteArray text =
      (u"[TAVIK]\n"_s + ConfigString(ConfigRole::FolderKey) + u'=' + folder + u'\n').toUtf8();
  const QString place = config + u"/tavik"_s;
  QFile file(place + u"/tavik.ini"_s);
  if (!QDir().mkpath(place) || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
    return false;
  file.close();
  // Every account reads it, whatever the umask of the test.
  for (const QString& path : {config, place, file.fileName()})
    if (::chmod(QFile::encodeName(path).constData(), path == file.fileName() ? 0644 : 0755) != 0)
      return false;
  for (TestAccount& account : m_accounts)
    account.environment = {{"XDG_CONFIG_DIRS", QFile::encodeName(config)}};
  return true;
}
