/*
 * Maps sound names and message-box types to sound-theme event ids and plays them through one
 * libcanberra context opened on first use. Where there is no id, no player, or the play fails, the
 * beeper sounds instead.
 */
#include "ui/SystemSounds.h"

#include "platform/Platform.h"

#include <QApplication>

#include <canberra.h>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// One libcanberra context for the run; null when none could be opened (no sound server).
ca_context* SoundContext() {
  // The lambda runs once, on the first call; a failed open leaves the context null for the rest of
  // the run and is not tried again.
  static ca_context* const context = [] {
    ca_context* opened = nullptr;
    if (ca_context_create(&opened) != CA_SUCCESS) return static_cast<ca_context*>(nullptr);
    if (ca_context_change_props(opened, CA_PROP_APPLICATION_NAME, "TAVIK", nullptr) != CA_SUCCESS ||
        ca_context_open(opened) != CA_SUCCESS) {
      ca_context_destroy(opened);
      return static_cast<ca_context*>(nullptr);
    }
    return opened;
  }();
  return context;
}

bool PlayThemeEvent(const QString& eventId) {
  ca_context* context = SoundContext();
  if (context == nullptr) return false;
  return ca_context_play(context, 0, CA_PROP_EVENT_ID, eventId.toUtf8().constData(), nullptr) ==
         CA_SUCCESS;
}

} // namespace

SystemSounds::SystemSounds() : SystemSounds(&PlayThemeEvent, [] { QApplication::beep(); }) {}

SystemSounds::SystemSounds(Player player, Beeper beeper)
    : m_player(std::move(player)), m_beeper(std::move(beeper)) {}

void SystemSounds::PlayAlias(const QString& alias) const { Play(EventOfAlias(alias)); }

void SystemSounds::PlayBeep(unsigned type) const { Play(EventOfBeep(type)); }

void SystemSounds::Play(const QString& eventId) const {
  // An empty id, which every alias but Minimize yields, goes straight to the beep.
  if (eventId.isEmpty() || !m_player || !m_player(eventId)) {
    if (m_beeper) m_beeper();
  }
}

QString SystemSounds::EventOfAlias(const QString& alias) {
  if (alias.compare(u"Minimize"_s, Qt::CaseInsensitive) == 0) return u"window-minimized"_s;
  return QString();
}

QString SystemSounds::EventOfBeep(unsigned type) {
  switch (type) {
    case MB_ICONHAND:
      return u"dialog-error"_s;
    case MB_ICONQUESTION:
      return u"dialog-question"_s;
    case MB_ICONEXCLAMATION:
      return u"dialog-warning"_s;
    case MB_ICONASTERISK:
      return u"dialog-information"_s;
    // Any type other than these four icons gets the theme's bell.
    default:
      return u"bell"_s;
  }
}
