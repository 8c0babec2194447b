#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class EntryFields;
class QWidget;
class VMDialog;

// The check and completion of one registered entry field when it loses the focus, by its kind:
// recent-value abbreviations, selection lists, media kinds, addresses, card sets, keyword and
// location paths (offering to create a missing one), ISBN and ISSN, dates, amounts, number ranges
// and the tax rate. The result goes back into the field and into the field's slot; a refused
// entry beeps and gets the focus back.
class EntryFieldChecks {
public:
  EntryFieldChecks(EntryFields& fields, VMDialog& dialog, QWidget& edit, int16_t slot);

  void Run();
  bool TakeRecentValue(const QString& text, int16_t type);
  bool MatchSelectionList(const QString& text, int16_t type, bool clearWrong, bool restorePrevious);

private:
  void CheckMedium(const QString& text);
  void CheckAddress(const QString& text);
  void CheckCardSet(const QString& text);
  void CheckDate(const QString& text);
  void CheckAmount(const QString& text);
  void CheckNumber(const QString& text);
  void CheckTaxRate(const QString& text);
  void CheckIsbn(const QString& text);
  void CheckKeywords(const QString& text);
  void CheckLocation(const QString& text);
  int32_t CreateKeyword(const QStringList& elements);
  int32_t CreateLocation(const QStringList& elements);

  // Exclamation beep and the focus back, the field emptied when clear.
  void Refuse(bool clear);
  void FocusAtEnd();
  void SetText(const QString& text);
  bool HasOption(uint32_t option) const;
  int32_t& Value();

  EntryFields& m_fields;
  VMDialog& m_dialog;
  QWidget& m_edit;
  int16_t m_slot;
  // The caret was put at the end (an expanded abbreviation, a refused path).
  bool m_caretAtEnd = false;
};
