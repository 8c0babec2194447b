#pragma once

#include "lending/UserExport.h"
#include "ui/VMDialog.h"

#include <cstdint>

class QListWidget;
class QRadioButton;

// The choice of a user export: which users (all, all in the search list, the marked ones) and
// which fields. Ends with IDOK after "Exportieren" with at least one field ticked.
class VMUserExportDlg : public VMDialog {
  Q_OBJECT

public:
  enum class Scope : uint8_t { All, AllInList, Marked };

  static constexpr int kAllRadio = 250;
  static constexpr int kAllInListRadio = 246;
  static constexpr int kMarkedRadio = 454;
  static constexpr int kFieldList = 128;

  VMUserExportDlg(bool listHasRows, bool rowsSelected, QWidget* parent);

  const UserExport::FieldChoice& Choice() const { return m_bChosen; }
  Scope GetScope() const { return m_nScope; }
  QListWidget* FieldList() const { return m_lstFields; }

protected:
  bool OnInitDialog() override;
  bool OnCommand(int id) override;

private:
  void OnExport();

  bool m_bListHasRows;
  bool m_bRowsSelected;
  UserExport::FieldChoice m_bChosen{};
  Scope m_nScope = Scope::All;
  QRadioButton* m_radAll;
  QRadioButton* m_radAllInList;
  QRadioButton* m_radMarked;
  QListWidget* m_lstFields;
};
