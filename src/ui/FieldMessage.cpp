#include "ui/FieldMessage.h"

#include "platform/Platform.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

void FieldMessage::Post(QWidget& field, const QString& text) {
  QMetaObject::invokeMethod(
      &field, [text] { Platform::Instance().SystemMessageBox(text, MB_OK); }, Qt::QueuedConnection);
}
