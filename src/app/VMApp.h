#pragma once

#include <QApplication>

// The application object: one per process, created by main(). It refuses a second instance (that
// one brings the running window to the front and ends), runs the start-up sequence and then the
// main window for the rest of the run.
class VMApp : public QApplication {
  Q_OBJECT

public:
  VMApp(int& argc, char** argv);
  ~VMApp() override;

  // Runs the program on the application object (also on a test's): false when another instance
  // runs, true once the main window has ended or the start has ended without it. Exceptions end
  // here: an engine error is reported as such, anything else as an internal error with four beeps.
  static bool InitInstance();
  // Every event of the program passes here, in the event guard (ui/EventGuard.h): an error that
  // escaped the handlers' own guards ends the event's work, not the program; it is said once in
  // German and the program goes on. The work's transactions have rolled back on the way out
  // (Transaction).
  bool notify(QObject* receiver, QEvent* event) override;

  // A second start asked this instance to come forward: the modal dialog open in the main window,
  // or the main window itself (restored when minimized), is brought to the front.
  static void ActivateMainWindow();
};
