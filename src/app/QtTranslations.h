#pragma once

// Qt's own dialogs and buttons (the file, folder and font dialogs, the standard buttons, the
// context menus of entry fields) in German whatever the locale says: Qt's German translations
// from the system's translations folder (Debian's qt6-translations-l10n).
class QtTranslations {
public:
  // Installs the translator on the application once; false when the translations are missing,
  // Qt's texts then stay English.
  static bool Install();
};
