#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// An account of this computer made up for a test, without adding anyone to the system: a user id
// and groups that no account or group of the system has. AccountProcess runs a process as it.
struct TestAccount {
  uid_t uid = 0;
  gid_t gid = 0;             // its own group
  std::vector<gid_t> groups; // the further groups it belongs to (the one the accounts share)
  QString home;              // its home folder ($HOME), owned by it; its processes start there
  mode_t umask = 077;
  // Further environment of its processes, set after $HOME (a null value removes the variable):
  // XDG_CONFIG_DIRS for the system's settings folder, say.
  std::vector<std::pair<QByteArray, QByteArray>> environment;
};

// Accounts that share one group, as the staff and the public terminal of a school computer do,
// each with a home folder of its own below a folder of the test. Making them (chown) and running
// processes as them (setgroups, setgid, setuid) takes root: a test asks Unavailable() first and
// is skipped with its reason elsewhere.
class TestAccounts {
public:
  // "" where processes can run as made-up accounts; else why not, for GTEST_SKIP.
  static std::string Unavailable();

  // count accounts, all in one shared group, with their homes in parent (which becomes searchable
  // for everyone).
  TestAccounts(const QString& parent, int count);

  gid_t SharedGroup() const { return m_shared; }
  const TestAccount& At(int index) const { return m_accounts.at(index); }
  TestAccount& At(int index) { return m_accounts.at(index); }
  // The account at index taken out of the shared group (it keeps its own group).
  TestAccount& Outsider(int index) {
    m_accounts.at(index).groups.clear();
    return m_accounts.at(index);
  }

  // Makes folder as an administrator sets up the folder the accounts share: owned by root and
  // the shared group, set-group-id and writable by the group alone. False when that failed.
  bool MakeSharedFolder(const QString& folder) const;
  // Writes the settings file for all accounts as the administrator does, "tavik/tavik.ini" in
  // config (readable by everyone) naming folder as the database folder, and points every
  // account's XDG_CONFIG_DIRS to config. False when it was not written.
  bool WriteSettingsForAllAccounts(const QString& config, const QString& folder);

private:
  gid_t m_shared = 0;
  std::vector<TestAccount> m_accounts;
};
