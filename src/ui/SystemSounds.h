#pragma once

#include <QString>

#include <functional>

// The system sounds the program names: the minimize sound and the message beeps. Each is an event
// of the freedesktop sound theme, played through libcanberra where a sound server answers;
// where none does (or the theme lacks the sound) the plain beep of the desktop stands in.
class SystemSounds {
public:
  // Plays a sound theme event; false when it could not be played.
  using Player = std::function<bool(const QString& eventId)>;
  using Beeper = std::function<void()>;

  // The sound theme through libcanberra and the desktop's beep.
  SystemSounds();
  SystemSounds(Player player, Beeper beeper);

  // A named system sound ("Minimize").
  void PlayAlias(const QString& alias) const;
  // The sound of a message-box type (MB_OK, MB_ICONHAND, ...).
  void PlayBeep(unsigned type) const;

  static QString EventOfAlias(const QString& alias);
  static QString EventOfBeep(unsigned type);

private:
  void Play(const QString& eventId) const;

  Player m_player;
  Beeper m_beeper;
};
