#pragma once

#include "platform/FileIdentity.h"

#include <QString>

// Where a file this program holds open lies now, asked by its identity: the name the system
// keeps for the open file, which follows every rename of the file or of a folder above it. A
// file deleted (or moved to another file system, which copies and deletes it) lives on only in
// the program's descriptors, without a name.
class OpenFileName {
public:
  enum class State {
    NotOpen,  // no descriptor of this program holds the file
    Named,    // path names it now
    Nameless, // held open, but no name leads to it any more
  };
  struct Found {
    State state = State::NotOpen;
    QString path;
  };

  static Found Of(const FileIdentity& file);
};
