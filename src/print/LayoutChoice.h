#pragma once

#include <QVariant>

#include <cstdint>

class Layouts;
class Print;
class PrintJob;
class QComboBox;
class QString;
class QWidget;
class VMColorStatic;

// The layout editor's choice of form kind, layout and letter subtype, and what is done to the
// chosen layout as a whole: load, save, copy, rename, delete. Messages and name questions open
// over the editor; taking over the edited fields first is the editor's business.
class LayoutChoice {
public:
  static constexpr int kMaxLayouts = 100;
  static constexpr int kMaxNameLength = 30;
  static constexpr int32_t kNewLayout = -1;
  static constexpr int32_t kNoLayout = -2;

  explicit LayoutChoice(QWidget& dialog);

  QComboBox* FormKinds() const { return m_formKinds; }
  QComboBox* LayoutList() const { return m_layouts; }
  QComboBox* Subtypes() const { return m_subtypes; }
  VMColorStatic* SubtypeLabel() const { return m_subtypeLabel; }
  // The tables and the job exist once the editor is set up.
  void Attach(Layouts& layouts, Print& print, PrintJob& job);

  int16_t FormKind() const { return m_formKind; }
  // kNewLayout for "(neu)", kNoLayout before one is chosen.
  int32_t LayoutID() const { return m_layoutId; }

  void FillFormKinds();
  // Takes the chosen form kind over and offers its subtypes (letters only); false when none.
  bool TakeFormKind();
  void FillLayouts(int32_t chosenId);
  // The entry chosen in the layout list, and choosing it again quietly (saving adds entries).
  QVariant Chosen() const;
  void ChooseAgain(const QVariant& chosen);
  // Loads the chosen layout into the job (which it empties first); true for "(neu)".
  bool LoadChosen();

  // Each beeps or shows why it refuses; true when it wrote.
  bool Save();
  bool Copy();
  void Rename();
  bool Delete();

private:
  bool HasLetters() const { return m_formKind == 5 || m_formKind == 6; }
  // The layout count limit: false after the message.
  bool BelowLayoutLimit();
  // Asks a new name until it is valid and free in the form kind; "" when cancelled.
  QString AskNewName(const QString& prompt);
  int16_t WorkOutSubtype() const;
  void ChooseSubtypeOf(int16_t subtype);

  QWidget& m_dialog;
  Layouts* m_table = nullptr;
  Print* m_print = nullptr;
  PrintJob* m_job = nullptr;
  int16_t m_formKind = 0;
  int32_t m_layoutId = kNoLayout;
  QComboBox* m_formKinds;
  QComboBox* m_layouts;
  QComboBox* m_subtypes;
  VMColorStatic* m_subtypeLabel;
};
