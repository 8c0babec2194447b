#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects what the program writes to its diagnostic output (qWarning and the like) while it
// lives, instead of writing it out.
class DiagnosticOutput {
public:
  DiagnosticOutput() : m_previous(qInstallMessageHandler(&Collect)) { Lines().clear(); }
  ~DiagnosticOutput() { qInstallMessageHandler(m_previous); }
  DiagnosticOutput(const DiagnosticOutput&) = delete;
  DiagnosticOutput& operator=(const DiagnosticOutput&) = delete;

  static QStringList& Lines() {
    static QStringList lines;
    return lines;
  }

private:
  static void Collect(QtMsgType, const QMessageLogContext&, const QString& text) {
    Lines().append(text);
  }

  QtMessageHandler m_previous;
};
