/*
 * Builds the texts of the result list, the details pane and the copies dialog for the current
 * title of a Books object. FindColumnCell maps a field code to a stored column and its accessor,
 * and TitleCellText covers the fields that are derived. TitleListRows reads only the columns those
 * cells need, building each row as the walk moves across the titles. TitleDetailsText depends on
 * the catalogue switches in g_pConfigSet and on invs already holding the title's copies.
 * CopyLocationIds and CopiesAt work together to group those copies by location.
 */
#include "catalogue/TitleTexts.h"

#include "common/FieldDictionary.h"
#include "data/engine/Database.h"
#include "data/tables/Books.h"
#include "data/tables/Config.h"
#include "data/tables/Invs.h"
#include "data/tables/Keywords.h"
#include "data/tables/Locations.h"
#include "data/tables/Media.h"
#include "services/StopWords.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// After this many copies CopiesAt starts a new line, but only when a shelf mark or inventory
// number is shown.
constexpr int kCopiesPerLine = 3;

// field must be a valid index into FieldDisplayNames, because the cast does no range check.
QString Label(int field) { return FieldDisplayNames[static_cast<size_t>(field)]; }

// "label:  value" and a line break; nothing for an empty value.
void AppendLine(QString& text, int field, const QString& value) {
  if (!value.isEmpty()) text += Label(field) + u":  "_s + value + u"\r\n"_s;
}

// The cells that show a column of the title as it is stored: the field, its column, its accessor.
struct ColumnCell {
  // A field code as used by TitleCellText and CellColumn.
  int16_t field;
  // The BooksTab column that TitleListRows must read for this cell.
  QStringView column;
  // Member accessor called on the Books object once the walk has positioned it.
  QString (Books::*text)() const;
};

// Searched in a linear scan by FindColumnCell. A field found here takes priority over the switch
// in TitleCellText.
constexpr ColumnCell kColumnCells[] = {
    {2, u"Series", &Books::GetSeries},
    {3, u"Title", &Books::GetTitle},
    {4, u"Subtitle", &Books::GetSubtitle},
    {5, u"Volume", &Books::GetVolume},
    {6, u"Author", &Books::GetAuthor},
    {7, u"Publisher", &Books::GetPublisher},
    {8, u"Edition", &Books::GetEdition},
    {9, u"City", &Books::GetCity},
    {10, u"Year", &Books::GetYear},
    {11, u"Press", &Books::GetPress},
    {12, u"Language", &Books::GetLanguage},
    {13, u"Pages", &Books::GetPages},
    {14, u"Additional", &Books::GetAdditional},
    {15, u"ISBN", &Books::GetISBN},
    {17, u"Comments", &Books::GetComments},
    {18, u"Variable1", &Books::GetVariable1},
    {19, u"Variable2", &Books::GetVariable2},
    {20, u"Variable3", &Books::GetVariable3},
};

const ColumnCell* FindColumnCell(int16_t field) {
  for (const ColumnCell& cell : kColumnCells)
    if (cell.field == field) return &cell;
  return nullptr;
}

// The column of BooksTab the cell of field is made from besides the BookID; "" for none (the
// copy counts are counted by the BookID).
QString CellColumn(int16_t field) {
  // Fields 1 and 118 are derived but still need a column: MediumName looks up the MediumID, and
  // the stop-word title strips the Title.
  if (const ColumnCell* cell = FindColumnCell(field)) return cell->column.toString();
  if (field == 1) return u"MediumID"_s;
  if (field == 118) return u"Title"_s;
  return {};
}

// The name is empty without a Media object or when the title's MediumID has no medium record.
QString MediumName(Books& books, Media* media) {
  return media != nullptr && media->FindID(books.GetMediumID()) ? media->GetName() : QString();
}

// The copies of the selection at one location: shelf mark, inventory number, three to a line.
QString CopiesAt(Invs& invs, int32_t locationId, const ConfigRecords& settings) {
  // A separator follows every copy shown. For example, four copies with marks only give "A,
  // B,      C,      \r\nD,      ". With both switches off the text stays empty.
  const bool listed = settings.m_Inv_Mark || settings.m_Inv_InvNumber;
  QString text;
  int shown = 0;
  // Walks the whole Invs selection and moves its current position; the last copy is left current.
  for (int32_t i = 0; i < invs.GetCount(); ++i) {
    invs.SetPos(i);
    if (invs.GetLocationID() != locationId) continue;
    if (settings.m_Inv_Mark) text += invs.GetMark();
    if (settings.m_Inv_InvNumber) text += u"  ["_s + invs.GetInvNumberText() + u']';
    if (listed) text += u",      "_s;
    if (++shown % kCopiesPerLine == 0 && listed) text += u"\r\n"_s;
  }
  return text;
}

} // namespace

QString TitleCellText(int16_t field, Books& books, Media* media) {
  if (const ColumnCell* cell = FindColumnCell(field)) return (books.*cell->text)();
  switch (field) {
    case 1:
      return MediumName(books, media);
    case 104:
      return QString::number(books.GetExemplars(4));
    case 105:
      return QString::number(books.GetExemplars(5));
    case 106:
      return QString::number(books.GetExemplars(6));
    case 107:
      return QString::number(books.GetExemplars(7));
    case 118:
      return StripStopWords(books.GetTitle());
    case 135:
      return QString::number(books.GetExemplars(8));
    case 140:
      return QString::number(books.GetAvailableExemplars());
    default:
      return {};
  }
}

// Each cell comes from the walk's current row, so TitleCellText must only read columns listed
// here.
std::vector<ResultListModel::Row> TitleListRows(Books& books, Media* media,
                                                std::span<const int16_t> fields, int32_t count) {
  // BookID is always read, because it becomes each row's item data.
  QStringList columns{u"BookID"_s};
  for (const int16_t field : fields) {
    const QString column = CellColumn(field);
    if (!column.isEmpty()) columns.append(column);
  }
  std::vector<ResultListModel::Row> rows;
  // A negative count reserves nothing instead of wrapping to a huge size_t.
  rows.reserve(static_cast<size_t>(std::max(0, count)));
  books.GetSet()->WalkColumns(0, count, columns, [&] {
    QStringList cells;
    cells.reserve(static_cast<qsizetype>(fields.size()));
    for (const int16_t field : fields)
      cells.append(TitleCellText(field, books, media));
    rows.push_back({books.GetBookID(), std::move(cells)});
  });
  return rows;
}

std::vector<int32_t> CopyLocationIds(Invs& invs) {
  std::vector<int32_t> found;
  // Reads the location ids from the database with a throwaway query, independent of any Locations
  // object.
  TableBase query(QString(), g_pDatabase);
  const int32_t locations = query.GetLocationIds();
  for (int32_t row = 0; row < locations; ++row) {
    query.SetQueryPos(row);
    const int32_t locationId = query.GetDataLong();
    // Each location scans every copy, stopping at the first match, so each id appears at most
    // once.
    for (int32_t i = 0; i < invs.GetCount(); ++i) {
      invs.SetPos(i);
      if (invs.GetLocationID() == locationId) {
        found.push_back(locationId);
        break;
      }
    }
  }
  return found;
}

QString TitleDetailsText(Books& books, Invs& invs, Media* media, Keywords* keywords,
                         Locations& locations) {
  const ConfigRecords& settings = *g_pConfigSet;
  // Press, place and year are joined by ", " only between non-empty parts. For example, no press,
  // "Berlin" and "1999" give "Berlin, 1999", and a press with no place gives "P, 2001".
  QString publication;
  if (settings.m_Book_Press) {
    publication = books.GetPress();
    for (const QString& part : {books.GetCity(), books.GetYear()}) {
      if (!publication.isEmpty() && !part.isEmpty()) publication += u", "_s;
      publication += part;
    }
  }

  QString text;
  if (settings.m_Book_Author) AppendLine(text, 6, books.GetAuthor());
  // The main title is written even when empty and does not depend on any switch.
  text += Label(3) + u":  "_s + books.GetTitle() + u"\r\n"_s;
  if (settings.m_Book_Subtitle) AppendLine(text, 4, books.GetSubtitle());
  if (settings.m_Book_Volume) AppendLine(text, 5, books.GetVolume());
  if (settings.m_Book_Series) AppendLine(text, 2, books.GetSeries());
  if (settings.m_Book_Edition) AppendLine(text, 8, books.GetEdition());
  if (!publication.isEmpty()) text += u"Erschienen:  "_s + publication + u"\r\n"_s;
  // A non-empty ISBN is followed by a blank line.
  if (settings.m_Book_ISBN && !books.GetISBN().isEmpty()) {
    AppendLine(text, 15, books.GetISBN());
    text += u"\r\n"_s;
  }
  if (settings.m_Book_Medium) AppendLine(text, 1, MediumName(books, media));
  if (settings.m_Book_Language) AppendLine(text, 12, books.GetLanguage());
  if (settings.m_Book_Pages) AppendLine(text, 13, books.GetPages());
  if (settings.m_Book_Additional) AppendLine(text, 14, books.GetAdditional());
  // The keywords are the current text of the Keywords selection, so the caller must have selected
  // the title's keywords.
  if (settings.m_Book_Keywords && keywords != nullptr)
    AppendLine(text, 16, keywords->GetSelectionText());

  // The on-site figure is the stock count minus GetExemplars(7).
  const int32_t inStock = books.GetExemplars(5);
  text += Label(49) + u":  "_s + QString::number(inStock) + u" Exemplare im Bestand,  "_s +
          QString::number(inStock - books.GetExemplars(7)) + u" vor Ort,  "_s +
          QString::number(books.GetAvailableExemplars()) + u" ausleihbar\r\n\r\n"_s;
  if (!books.GetAbstract().isEmpty()) {
    AppendLine(text, 32, books.GetAbstract());
    text += u"\r\n"_s;
  }

  // Locations that Locations::FindID cannot resolve are left out along with their copies.
  if (settings.m_Inv_Location) {
    for (const int32_t locationId : CopyLocationIds(invs)) {
      if (!locations.FindID(locationId)) continue;
      text += u"Standort '"_s + locations.GetPath() + u"':\r\n"_s +
              CopiesAt(invs, locationId, settings) + u"\r\n\r\n"_s;
    }
  }
  return text;
}

// Unlike TitleDetailsText, it ignores the catalogue switches and ends without a line break after
// the ISBN.
QString CopiesTitleText(const Books& books) {
  const QString crlf = u"\r\n"_s;
  QString text;
  const QString editor = books.GetPublisher();
  const QString author = books.GetAuthor();
  // The editor takes precedence, so the author appears only when there is no editor.
  if (!editor.isEmpty()) {
    text += editor + u':' + crlf;
  } else if (!author.isEmpty()) {
    text += author + u':' + crlf;
  }
  text += books.GetTitle() + crlf;
  if (!books.GetSubtitle().isEmpty()) text += books.GetSubtitle() + crlf;
  const QString press = books.GetPress();
  const QString city = books.GetCity();
  const QString year = books.GetYear();
  // The year is joined only after a press or place, so press "P", no place and year "2000" give
  // "P, 2000".
  text += press;
  if (!press.isEmpty() && !city.isEmpty()) text += u", "_s;
  text += city;
  // A year alone gives only the line break.
  if (!year.isEmpty() && (!city.isEmpty() || !press.isEmpty())) text += u", "_s + year;
  if (!press.isEmpty() || !city.isEmpty() || !year.isEmpty()) text += crlf;
  if (!books.GetISBN().isEmpty()) text += Label(15) + u' ' + books.GetISBN();
  return text;
}
