#pragma once

#include "data/jet/JetDatabaseConversion.h"
#include "import/IdMap.h"
#include "import/MediaMerge.h"
#include "import/MergedMediaKinds.h"
#include "ui/VMDialog.h"

#include <QString>

// Takes over the media data captured in another database of this program (or its compressed
// backup, or a database of the Windows program in Access format): its pick lists, titles, copies
// and keyword links, then offers to replace the other database by a copy of the merged whole.
class VMMergeDlg : public VMDialog, public MergedMediaKinds {
  Q_OBJECT

public:
  static constexpr int kSelectButton = 693;
  // The result with which the dialog asks to leave the program: the database could not be
  // opened again after the copy back.
  static constexpr int kDatabaseLost = 211;

  // conversion: of Access files (tests give one with a copier seam).
  explicit VMMergeDlg(QWidget* parent, JetDatabaseConversion conversion = JetDatabaseConversion());
  ~VMMergeDlg() override;

  // The duplicate question of the media merge; by default the duplicate title dialog.
  void SetDuplicateQuestion(MediaMerge::DuplicateQuestion question);
  // The duplicate title dialog names the media kind a source title maps to.
  int32_t OwnMediumID(int32_t sourceMediumId) const override {
    return m_maps.media.Find(sourceMediumId).value_or(-1);
  }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

private:
  // One merge run.
  void OnSelectDatabase();
  // The twelve table objects and the collected label layouts.
  void CreateTables();
  // Replaces the chosen file by the merged database (a .gz through the backup dialog).
  void CopyBack(const QString& chosenFile, bool compressed);

  JetDatabaseConversion m_conversion;
  MergeMaps m_maps;
  MediaMerge::DuplicateQuestion m_duplicateQuestion;
};
