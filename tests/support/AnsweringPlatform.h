#pragma once

#include "support/FakePlatform.h"

#include <QString>
#include <QStringList>

// The recording platform for programs that meet messages nobody can foresee one by one (desks
// that race, accounts in processes of their own): every system message box is answered with
// "OK" and its text kept.
class AnsweringPlatform : public FakePlatform {
public:
  int SystemMessageBox(const QString& text, unsigned /*style*/) override {
    texts.append(text);
    return IDOK;
  }
  QStringList texts;
};
