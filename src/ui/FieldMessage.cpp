#include "ui/FieldMessage.h"

#include "platform/Platform.h"
#include "ui/ScanReader.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

void FieldMessage::Post(QWidget& field, const QString& text) {
  QMetaObject::invokeMethod(
      &field,
      [text] {
        // A scan made while the message stands answers nothing: it waits for the message.
        const ScanReader::BoxStanding standing;
        Platform::Instance().SystemMessageBox(text, MB_OK);
      },
      Qt::QueuedConnection);
}
