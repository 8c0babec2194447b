/*
 * Lets the operator describe a delimited text file and records that description as the file's
 * section of schema.ini in the same folder. OnInitDialog fills the three boxes and the date format
 * and shows the first lines that ReadFileStart read; a file that cannot be read ends the dialog
 * with IDCANCEL. OK reads the date format back from its field, SchemaSection builds the section
 * from the current choices, and WriteSchema merges it into the existing file. Only a written file
 * ends the dialog with IDOK.
 */
#include "import/VMTextImportDlg.h"

#include "data/engine/QueuedCall.h"
#include "import/TextSchema.h"
#include "platform/Platform.h"
#include "platform/WholeFileWriter.h"
#include "platform/Windows1252.h"
#include "ui/VMColorStatic.h"
#include "ui/VMMessageDlg.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

VMColorStatic* TextImportLabel(const QString& text) {
  auto* label = new VMColorStatic;
  label->setText(text);
  return label;
}

} // namespace

// Every control is created in the initializer list and placed here in dialog units; the boxes get
// their entries in OnInitDialog.
VMTextImportDlg::VMTextImportDlg(const QString& folder, const QString& fileName, QWidget* parent)
    : VMDialog(34, 161, parent),
      m_stcIntro(TextImportLabel(u"Konfigurieren Sie den Textdaten-Import, indem Sie die folgenden "
                                 u"vier Felder dem Datei-Inhalt anpassen:"_s)),
      m_stcFirstLine(TextImportLabel(u"Inhalt der ersten Zeile:"_s)),
      m_stcSeparator(TextImportLabel(u"Spalten-Trennung:"_s)),
      m_stcCharacterSet(TextImportLabel(u"Zeichensatz:"_s)),
      m_stcDateFormat(TextImportLabel(u"Datum-Zeit-Format:"_s)),
      m_stcContent(TextImportLabel(u"Datei-Inhalt:"_s)), m_cmbFirstLine(new QComboBox),
      m_cmbSeparator(new QComboBox), m_cmbCharacterSet(new QComboBox), m_strFolder(folder),
      m_strFileName(fileName), m_edtDateFormat(new QLineEdit), m_edtContent(new QPlainTextEdit) {
  SetTemplateSize(320, 246);
  m_stcIntro->setWordWrap(true);
  m_stcIntro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  AddControl(kIntroText, m_stcIntro, QRect(12, 36, 296, 18));
  AddControl(kFirstLineLabel, m_stcFirstLine, QRect(12, 62, 90, 10));
  AddControl(kFirstLineBox, m_cmbFirstLine, QRect(104, 60, 96, 14));
  AddControl(kSeparatorLabel, m_stcSeparator, QRect(12, 80, 90, 10));
  AddControl(kSeparatorBox, m_cmbSeparator, QRect(104, 78, 96, 14));
  AddControl(kCharacterSetLabel, m_stcCharacterSet, QRect(12, 98, 90, 10));
  AddControl(kCharacterSetBox, m_cmbCharacterSet, QRect(104, 96, 96, 14));
  AddControl(kDateFormatLabel, m_stcDateFormat, QRect(12, 116, 90, 10));
  AddControl(kDateFormatEdit, m_edtDateFormat, QRect(104, 114, 96, 12));
  AddControl(kContentLabel, m_stcContent, QRect(12, 134, 90, 10));
  m_edtContent->setReadOnly(true);
  m_edtContent->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_edtContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m_edtContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // It ends above the footer panel, where the buttons lie.
  AddControl(kContentField, m_edtContent, QRect(12, 146, 296, 62));
  // OK carries kSecondOK, which OnCommand routes to OnOK; as the default button it answers Enter.
  AddButton(kSecondOK, u"OK"_s, QRect(136, 226, 52, 15))->setDefault(true);
  AddButton(IDCANCEL, u"Abbruch"_s, QRect(196, 226, 52, 15));
  AddButton(kHelpButton, u"Hilfe"_s, QRect(256, 226, 52, 15));
}

bool VMTextImportDlg::OnInitDialog() {
  m_bNoMinimizeButton = true;
  VMDialog::OnInitDialog();
  // Each entry carries a number as item data; SchemaSection reads that number, not the index.
  m_cmbFirstLine->addItem(u"Daten"_s, 0);
  m_cmbFirstLine->addItem(u"Spaltentitel"_s, 1);
  m_cmbFirstLine->setCurrentIndex(0);
  m_cmbSeparator->addItem(u"Komma"_s, 0);
  m_cmbSeparator->addItem(u"Semikolon"_s, 1);
  m_cmbSeparator->addItem(u"Tabulator"_s, 2);
  m_cmbSeparator->setCurrentIndex(2);
  m_cmbCharacterSet->addItem(u"ANSI"_s, 0);
  m_cmbCharacterSet->addItem(u"OEM"_s, 1);
  m_cmbCharacterSet->setCurrentIndex(0);
  m_strDateFormat = u"dd.mm.yy hh:nn:ss"_s;
  if (!ReadFileStart()) {
    VMMessageDlg::ShowNotice(u"Fehler beim Öffnen der Importdatei."_s, this);
    // Ended once the dialog is up: the modal loop has not started yet.
    QueuedCall::Post(this, [this] { EndDialog(IDCANCEL); });
    return true;
  }
  UpdateData(false);
  m_cmbFirstLine->setFocus(Qt::OtherFocusReason);
  return true;
}

bool VMTextImportDlg::ReadFileStart() {
  QFile file(m_strFolder + u'/' + m_strFileName);
  // A path that is not a regular file, such as a folder, fails before open.
  if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return false;
  QByteArray start;
  // Reads at most kShownLines lines; a shorter file gives all of its lines.
  for (int line = 0; line < kShownLines && !file.atEnd(); ++line) {
    QByteArray bytes = file.readLine();
    // Strips any run of trailing LF and CR so each line ends in exactly one CRLF, whatever the
    // file uses: "a;b" followed by LF, or by CR LF, both give "a;b" plus CRLF.
    while (bytes.endsWith('\n') || bytes.endsWith('\r'))
      bytes.chop(1);
    start += bytes + "\r\n";
  }
  m_strFileContent = DecodeTextFile(start);
  return true;
}

void VMTextImportDlg::DoDataExchange(bool saveAndValidate) {
  if (saveAndValidate) {
    m_strDateFormat = m_edtDateFormat->text();
    return;
  }
  m_edtDateFormat->setText(m_strDateFormat);
  // The edit shows LF line ends; the copy leaves m_strFileContent with its CRLFs.
  m_edtContent->setPlainText(QString(m_strFileContent).replace(u"\r\n"_s, u"\n"_s));
}

bool VMTextImportDlg::OnCommand(int id) {
  if (id == kSecondOK) {
    OnOK();
    return true;
  }
  return VMDialog::OnCommand(id);
}

QStringList VMTextImportDlg::SchemaSection() const {
  const int separator = m_cmbSeparator->currentData().toInt();
  QStringList lines;
  lines << u"["_s + m_strFileName + u"]"_s;
  lines << u"ColNameHeader="_s +
               (m_cmbFirstLine->currentData().toInt() == 1 ? u"True"_s : u"False"_s);
  // Item data 2, and any value besides 0 and 1, gives TabDelimited.
  lines << u"Format="_s + (separator == 0   ? u"CSVDelimited"_s
                           : separator == 1 ? u"Delimited(;)"_s
                                            : u"TabDelimited"_s);
  lines << u"CharacterSet="_s +
               (m_cmbCharacterSet->currentData().toInt() == 1 ? u"OEM"_s : u"ANSI"_s);
  lines << u"MaxScanRows=0"_s;
  // An empty date format leaves the key out; with the comma separator the decimal symbol is set to
  // a point.
  if (!m_strDateFormat.isEmpty()) lines << u"DateTimeFormat="_s + m_strDateFormat;
  if (separator == 0) lines << u"DecimalSymbol=."_s;
  return lines;
}

void VMTextImportDlg::OnOK() {
  // A failed exchange keeps the dialog open.
  if (!UpdateData(true)) return;
  if (!WriteSchema()) {
    VMMessageDlg::ShowNotice(u"Fehler beim Erstellen der Importschema-Datei."_s, this);
    return;
  }
  EndDialog(IDOK);
}

// Only the chosen file's section is replaced: the definitions other programs keep for other files
// of the folder stay. The file is replaced whole or not at all.
bool VMTextImportDlg::WriteSchema() const {
  const QString path = m_strFolder + u"/schema.ini"_s;
  QString existing;
  if (QFileInfo::exists(path)) {
    QFile file(path);
    // An existing file that cannot be read stops the write, so its other sections are never lost
    // to a file holding only this one.
    if (!file.open(QIODevice::ReadOnly)) return false;
    existing = DecodeTextFile(file.readAll());
  }
  const QString text = TextSchema::ReplaceSection(existing, m_strFileName, SchemaSection());
  // The text driver reads the Windows code page; a name beyond it is kept in UTF-8.
  QByteArray bytes = ToWindows1252(text);
  // Decoding the bytes back shows whether any character was lost. If so, the whole text, not just
  // the name, is written as UTF-8.
  if (FromWindows1252(bytes) != text) bytes = text.toUtf8();
  return WholeFileWriter::WriteFile(path, bytes);
}
