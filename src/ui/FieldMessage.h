#pragma once

class QString;
class QWidget;

// The message that refuses what was typed into a field the operator leaves: shown in the system
// message box once the change of the focus that refused it is done (a box opened inside it would
// take the keyboard while it is handed on). Nothing shows when the field is gone by then.
class FieldMessage {
public:
  static void Post(QWidget& field, const QString& text);
};
