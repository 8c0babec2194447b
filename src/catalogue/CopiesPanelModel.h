#pragma once

#include "catalogue/CopiesDialogIds.h"
#include "catalogue/CopyMethodChoices.h"
#include "common/Currency.h"
#include "common/OleDate.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ConfigRecords;

// An edited copy's stored inventory number, shelf mark and media code, as an edit starts from them.
struct EditedCopy {
  int32_t invId;
  int16_t year;
  int32_t number;
  QString mark;
  QString mcode;
};

// The state of the copies dialog's panel that its parts share: the mode, the number of copies,
// the three numbering methods (inventory number, shelf mark, media code) with the methods last
// used for one copy and for several, the length of the foreign media codes stored, and the panel's
// fields as the dialog hands them over (each field's text and, for a field registered with the
// dialog's entry fields, the id, date or amount its checks found). It shows nothing and reads no
// table: its rules are tested without a window. The settings are read as they stand.
class CopiesPanelModel {
public:
  using Kind = CopyMethodChoices::Kind;
  // A method for each kind, indexed by Kind.
  using Methods = std::array<int16_t, 3>;
  // What one panel field holds.
  struct Field {
    QString text;
    bool registered = false;
    // Record id, list position or number; -1 for none.
    int32_t value = -1;
    OleDate date = OleDate::MakeNull();
    Currency amount = Currency::MakeNull();
  };
  // What a typed count did: refused (the count stays), taken, or taken across one and several
  // copies (or as the first count of a mode), so that the methods of the new situation apply.
  enum class CountChange { Refused, Taken, Switched };

  explicit CopiesPanelModel(const ConfigRecords& config);

  const ConfigRecords& Settings() const { return m_config; }

  CopiesDialogIds::Mode Mode() const { return m_mode; }
  void SetMode(CopiesDialogIds::Mode mode) { m_mode = mode; }
  // Several copies are edited at once: a field showing "*" keeps each copy's own value.
  bool MultiEdit() const { return m_multiEdit; }
  void SetMultiEdit(bool on) { m_multiEdit = on; }

  // The number of copies the panel applies to; -1 from the start of an editing mode until the
  // count of that mode is taken.
  int16_t Count() const { return m_count; }
  void ForgetCount() { m_count = -1; }
  // The trimmed count text: only the plain decimal form from 1 to 1000 (Edit mode counts the
  // selected copies, up to 32767).
  CountChange TakeCount(const QString& text);
  // The number of copies one store writes: the edited ones (in list order), or for new copies
  // the count.
  int32_t CopiesOfStore(const std::vector<EditedCopy>& edited) const {
    return edited.empty() ? m_count : static_cast<int32_t>(edited.size());
  }

  int16_t Method(Kind kind) const { return m_methods[kind]; }
  void SetMethod(Kind kind, int16_t method) { m_methods[kind] = method; }
  int16_t SingleMethod(Kind kind) const { return m_single[kind]; }
  int16_t MultiMethod(Kind kind) const { return m_multi[kind]; }
  // The methods last used for one copy and for several, as the dialog opens: those for one copy
  // apply. One mark for all copies becomes one per copy where marks are unique per copy.
  void LoadMethods(const Methods& single, const Methods& multi);
  // After a store, the methods used are remembered for one copy or for several; "keep" belongs
  // to one multi-edit and is never remembered.
  void RememberMethods();
  // A method chosen in a chooser; the text its field then shows, none where the field keeps its
  // text (a mark typed for all copies stays when another method without a placeholder follows).
  std::optional<QString> ChooseMethod(Kind kind, int16_t method);
  // The panel shows what several edited copies share: each keeps its number; a mark or code that
  // differs ("*") is kept, an empty one means none (marks) or automatic (codes).
  void TakeSharedMethods(const QString& markText, const QString& codeText);
  CopyMethodChoices::Situation MethodSituation() const;
  // The text the numbering field of kind keeps when it is left (putBack: a typed text was
  // replaced by the placeholder).
  QString Normalized(Kind kind, const QString& text, bool& putBack) const;

  // The length of the foreign media codes stored, -1 until it is looked up.
  int16_t AuxCodeLength() const { return m_auxCodeLength; }
  void SetAuxCodeLength(int16_t length) { m_auxCodeLength = length; }
  // Media codes are typed: foreign codes are allowed, or own codes are printed in advance.
  bool MCodeOptionOn() const;
  bool UsesLabelSet() const { return m_useLabelSet; }
  bool UsesCardSet() const { return m_useCardSet; }
  void UseSetFields(bool labelSet, bool cardSet);

  // An empty field for an id never handed over.
  const Field& FieldOf(int id) const;
  QString Text(int id) const { return FieldOf(id).text; }
  bool IsRegistered(int id) const { return FieldOf(id).registered; }
  // -1, a null date or amount for a field that is not registered.
  int32_t Value(int id) const { return FieldOf(id).value; }
  OleDate Date(int id) const { return FieldOf(id).date; }
  Currency Amount(int id) const { return FieldOf(id).amount; }
  void SetField(int id, const Field& field) { m_fields.insert(id, field); }
  void SetText(int id, const QString& text) { m_fields[id].text = text; }
  // During a multi-edit the field shows "*": it is neither checked nor stored.
  bool IsMixed(int id) const;

private:
  // The count moved from old (-1: the first count of a mode) across one and several.
  void SwitchMethods(int16_t old);

  const ConfigRecords& m_config;
  CopiesDialogIds::Mode m_mode = CopiesDialogIds::kBrowse;
  bool m_multiEdit = false;
  int16_t m_count = 1;
  Methods m_methods{};
  Methods m_single{};
  Methods m_multi{};
  int16_t m_auxCodeLength = -1;
  bool m_useLabelSet = false;
  bool m_useCardSet = false;
  QHash<int, Field> m_fields;
};
