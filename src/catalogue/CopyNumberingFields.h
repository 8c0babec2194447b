#pragma once

#include "catalogue/CopyMethodChoices.h"

#include <QString>

#include <cstdint>

class VMCopiesDlg;

// The fields of the copies dialog's three numbering methods (inventory number, shelf mark, media
// code): the method choice in the pick tree, the fields each method shows (year and number apart,
// the shelf-mark generator's parts), the previews of what a generator will produce, the hints,
// and the placeholder or typed text a field is put back to when it is left.
class CopyNumberingFields {
public:
  explicit CopyNumberingFields(VMCopiesDlg& dlg) : m_dlg(dlg) {}

  void ShowInvNumberFields(bool focus);
  void ShowMarkFields(bool focus);
  void ShowInvNumberPreview();
  void ShowMarkPreview();
  void ShowMCodePreview();
  void NormalizeInvNumberField();
  void NormalizeMarkField();
  void NormalizeMCodeField();
  // A code field got the focus: its hint or preview and its methods in the pick tree.
  void OnCodeFieldFocus(int id);
  // A method chosen in the pick tree for the field kind the pick tree shows (-2, -3, -4).
  void PickMethod(uint32_t choice);

private:
  CopyMethodChoices::Situation MethodSituation() const;
  void ShowHint(const QString& text, bool showEnd = false);
  // The hint of a method's field, where it has one.
  void ShowFocusHint(CopyMethodChoices::Kind kind, int16_t method);
  void ChooseMethod(CopyMethodChoices::Kind kind, int16_t current);
  void ChooseInvNumberMethod();
  void ChooseMarkMethod();
  void ChooseMediaCodeMethod();
  void NormalizeField(CopyMethodChoices::Kind kind, int editId, int16_t method);

  VMCopiesDlg& m_dlg;
};
