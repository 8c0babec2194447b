#include "ui/FieldMessage.h"

#include "data/engine/QueuedCall.h"
#include "platform/Platform.h"
#include "ui/ScanReader.h"

#include <QString>
#include <QWidget>

void FieldMessage::Post(QWidget& field, const QString& text) {
  QueuedCall::Post(&field, [text] {
    // A scan made while the message stands answers nothing: it waits for the message.
    const ScanReader::BoxStanding standing;
    Platform::Instance().SystemMessageBox(text, MB_OK);
  });
}
