#pragma once

#include "ui/VMDialog.h"

#include <QList>
#include <QString>

#include <cstdint>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class VMColorStatic;

// The user groups and school classes ("Benutzergruppen"): on the left a template, a group or a
// class, with its members; on the right the group to change with its participants. Groups are
// created, edited, deleted and renamed all at once for a new school year; participants are taken
// from the template, removed, regrouped with their group loans or entered one by one; new users
// can be entered. Every change is stored at once; "Ende" closes. The table objects are the
// owner's where it has them.
class VMGroupsDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kTemplateLabel = 296;
  static constexpr int kTemplateCombo = 277;
  static constexpr int kTemplateList = 312;
  static constexpr int kTemplateCount = 710;
  static constexpr int kAddButton = 256;
  static constexpr int kRegroupButton = 258;
  static constexpr int kTargetLabel = 298;
  static constexpr int kTargetCombo = 314;
  static constexpr int kTargetList = 316;
  static constexpr int kTargetCount = 711;
  static constexpr int kRemoveButton = 259;
  static constexpr int kEnterUsersButton = 160;
  static constexpr int kNewGroupButton = 243;
  static constexpr int kEditGroupButton = 260;
  static constexpr int kDeleteGroupButton = 198;
  static constexpr int kAgeGroupsButton = 335;
  static constexpr int kNewUsersButton = 122;

  explicit VMGroupsDlg(QWidget* parent);

  // Fills both combo boxes and both member lists anew; the choices stay, and a group called
  // name, when there is one, becomes the group to change.
  void FillGroupLists(const QString& name);

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

private:
  // The template chosen: a group (its GroupID) or a class (its name).
  struct TemplateChoice {
    bool chosen = false;
    bool isClass = false;
    int32_t groupId = -1;
    QString className;
  };

  TemplateChoice CurrentTemplate() const;
  // The GroupID of the group to change, -1 for none.
  int32_t CurrentTarget() const;
  // The combo text of the current group of m_pGroups: the name padded to 100 pixels, then the
  // leader.
  QString GroupEntryText(int spaceWidth);

  void OnTemplateChanged();
  void OnTargetChanged();
  void OnTemplateMarked();
  void OnTargetMarked();
  void OnNewGroup();
  void OnEditGroup();
  void OnDeleteGroup();
  void OnAddMarked();
  void OnRemoveMarked();
  void OnRegroupMarked();
  void OnEnterUsers();
  void OnAgeGroups();
  void OnNewUsers();

  // The UserIDs of the marked entries of list, all of them when none is marked and the operator
  // agrees to question (second button allCaption); empty when he does not.
  QList<int32_t> MarkedOrAll(QListWidget* list, const QString& question, const QString& allCaption);
  QList<QListWidgetItem*> MarkedEntriesOrAll(QListWidget* list, const QString& question,
                                             const QString& allCaption);
  // Fills list with the users of m_pUsers' selection.
  void FillMembers(QListWidget* list, int32_t count);
  void AddMemberEntry(QListWidget* list);
  // "Teilnehmer / markiert:" with the given blanks, the number of entries and of marked ones.
  void ShowCounts(QListWidget* list, VMColorStatic* label, int blanks);
  void Notice(const QString& text);

  VMColorStatic* m_stcTemplate;
  VMColorStatic* m_stcTarget;
  VMColorStatic* m_stcTemplateCount;
  VMColorStatic* m_stcTargetCount;
  QComboBox* m_cmbTemplate;
  QComboBox* m_cmbTarget;
  QListWidget* m_lstTemplate;
  QListWidget* m_lstTarget;
};
