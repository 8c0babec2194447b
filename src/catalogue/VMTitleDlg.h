#pragma once

#include "ui/VMDialog.h"

#include <QString>

#include <cstdint>

class BookRecords;
class Books;
class Keywords;
class PickTree;
class QPlainTextEdit;

// The form in which staff enter a new media title or change one: the title's texts, its media kind
// and keywords, abstract and notes, and for a reprint the card set of its catalogue cards and the
// label set of its copies' labels. It works on the current record of the opener's Books object
// (borrowed) and never adds, stores or cancels it: the opener does (TitleEntryRuns). Storing
// writes the search columns into the record and, at once, the last media kind and the lists of
// recently entered values.
//
// DoModal: 1 confirmed (the entries are in the record), 2 cancelled, 580 the copies were asked for
// (an edited title), 183 the new title is an existing one whose copies were entered there.
class VMTitleDlg : public VMDialog {
  Q_OBJECT

public:
  enum EditFlag : int16_t { kNewTitle = 0, kEditTitle = 1 };
  static constexpr int kExistingTitle = 183;
  static constexpr int kCopiesButton = 580;
  static constexpr int kAbstractButton = 118;
  static constexpr int kNotesButton = 181;
  static constexpr int kDuplicateButton = 522;
  static constexpr int kPickTree = 424;
  static constexpr int kMediumEdit = 262;
  static constexpr int kTitleEdit = 121;
  static constexpr int kIsbnEdit = 169;
  static constexpr int kKeywordEdit = 125;
  static constexpr int kLabelSetEdit = 641;
  static constexpr int kCardSetEdit = 637;
  static constexpr int kLabelSetNote = 257;
  static constexpr int kCardSetNote = 255;
  // The card set created with the database for catalogue cards.
  static constexpr int32_t kStandardCardSet = 2;

  VMTitleDlg(int16_t edit, QWidget* parent);

  // Read by the opener after the form has ended.
  bool m_bReprintCards = false;
  bool m_bReprintLabels = false;
  int16_t m_nCardSetSlot = -1;
  int16_t m_nLabelSetSlot = -1;
  // The chosen set of a slot, -1 for none (or no slot).
  int32_t ChosenSet(int16_t slot) const;
  // The writes that storing the form brings with it: the information record's last media kind
  // and the recent-value lists of the title fields. The opener runs them in the transaction that
  // stores the title, so they stand or fall with it; nothing when the form ended without storing.
  // False after an error (held by that transaction).
  bool WriteStoredValues();

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;
  bool OnUserMessage(int message, intptr_t wParam) override;
  void OnOK() override;
  void OnCancel() override;
  bool FilterEvent(QObject* watched, QEvent* event) override;

private:
  void AddField(int editId, int labelId, const QString& label, int maxChars, int row);
  void HideSwitchedOffFields();
  void SetUpSetFields();
  void SetUpMediumKind();
  void OnAbstract(int32_t mode);
  void OnDuplicateCheck();
  void OnDontInsert();
  // The set fields took the focus: their own hint (the pick list is filled already).
  void OnCardSetFocus();
  void OnLabelSetFocus();
  // The form's texts differ from the record (blanks at either end do not count).
  bool IsChanged();
  void CloseDialog(int button);
  void StoreTitle(int result);
  // The media kind named in the medium field; -1 for a name that names none.
  int32_t NamedMedium();
  bool WriteLastMedium();
  void Refuse(int editId);
  QString FieldText(int editId) const;

  int16_t m_nEdit;
  BookRecords* m_pRecord = nullptr;
  QString m_strKeywordText;
  bool m_bModified = false;
  // StoreTitle took the entries: WriteStoredValues has something to write.
  bool m_bStored = false;
  PickTree* m_pTree;
  QPlainTextEdit* m_edtKeywords;
};
