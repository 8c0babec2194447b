/*
 * Passes VMCodePromptDlg one field description for the code edit, accepting user codes and user
 * names (CODE_USER | CODE_USERNAME), plus the prompt, the end rule and the staff entry mode.
 */
#include "catalogue/VMUserPromptDlg.h"

#include "services/CodeEntry.h"

using namespace Qt::StringLiterals;

VMUserPromptDlg::VMUserPromptDlg(const QString& prompt, bool endOnValid, QWidget* parent)
    : VMCodePromptDlg(
          {36, 117, u"Name/Code:"_s, kCodeEdit, static_cast<int16_t>(CODE_USER | CODE_USERNAME),
           u"geben Sie hier den Benutzercode ein (scannen) oder den Vor- oder Nachnamen und dann "
           u"Leertaste"_s},
          prompt, endOnValid, CodeEntryMode::Staff, parent) {}
