#pragma once

class QLineEdit;

// A field where a copy's media code is typed or scanned: it takes no more characters than the
// database stores for a media code, so that a code too long is stopped while it is typed, not
// refused by the database when the copy is stored.
class MediaCodeField {
public:
  // The most characters of a stored media code.
  static int StoredLength();
  static void Limit(QLineEdit& field);
};
