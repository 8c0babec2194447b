#pragma once

#include "ui/ResultListModel.h"

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class Books;
class Invs;
class Keywords;
class Locations;
class Media;

// Texts of the search result list about the current title of a Books object.

// The cell of a list column (a field of the field dictionary) for the current title; media may
// be null (the medium kind is then empty).
QString TitleCellText(int16_t field, Books& books, Media* media);

// The list rows of the first count titles of the selection: the cells of fields, in their order,
// with the title's BookID as the row's item data. The titles are read with only the columns
// these cells are made of; afterwards the last of them is the current title, read whole.
std::vector<ResultListModel::Row> TitleListRows(Books& books, Media* media,
                                                std::span<const int16_t> fields, int32_t count);

// The locations of LocationsTab, in the order the database returns them, at which at least one
// copy of the Invs selection stands.
std::vector<int32_t> CopyLocationIds(Invs& invs);

// The details of the current title as the result list shows them: author, title, subtitle,
// volume, series, edition, publication, ISBN, medium kind, language, extent, accompanying
// material and keywords (each while its catalogue switch is on and not empty), the copy counts,
// the abstract, and the title's copies per location (shelf marks and inventory numbers). invs
// holds the title's copies, media its medium kind and keywords its keywords as the selection.
QString TitleDetailsText(Books& books, Invs& invs, Media* media, Keywords* keywords,
                         Locations& locations);

// The title as the copies dialog heads its list with it, lines joined by CR LF: the editor, or
// else the author, with ":"; the main title; the subtitle; publisher, place and year; the ISBN.
QString CopiesTitleText(const Books& books);
