#pragma once

#include "catalogue/CopyMethodChoices.h"

#include <QString>

#include <cstdint>
#include <optional>

class CopiesPanelModel;
class CopyPanelFields;

// The fields of the copies panel's three numbering methods (inventory number, shelf mark, media
// code) on the screen: the method choosers in the pick tree, the fields each method shows (year and
// number apart, the shelf-mark generator's parts), the previews of what a generator will produce,
// the hints, and the placeholder or typed text a field is put back to when it is left.
class CopyNumberingFields {
public:
  CopyNumberingFields(CopiesPanelModel& model, CopyPanelFields& fields);

  void ShowInvNumberFields(bool focus);
  void ShowMarkFields(bool focus);
  void ShowInvNumberPreview();
  void ShowMarkPreview();
  void ShowMCodePreview();
  // The field of the kind keeps its placeholder or typed text; a typed text put back sounds a beep
  // unless quiet.
  void Normalize(CopyMethodChoices::Kind kind, bool quiet = false);
  // The count moved between one copy and several: the fields follow quietly.
  void FollowCount();
  // A numbering field got the focus: its hint or preview and its methods in the pick tree; the
  // pick list's kind for the methods (-2, -3, -4), none for a field of no method.
  std::optional<int16_t> OnCodeFieldFocus(int id);
  // A method chosen in the pick tree while it shows the methods of activeKind.
  void PickMethod(int16_t activeKind, uint32_t choice);

private:
  void ShowHint(const QString& text, bool showEnd = false);
  // The hint of a method's field, where it has one.
  void ShowFocusHint(CopyMethodChoices::Kind kind);
  void ChooseMethod(CopyMethodChoices::Kind kind);

  CopiesPanelModel& m_model;
  CopyPanelFields& m_fields;
};
