#pragma once

#include "ui/VMDialog.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class VMColorStatic;

// The layout of a text file chosen for the user import: what the first line holds, the column
// separator, the character set and the date-time format. It shows the first 100 lines of the file
// and on OK writes the file's section of "schema.ini" in its folder; the sections of other files
// there stay as they were.
class VMTextImportDlg : public VMDialog {
  Q_OBJECT

public:
  static constexpr int kIntroText = 289;
  static constexpr int kFirstLineLabel = 292;
  static constexpr int kFirstLineBox = 136;
  static constexpr int kSeparatorLabel = 298;
  static constexpr int kSeparatorBox = 129;
  static constexpr int kCharacterSetLabel = 301;
  static constexpr int kCharacterSetBox = 127;
  static constexpr int kDateFormatLabel = 296;
  static constexpr int kDateFormatEdit = 133;
  static constexpr int kContentLabel = 428;
  static constexpr int kContentField = 183;
  static constexpr int kShownLines = 100;

  // folder without a closing "/", fileName without a folder.
  VMTextImportDlg(const QString& folder, const QString& fileName, QWidget* parent);

  // The lines of the file's section as OK writes them, from the current choices.
  QStringList SchemaSection() const;

protected:
  bool OnInitDialog() override;
  void DoDataExchange(bool saveAndValidate) override;
  bool OnCommand(int id) override;
  void OnOK() override;

private:
  bool ReadFileStart();
  bool WriteSchema() const;

  VMColorStatic* m_stcIntro;
  VMColorStatic* m_stcFirstLine;
  VMColorStatic* m_stcSeparator;
  VMColorStatic* m_stcCharacterSet;
  VMColorStatic* m_stcDateFormat;
  VMColorStatic* m_stcContent;
  QComboBox* m_cmbFirstLine;
  QComboBox* m_cmbSeparator;
  QComboBox* m_cmbCharacterSet;
  QString m_strDateFormat;
  QString m_strFileContent;
  QString m_strFolder;
  QString m_strFileName;
  QLineEdit* m_edtDateFormat;
  QPlainTextEdit* m_edtContent;
};
