#pragma once

#include "catalogue/CopyCellTexts.h"
#include "ui/ResultListModel.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <vector>

class Address;
class Books;
class Invs;
class Locations;
class Media;
class TitleCopyCounts;

// One fill of the media search's list: the rows of the titles of the Books selection (titles
// mode) or of their copies that meet the copy condition (copies mode), each with the cells of the
// shown fields, and the copies found of each title. Many rows share their addresses, locations
// and (copies mode) their title's cells: each is read once per fill.
class MediaSearchListFill {
public:
  // shownFields: the fields of the list's columns in their order. copyCounts keeps the titles'
  // copy counts for the dialog's next fill.
  MediaSearchListFill(Books& books, Invs& invs, Media* media, Address* address,
                      Locations* locations, TitleCopyCounts& copyCounts,
                      const QString& copyCondition, std::vector<int16_t> shownFields);

  // Titles mode: the rows of the first count titles of the selection; each title's found copies
  // go into foundOfTitle and are added to foundCopies.
  std::vector<ResultListModel::Row> TitleRows(int32_t count, QHash<int32_t, int32_t>& foundOfTitle,
                                              int32_t& foundCopies);
  // Copies mode: the rows of the copies of the first count titles, in title order, added to rows
  // and counted in foundCopies; true when they passed maximum (the rest is not listed). After an
  // engine error (shown) the list ends with the titles before.
  bool CopyRows(int32_t count, int32_t maximum, int32_t& foundCopies,
                std::vector<ResultListModel::Row>& rows);
  // Titles mode: reads the copy counts of the current title again and gives its found copies.
  int32_t ReloadTitle();
  // The cells of the current title (titles mode) or copy and its title.
  QStringList Cells(int32_t foundOfTitle);

private:
  void LoadCopyCounts(std::span<const int32_t> bookIds);
  int32_t FoundCopiesOf(int32_t bookId);

  Books& m_books;
  Invs& m_invs;
  Media* m_pMedia;
  TitleCopyCounts& m_copyCounts;
  QString m_copyCondition;
  std::vector<int16_t> m_shownFields;
  CopyCellTexts m_copyTexts;
  // Copies mode: the title cells of the title whose copies are being listed.
  int32_t m_cachedTitle = -1;
  QHash<int16_t, QString> m_titleCells;
};
