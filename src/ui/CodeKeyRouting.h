#pragma once

#include <QHash>
#include <QPointer>

class QKeyEvent;
class QWidget;

// Where the keys typed in a dialog that takes codes go, once the keyboard's reader (ScanReader)
// has told a scan from typing: a whole scan to the code field (TakeScan), a key typed by hand
// where no text is typed to the code field too, and the rest where it was typed.
class CodeKeyRouting {
public:
  // Where Enter walks in a dialog that takes codes.
  enum class CodeWalk {
    // The code field keeps the keyboard: it is the walk's only stop, and Enter there walks nowhere
    // (the lending desk, group lending, the code prompts).
    KeepsCodeField,
    // The walk goes through the fields as elsewhere (a form whose other fields are typed by hand).
    ThroughFields,
  };
  // What a field of a dialog that takes codes holds, which no code can be.
  enum class FieldContent { Digits, Date };

  // codeField may be null: the dialog takes codes in the prompts it opens.
  void TakesCodes(QWidget* codeField, CodeWalk walk);
  void HoldsOnly(QWidget* field, FieldContent content) { m_fieldContents.insert(field, content); }

  bool TakesCodes() const { return m_takesCodes; }
  // The code field while it can take a code (enabled and shown), else null.
  QWidget* UsableCodeField() const;
  // The code field is the only stop of Enter's walk.
  bool KeepsCodeField() const {
    return m_codeWalk == CodeWalk::KeepsCodeField && UsableCodeField() != nullptr;
  }
  // The code field takes the keyboard, its caret behind what it holds.
  void FocusCodeField();
  // A scan is about to be typed: the code field takes the keyboard (its window too). Each scan is
  // one whole code: it replaces whatever stands there, typed by hand (a name begun) or put there
  // by the program (a proposed code, a refused entry's code, the last scan's). Null where no code
  // field can take it.
  QWidget* TakeScan();
  // A key typed by hand where the code field takes it: a character or Enter where no text is
  // typed (a list, a read-only field, a button, a menu), a code's prefix where a field of digits
  // or a date cannot hold it, Enter in such a field. True when it went to the code field.
  bool PassToCodeField(QKeyEvent* event, QWidget* receiver);

private:
  bool PassFromTextField(QKeyEvent* event, QWidget* field);

  bool m_takesCodes = false;
  QPointer<QWidget> m_codeField;
  CodeWalk m_codeWalk = CodeWalk::KeepsCodeField;
  QHash<const QWidget*, FieldContent> m_fieldContents;
};
