/*
 * Sets up the shared code prompt for a copy's media code: one labelled field whose hint asks for a
 * scanned code, or a title word followed by a space.
 */
#include "catalogue/VMMediaCodeDlg.h"

#include "services/CodeEntry.h"

using namespace Qt::StringLiterals;

VMMediaCodeDlg::VMMediaCodeDlg(const QString& prompt, bool endOnValid, CodeEntryMode mode,
                               QWidget* parent)
    : VMCodePromptDlg(
          {3, 115, u"Mediencode:"_s, kCodeEdit, CODE_MEDIA,
           u"geben Sie hier den Mediencode ein (scannen) oder ein markantes Wort aus dem Titel und "
           u"dann Leertaste"_s},
          prompt, endOnValid, mode, parent) {}
