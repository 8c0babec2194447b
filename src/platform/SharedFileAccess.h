#pragma once

#include <QString>

#include <sys/types.h>

// The owner group and permission bits of a file or folder the program makes, so that every
// account of the computer that shares a database can go on working with the files beside it:
//
// - A file beside a database takes the database file's group and permission bits, and when the
//   program runs as root also its owner, as SQLite gives its journal the database's permission
//   bits (and, run as root, its owner and group).
// - Otherwise a file that replaces another keeps that one's.
// - Otherwise a new file in a folder its group may write and others may not takes the folder's
//   group with read and write permission for it, where the folder is set-group-id (a folder the
//   accounts of a group share) or this account belongs to that group. Elsewhere (a folder
//   everyone may write, like /tmp, whatever its group) it gets what the umask gives, and nobody
//   is told anything.
// The owner keeps read and write permission in every case. A folder takes the same, with search
// permission wherever it can be read.
//
// They are given on the open descriptor of the new file before it takes its name, so that it
// never stands under its name with other ones. Every writer of the program gives them here.
class SharedFileAccess {
public:
  // What the file or folder to be made at path takes. database: the database file it lies
  // beside ("" for none); a database that does not exist yet counts as none.
  static SharedFileAccess For(const QString& path, const QString& database = QString());

  // Read permission for everyone on top (a note every account must read, whatever the umask of
  // the account that writes it).
  SharedFileAccess& ReadableByEveryone();

  // Gives them to fd, the new file or folder that will be named path. What cannot be given and
  // matters to the other accounts (one outside the database's group may not hand a file to that
  // group, unless the file's permissions let everyone use it anyway) comes back as German
  // sentences naming path, for Tell once the file is in place; "" when nothing matters. The
  // file then keeps this account's group and its owner may read and write it.
  QString Give(int fd, const QString& path) const;
  // Tells the operator what Give returned, in the system message box; nothing for "".
  static void Tell(const QString& failure);

private:
  static constexpr uid_t kKeepOwner = static_cast<uid_t>(-1);
  static constexpr gid_t kKeepGroup = static_cast<gid_t>(-1);

  uid_t m_owner = kKeepOwner;
  gid_t m_group = kKeepGroup;
  // The database, file or folder m_group was taken from.
  QString m_groupOf;
  mode_t m_mode = 0;
  // False for what the umask gives: the file is nobody else's, so a failure is not told.
  bool m_shared = false;
};
