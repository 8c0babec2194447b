/*
 * Describes the library's tables in code, turns that description into SQLite statements and builds
 * a new, filled library from it. BuildTables assembles every table's columns, indexes and
 * relations once. SchemaTables keeps that list in a function-local static, so the TableDef
 * pointers FindSchemaTable hands out stay valid for the whole run. ColumnSql, CreateTableSql and
 * IndexObjects turn a definition into CREATE statements, writing each identifier through
 * QuoteIdentifier. CreateSchema runs them in one transaction in a set order (tables with their
 * indexes and triggers, the title index, the settings and information rows, the two tree roots,
 * then BrokenReferences::Empty) and commits last.
 */
#include "data/schema/Schema.h"

#include "common/Conversions.h"
#include "common/Currency.h"
#include "common/OleDate.h"
#include "data/engine/Database.h"
#include "data/engine/DbValue.h"
#include "data/engine/Statement.h"
#include "data/engine/Transaction.h"
#include "data/schema/BrokenReferences.h"
#include "data/schema/TitleIndex.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Text columns without a size of their own hold what a Jet text column holds.
constexpr int kTextSize = 255;

// Shorthands for column definitions of each kind. Only Txt sets a size, and only FilledMemo sets
// the zero-length rule; the others leave both at ColumnDef's defaults.
ColumnDef Key(const QString& name) { return {name, ColumnType::AutoNumber}; }
ColumnDef Lng(const QString& name) { return {name, ColumnType::Long}; }
ColumnDef Int(const QString& name) { return {name, ColumnType::Integer}; }
ColumnDef Bool(const QString& name) { return {name, ColumnType::YesNo}; }
ColumnDef Money(const QString& name) { return {name, ColumnType::Currency}; }
ColumnDef Date(const QString& name) { return {name, ColumnType::DateTime}; }
ColumnDef Sgl(const QString& name) { return {name, ColumnType::Single}; }
ColumnDef Dbl(const QString& name) { return {name, ColumnType::Double}; }
// A size given here becomes the column's length CHECK in ColumnSql. For example, Txt(u"Mark"_s,
// 20) refuses a 21-character mark; without a size the limit is kTextSize.
ColumnDef Txt(const QString& name, int size = kTextSize) { return {name, ColumnType::Text, size}; }
// Texts that can outgrow 255 characters: abstracts, notes, help texts, import schemes and layout
// texts (list layouts carry all their column definitions in one element).
ColumnDef Memo(const QString& name) { return {name, ColumnType::Memo}; }
// The settings' Memo columns refuse the zero-length text.
ColumnDef FilledMemo(const QString& name) { return {name, ColumnType::Memo, 0, false}; }

// The index is named table_column: LendsTab and Return give LendsTab_Return. The trigger names of
// a required index are built from this name.
IndexDef Index(const QString& table, const QString& column) {
  return {table + u'_' + column, column};
}
// Unique and required. IndexObjects adds to the unique index two triggers that refuse NULL, since
// a unique index alone lets any number of rows hold NULL in its column.
IndexDef UniqueRequired(const QString& table, const QString& column) {
  return {table + u'_' + column, column, true, true};
}

// ForeignKeySql writes a Cascade relation as ON DELETE CASCADE and a Restrict relation (below) as
// ON DELETE RESTRICT.
RelationDef Cascade(const QString& column, const QString& primaryTable,
                    const QString& primaryColumn) {
  return {column, primaryTable, primaryColumn, DeleteRule::Cascade};
}
RelationDef Restrict(const QString& column, const QString& primaryTable,
                     const QString& primaryColumn) {
  return {column, primaryTable, primaryColumn, DeleteRule::Restrict};
}

// The settings table's columns in stored order: the named settings, then one column per field
// switch, then Misc_HighOldUserID. CreateTableSql writes them in exactly this order.
std::vector<ColumnDef> ConfigColumns() {
  std::vector<ColumnDef> columns = {
      Int(u"Lend_MaxExtensions"_s),
      Int(u"Lend_MaxBooks"_s),
      Int(u"Lend_StdDays"_s),
      Money(u"Lend_FirstFee"_s),
      Money(u"Lend_DailyFee"_s),
      Int(u"Lend_RemindPeriod"_s),
      Int(u"Lend_FeeDays"_s),
      Bool(u"Run_PWordAtStart"_s),
      Bool(u"Run_PWordAtSystem"_s),
      Bool(u"Run_SResPrintPublic"_s),
      Bool(u"Run_ShutdownPublic"_s),
      Bool(u"Run_SingleLends"_s),
      Bool(u"Run_Reminders"_s),
      Bool(u"Run_GroupLends"_s),
      Bool(u"Run_DeactivateWindows"_s),
      Money(u"Misc_AbstractRoyalty"_s),
      Int(u"Misc_SResMaxItems"_s),
      Int(u"Misc_UBaseMaxItems"_s),
      Int(u"Misc_BBaseMaxItems"_s),
      Txt(u"Misc_BBaseSearchFields"_s),
      Lng(u"Misc_FirstAutoInvNumber"_s),
      Lng(u"Misc_NextAutoInvNumber"_s),
      Lng(u"Misc_NextMCode"_s),
      Lng(u"Misc_NextUserCode"_s),
      Lng(u"Misc_StdMediumID"_s),
      Int(u"Misc_MarkHandling"_s),
      Bool(u"Misc_CatOldInv"_s),
      Bool(u"Misc_InvNumPerYear"_s),
      Bool(u"Misc_CardsInAdvance"_s),
      Bool(u"Misc_UseCardSets"_s),
      Bool(u"Misc_UseLocPic"_s),
      Bool(u"Misc_MinimizeButtons"_s),
      Bool(u"Misc_ReturnLikeTab"_s),
      Bool(u"Misc_Scanner"_s),
      Bool(u"Misc_AskRightLayout"_s),
      Bool(u"Misc_AuxInvCode"_s),
      Bool(u"Misc_AuxInvCodeAutoAccept"_s),
      FilledMemo(u"Misc_Execute"_s),
      Lng(u"Misc_Red"_s),
      Lng(u"Misc_Green"_s),
      Lng(u"Misc_Blue"_s),
      FilledMemo(u"List_BookBase"_s),
      FilledMemo(u"List_BookBaseExemplars"_s),
      FilledMemo(u"List_Inventory"_s),
      FilledMemo(u"List_UserBase"_s),
      FilledMemo(u"List_SingleLendLists"_s),
      FilledMemo(u"List_GroupLendLists"_s),
      FilledMemo(u"List_SingleLend"_s),
      FilledMemo(u"List_GroupLend"_s),
      FilledMemo(u"List_SearchRes"_s),
  };
  // The field switches; a ...Name column follows the switch of a variable field.
  const char* const switches[] = {
      "User_Sex",           "User_Birthday", "User_Street",     "User_City",      "User_Telephone",
      "User_Group",         "User_Var1",     "User_Var1Name",   "User_Var2",      "User_Var2Name",
      "User_Comments",      "User_Var3Name", "Book_Medium",     "Book_Subtitle",  "Book_Author",
      "Book_Publisher",     "Book_Series",   "Book_Volume",     "Book_Edition",   "Book_City",
      "Book_Press",         "Book_Year",     "Book_Language",   "Book_Pages",     "Book_Additional",
      "Book_ISBN",          "Book_Keywords", "Book_Var1",       "Book_Var1Name",  "Book_Var2",
      "Book_Var2Name",      "Book_Var3",     "Book_Var3Name",   "Book_Comments",  "Book_Var4Name",
      "Inv_InvNumber",      "Inv_Mark",      "Inv_Acquisition", "Inv_Dealer",     "Inv_BillNumber",
      "Inv_BillDate",       "Inv_Price",     "Inv_PricePaid",   "Inv_Tax",        "Inv_Owner",
      "Inv_Location",       "Inv_Status",    "Inv_Lendable",    "Inv_Dismission", "Inv_Recipient",
      "Inv_DismissionDate", "Inv_Proceeds",  "Inv_Var1",        "Inv_Var1Name",   "Inv_Var2",
      "Inv_Var2Name",       "Inv_Comments",  "Inv_Var3Name",
  };
  // Each switch becomes a column. A name ending in Name is the caption of a variable field and so
  // a 255-character text (User_Var1Name, for example); User_Var1 and every other switch is a
  // yes/no column.
  for (const char* name : switches) {
    const QString column = QString::fromLatin1(name);
    columns.push_back(column.endsWith(u"Name"_s) ? Txt(column) : Bool(column));
  }
  // Added by the version-10 step and read by nobody; every file of this version has it.
  columns.push_back(Lng(u"Misc_HighOldUserID"_s));
  return columns;
}

// The tables stand in name order, so a relation may name a table that comes later in the list.
// SQLite accepts a foreign key to a table not yet created, and CreateSchema creates the tables in
// this order.
std::vector<TableDef> BuildTables() {
  const QString books = u"BooksTab"_s;
  const QString invs = u"InvsTab"_s;
  const QString users = u"UsersTab"_s;
  const QString groups = u"GroupsTab"_s;
  const QString keywords = u"KeywordsTab"_s;
  const QString locations = u"LocationsTab"_s;
  const QString layouts = u"LayoutsTab"_s;
  const QString address = u"AddressTab"_s;

  std::vector<TableDef> tables;
  tables.push_back(
      {u"AbstractsTab"_s,
       {Lng(u"BookID"_s), Lng(u"UserID"_s), Memo(u"Abstract"_s)},
       {Index(u"AbstractsTab"_s, u"BookID"_s), Index(u"AbstractsTab"_s, u"UserID"_s)},
       {Cascade(u"BookID"_s, books, u"BookID"_s), Restrict(u"UserID"_s, users, u"UserID"_s)}});
  tables.push_back(
      {address,
       {Key(u"AddressID"_s), Txt(u"Name"_s), Txt(u"Address"_s), Txt(u"PostalAddress"_s),
        Txt(u"Telephone"_s), Txt(u"Fax"_s), Txt(u"Comments"_s)},
       {},
       {}});
  tables.push_back({books,
                    {Key(u"BookID"_s),         Lng(u"MediumID"_s),        Txt(u"Mark"_s, 20),
                     Txt(u"Title"_s),          Txt(u"SearchTitle"_s),     Txt(u"Subtitle"_s),
                     Txt(u"SearchSubtitle"_s), Txt(u"Series"_s),          Txt(u"SearchSeries"_s),
                     Txt(u"Volume"_s),         Txt(u"Author"_s),          Txt(u"SearchAuthor"_s),
                     Txt(u"Publisher"_s),      Txt(u"SearchPublisher"_s), Txt(u"Edition"_s),
                     Txt(u"City"_s),           Txt(u"Press"_s),           Txt(u"Year"_s),
                     Txt(u"Language"_s),       Txt(u"Pages"_s),           Txt(u"Additional"_s),
                     Txt(u"ISBN"_s),           Txt(u"Comments"_s),        Txt(u"Variable1"_s),
                     Txt(u"Variable2"_s),      Txt(u"Variable3"_s),       Memo(u"Script"_s),
                     Memo(u"Abstract"_s)},
                    {Index(books, u"MediumID"_s)},
                    {Restrict(u"MediumID"_s, u"MediaTab"_s, u"MediumID"_s)}});
  tables.push_back(
      {u"BookKeywordsTab"_s,
       {Lng(u"BookID"_s), Lng(u"KeywordID"_s)},
       {Index(u"BookKeywordsTab"_s, u"BookID"_s), Index(u"BookKeywordsTab"_s, u"KeywordID"_s)},
       {Cascade(u"BookID"_s, books, u"BookID"_s),
        Cascade(u"KeywordID"_s, keywords, u"KeywordID"_s)}});
  // Name is written as a full ColumnDef because no shorthand sets both a size of 50 and the
  // refusal of the empty text. ColumnSql therefore gives it both CHECKs.
  tables.push_back(
      {u"CardSetsTab"_s,
       {Key(u"CardSetID"_s), Int(u"TypeID"_s), {u"Name"_s, ColumnType::Text, 50, false}},
       {},
       {}});
  tables.push_back({u"CardSetLayoutsTab"_s,
                    {Lng(u"CardSetID"_s), Lng(u"LayoutID"_s), Int(u"Amount"_s)},
                    {Index(u"CardSetLayoutsTab"_s, u"CardSetID"_s),
                     Index(u"CardSetLayoutsTab"_s, u"LayoutID"_s)},
                    {Cascade(u"CardSetID"_s, u"CardSetsTab"_s, u"CardSetID"_s),
                     Cascade(u"LayoutID"_s, layouts, u"LayoutID"_s)}});
  // ConfigTab and InfoTab carry no key, index or relation; CreateSchema gives each of them exactly
  // one row.
  tables.push_back({u"ConfigTab"_s, ConfigColumns(), {}, {}});
  tables.push_back({u"CoordinatesTab"_s,
                    {Lng(u"LocationID"_s), Int(u"XPos"_s), Int(u"YPos"_s)},
                    {Index(u"CoordinatesTab"_s, u"LocationID"_s)},
                    {Cascade(u"LocationID"_s, locations, u"LocationID"_s)}});
  tables.push_back(
      {u"ElementsTab"_s,
       {Lng(u"LayoutID"_s), Int(u"FieldID"_s), Dbl(u"X1"_s), Dbl(u"Y1"_s), Dbl(u"X2"_s),
        Dbl(u"Y2"_s), Memo(u"Text"_s), Txt(u"FontName"_s), Int(u"FontSize"_s), Lng(u"Flags"_s)},
       {Index(u"ElementsTab"_s, u"LayoutID"_s)},
       {Cascade(u"LayoutID"_s, layouts, u"LayoutID"_s)}});
  tables.push_back({groups,
                    {Key(u"GroupID"_s), Txt(u"Name"_s), Lng(u"UserID"_s)},
                    {Index(groups, u"Name"_s), Index(groups, u"UserID"_s)},
                    {Restrict(u"UserID"_s, users, u"UserID"_s)}});
  tables.push_back(
      {u"GroupUsersTab"_s,
       {Lng(u"GroupID"_s), Lng(u"UserID"_s)},
       {Index(u"GroupUsersTab"_s, u"GroupID"_s), Index(u"GroupUsersTab"_s, u"UserID"_s)},
       {Cascade(u"GroupID"_s, groups, u"GroupID"_s), Cascade(u"UserID"_s, users, u"UserID"_s)}});
  tables.push_back({u"HelpTab"_s, {Int(u"DialogID"_s), Memo(u"Help"_s)}, {}, {}});
  tables.push_back({u"HolidaysTab"_s,
                    {Key(u"HolidayID"_s), Date(u"From"_s), Date(u"Until"_s), Txt(u"Comment"_s)},
                    {},
                    {}});
  tables.push_back({u"ImportsTab"_s,
                    {Key(u"ImportID"_s), Int(u"TypeID"_s), Txt(u"Name"_s), Memo(u"Scheme"_s)},
                    {Index(u"ImportsTab"_s, u"TypeID"_s)},
                    {}});
  tables.push_back(
      {u"InfoTab"_s,
       {Lng(u"Version"_s), Txt(u"Per_Institution"_s), Txt(u"Per_Library"_s),
        Date(u"Last_RemindersPrinted"_s), Date(u"Last_Backup"_s), Lng(u"Last_MediumID"_s),
        Int(u"Last_LocationID"_s), Int(u"Last_OwnerID"_s), Int(u"Last_DealerID"_s),
        Int(u"Last_InvNumOptionSingle"_s), Int(u"Last_MarkOptionSingle"_s),
        Int(u"Last_AuxInvCodeOptionSingle"_s), Int(u"Last_InvNumOptionMulti"_s),
        Int(u"Last_MarkOptionMulti"_s), Int(u"Last_AuxInvCodeOptionMulti"_s),
        Txt(u"Misc_Suggestions"_s), Int(u"Misc_StartsSinceCompacting"_s),
        Txt(u"Misc_DataChecksum"_s, 200), Txt(u"Misc_CurSymbol"_s, 10)},
       {},
       {}});
  // InvNumber and MCode are unique and required, so no two copies share an inventory number or a
  // media code, and neither may be NULL. The other five indexes are on the columns of the five
  // relations.
  tables.push_back(
      {invs,
       {Key(u"InvID"_s),        Txt(u"MCode"_s, 20),   Lng(u"BookID"_s),
        Int(u"LendTimes"_s),    Int(u"LendSince"_s),   Lng(u"InvNumber"_s),
        Int(u"InvYear"_s),      Txt(u"Mark"_s),        Int(u"Acquisition"_s),
        Lng(u"DealerID"_s),     Txt(u"BillNumber"_s),  Date(u"BillDate"_s),
        Money(u"Price"_s),      Money(u"PricePaid"_s), Sgl(u"Tax"_s),
        Lng(u"OwnerID"_s),      Lng(u"LocationID"_s),  Txt(u"Comments"_s),
        Date(u"Catalogized"_s), Bool(u"Lendable"_s),   Int(u"Status"_s),
        Int(u"Dismission"_s),   Lng(u"RecipientID"_s), Date(u"DismissionDate"_s),
        Money(u"Proceeds"_s),   Txt(u"Variable1"_s),   Txt(u"Variable2"_s)},
       {UniqueRequired(invs, u"InvNumber"_s), UniqueRequired(invs, u"MCode"_s),
        Index(invs, u"BookID"_s), Index(invs, u"DealerID"_s), Index(invs, u"OwnerID"_s),
        Index(invs, u"RecipientID"_s), Index(invs, u"LocationID"_s)},
       {Cascade(u"BookID"_s, books, u"BookID"_s), Restrict(u"DealerID"_s, address, u"AddressID"_s),
        Restrict(u"OwnerID"_s, address, u"AddressID"_s),
        Restrict(u"LocationID"_s, locations, u"LocationID"_s),
        Restrict(u"RecipientID"_s, address, u"AddressID"_s)}});
  // Both KeywordID and FatherID refer to KeywordsTab, so each row ties a keyword to its father.
  // InsertTreeRoot gives the root the row (1, 1).
  tables.push_back({u"KeyTreeTab"_s,
                    {Lng(u"KeywordID"_s), Lng(u"FatherID"_s)},
                    {Index(u"KeyTreeTab"_s, u"KeywordID"_s), Index(u"KeyTreeTab"_s, u"FatherID"_s)},
                    {Cascade(u"KeywordID"_s, keywords, u"KeywordID"_s),
                     Cascade(u"FatherID"_s, keywords, u"KeywordID"_s)}});
  tables.push_back({keywords, {Key(u"KeywordID"_s), Txt(u"Name"_s)}, {}, {}});
  tables.push_back({layouts,
                    {Key(u"LayoutID"_s), Int(u"FormID"_s), Txt(u"Name"_s), Int(u"SubtypeID"_s)},
                    {},
                    {}});
  tables.push_back(
      {u"LendsTab"_s,
       {Key(u"LendID"_s), Lng(u"InvID"_s), Lng(u"UserID"_s), Date(u"Lent"_s), Date(u"Return"_s),
        Int(u"Extensions"_s), Lng(u"GroupID"_s)},
       {Index(u"LendsTab"_s, u"InvID"_s), Index(u"LendsTab"_s, u"UserID"_s),
        Index(u"LendsTab"_s, u"GroupID"_s), Index(u"LendsTab"_s, u"Return"_s)},
       {Cascade(u"InvID"_s, invs, u"InvID"_s), Cascade(u"UserID"_s, users, u"UserID"_s),
        Restrict(u"GroupID"_s, groups, u"GroupID"_s)}});
  tables.push_back({locations, {Key(u"LocationID"_s), Txt(u"Name"_s)}, {}, {}});
  tables.push_back(
      {u"LocTreeTab"_s,
       {Lng(u"LocationID"_s), Lng(u"FatherID"_s)},
       {Index(u"LocTreeTab"_s, u"LocationID"_s), Index(u"LocTreeTab"_s, u"FatherID"_s)},
       {Cascade(u"LocationID"_s, locations, u"LocationID"_s),
        Cascade(u"FatherID"_s, locations, u"LocationID"_s)}});
  tables.push_back({u"MediaTab"_s, {Key(u"MediumID"_s), Txt(u"Name"_s)}, {}, {}});
  tables.push_back({u"PrintTab"_s,
                    {Lng(u"RecordID"_s), Lng(u"LayoutID"_s)},
                    {Index(u"PrintTab"_s, u"LayoutID"_s)},
                    {Cascade(u"LayoutID"_s, layouts, u"LayoutID"_s)}});
  // The history keeps its ids after the copy or user is gone, so it takes part in no relation.
  // UserID and GroupID are as wide as the keys they copy. The lending desk lists a user's returns
  // at every scan of a card, group lending a group's returns whenever a group is chosen: without
  // the indexes that reads the whole history.
  tables.push_back(
      {u"ReturnsTab"_s,
       {Key(u"ReturnID"_s), Lng(u"InvID"_s), Lng(u"UserID"_s), Date(u"Lent"_s), Date(u"Return"_s),
        Int(u"Extensions"_s), Lng(u"GroupID"_s), Date(u"Returned"_s), Money(u"Penalty"_s),
        Txt(u"UserName"_s, 100), Txt(u"UserGender"_s, 1), Int(u"UserYOB"_s),
        Txt(u"ClassName"_s, 50), Txt(u"GroupName"_s, 50)},
       {Index(u"ReturnsTab"_s, u"UserID"_s), Index(u"ReturnsTab"_s, u"GroupID"_s)},
       {}});
  tables.push_back({u"TextTab"_s, {Int(u"TypeID"_s), Int(u"Order"_s), Txt(u"Text"_s)}, {}, {}});
  // UserCode is unique and required. UsersTab names no relation of its own; the tables that point
  // at users hold those relations.
  tables.push_back(
      {users,
       {Key(u"UserID"_s),    Lng(u"UserCode"_s),    Int(u"CardExemplar"_s), Date(u"Actualized"_s),
        Txt(u"Surname"_s),   Txt(u"Name"_s),        Txt(u"Identifier"_s),   Txt(u"Sex"_s),
        Date(u"Birthday"_s), Txt(u"Street"_s),      Txt(u"City"_s),         Txt(u"Telephone"_s),
        Txt(u"Group"_s),     Txt(u"Comments"_s),    Txt(u"Variable1"_s),    Txt(u"Variable2"_s),
        Int(u"Status"_s),    Bool(u"Permission"_s), Bool(u"Teacher"_s),     Money(u"Account"_s),
        Lng(u"Password"_s)},
       {UniqueRequired(users, u"UserCode"_s)},
       {}});
  return tables;
}

// Maps each kind to a SQLite type. Whole numbers, yes/no and currency become INTEGER; dates and
// fractions become REAL; Text and Memo become TEXT.
QString SqlType(ColumnType type) {
  switch (type) {
    case ColumnType::AutoNumber:
    case ColumnType::Long:
    case ColumnType::Integer:
    case ColumnType::YesNo:
    case ColumnType::Currency:
      return u"INTEGER"_s;
    case ColumnType::DateTime:
    case ColumnType::Single:
    case ColumnType::Double:
      return u"REAL"_s;
    case ColumnType::Text:
    case ColumnType::Memo:
      return u"TEXT"_s;
  }
  // Reached only for a value outside the listed kinds, which then gets no declared type.
  return {};
}

// For example, Restrict(DealerID, AddressTab, AddressID) gives FOREIGN KEY ("DealerID") REFERENCES
// "AddressTab"("AddressID") ON DELETE RESTRICT.
QString ForeignKeySql(const RelationDef& relation) {
  return u"FOREIGN KEY ("_s + QuoteIdentifier(relation.column) + u") REFERENCES "_s +
         QuoteIdentifier(relation.primaryTable) + u'(' + QuoteIdentifier(relation.primaryColumn) +
         u") ON DELETE "_s +
         (relation.onDelete == DeleteRule::Cascade ? u"CASCADE"_s : u"RESTRICT"_s);
}

// Refuse NULL in the column of a required index, on insert and on update.
std::vector<SchemaObject> RequiredTriggers(const TableDef& table, const IndexDef& index) {
  // The message names the table and column, for example (InvsTab.MCode), so the abort says which
  // required value was missing.
  const QString column = QuoteIdentifier(index.column);
  const QString raise = u"BEGIN SELECT RAISE(ABORT, 'Index oder Primärschlüssel kann keinen "
                        u"Nullwert enthalten. ("_s +
                        table.name + u'.' + index.column + u")'); END"_s;
  // Shared by both triggers: the statement aborts only when the new row's value in the column is
  // NULL.
  const QString when = u" WHEN NEW."_s + column + u" IS NULL "_s;
  const QString insert = index.name + u"_required_insert"_s;
  const QString update = index.name + u"_required_update"_s;
  // Two triggers are needed because an insert never fires an update trigger, and BEFORE UPDATE OF
  // fires only for updates that set this column. Their names are the index name plus
  // _required_insert or _required_update, for example InvsTab_MCode_required_insert.
  return {{u"trigger"_s, insert,
           u"CREATE TRIGGER "_s + QuoteIdentifier(insert) + u" BEFORE INSERT ON "_s +
               QuoteIdentifier(table.name) + when + raise},
          {u"trigger"_s, update,
           u"CREATE TRIGGER "_s + QuoteIdentifier(update) + u" BEFORE UPDATE OF "_s + column +
               u" ON "_s + QuoteIdentifier(table.name) + when + raise}};
}

} // namespace

// Compares names exactly, case included. The pointer points into columns and is null when no
// column has that name.
const ColumnDef* TableDef::FindColumn(const QString& column) const {
  const auto it = std::find_if(columns.begin(), columns.end(),
                               [&column](const ColumnDef& c) { return c.name == column; });
  return it == columns.end() ? nullptr : &*it;
}

QStringList TableDef::ColumnNames() const {
  QStringList names;
  for (const ColumnDef& column : columns)
    names << column.name;
  return names;
}

const std::vector<TableDef>& SchemaTables() {
  // Built on the first call only, since C++ initializes a function-local static once, even across
  // threads. It is never changed afterwards, so pointers into it stay valid.
  static const std::vector<TableDef> tables = BuildTables();
  return tables;
}

// Searches by exact name and returns null for any table the schema does not define, such as
// sqlite_sequence.
const TableDef* FindSchemaTable(const QString& name) {
  const auto& tables = SchemaTables();
  const auto it = std::find_if(tables.begin(), tables.end(),
                               [&name](const TableDef& t) { return t.name == name; });
  return it == tables.end() ? nullptr : &*it;
}

// Puts double quotes around the name and doubles each inner double quote: a"b becomes "a""b".
// Every table, column, index and trigger name written into SQL in this file goes through here.
QString QuoteIdentifier(const QString& name) {
  return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"';
}

QString ColumnSql(const ColumnDef& column) {
  const QString name = QuoteIdentifier(column.name);
  QString sql = name + u' ' + SqlType(column.type);
  // An AutoNumber is the row's INTEGER PRIMARY KEY and gets no collation or CHECK. AUTOINCREMENT
  // makes SQLite record the largest key in sqlite_sequence and never hand out a key used before.
  if (column.type == ColumnType::AutoNumber) return sql + u" PRIMARY KEY AUTOINCREMENT"_s;
  if (column.type == ColumnType::Text || column.type == ColumnType::Memo) {
    // Text and Memo columns compare through the JET collation; SQLite can use such a column only
    // on a connection that has a collation of that name.
    sql += u" COLLATE JET"_s;
    if (column.type == ColumnType::Text)
      sql += u" CHECK(length("_s + name + u") <= "_s + QString::number(column.size) + u')';
    // A NULL passes both CHECKs, since a CHECK fails only on false; this one refuses only the
    // empty text.
    if (!column.allowZeroLength) sql += u" CHECK(length("_s + name + u") > 0)"_s;
  }
  return sql;
}

// Column clauses come first and then one FOREIGN KEY clause per relation, the order SQLite
// requires for table constraints after column definitions.
QString CreateTableSql(const TableDef& table) {
  QStringList parts;
  for (const ColumnDef& column : table.columns)
    parts << ColumnSql(column);
  for (const RelationDef& relation : table.relations)
    parts << ForeignKeySql(relation);
  return u"CREATE TABLE "_s + QuoteIdentifier(table.name) + u" ("_s + parts.join(u", "_s) + u')';
}

// Returns the index's own statement first, then, for a required index, its two NULL-refusing
// triggers. Each object carries its kind, name and statement.
std::vector<SchemaObject> IndexObjects(const TableDef& table, const IndexDef& index) {
  std::vector<SchemaObject> objects{
      {u"index"_s, index.name,
       (index.unique ? u"CREATE UNIQUE INDEX "_s : u"CREATE INDEX "_s) +
           QuoteIdentifier(index.name) + u" ON "_s + QuoteIdentifier(table.name) + u'(' +
           QuoteIdentifier(index.column) + u')'}};
  if (!index.required) return objects;
  for (SchemaObject& trigger : RequiredTriggers(table, index))
    objects.push_back(std::move(trigger));
  return objects;
}

namespace {

using Row = std::vector<std::pair<QString, DbValue>>;

// Column names go into the statement quoted, while the values are bound to ? marks in the same
// order, so no value is spliced into the SQL text.
void InsertRow(Database& db, const QString& table, const Row& row) {
  QStringList columns;
  QStringList marks;
  std::vector<DbValue> values;
  for (const auto& [column, value] : row) {
    columns << QuoteIdentifier(column);
    marks << u"?"_s;
    values.push_back(value);
  }
  db.ExecuteNative(u"INSERT INTO "_s + QuoteIdentifier(table) + u" ("_s + columns.join(u", "_s) +
                       u") VALUES ("_s + marks.join(u", "_s) + u')',
                   values);
}

// COLORREF 0x00BBGGRR.
int32_t Rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

// The settings of a new library: the first values the structure upgrade gives its columns, the
// lending rules of a small school library (two weeks, Monday to Friday open, no fees), every
// field in use except the free variable fields, which need a name first.
Row ConfigRow() {
  // Columns named neither here nor by the loop below start NULL, since CreateTableSql gives no
  // defaults. These are Misc_BBaseSearchFields, Misc_HighOldUserID and the captions of the
  // variable fields not listed here.
  Row row = {
      {u"Lend_MaxExtensions"_s, int16_t(2)},
      {u"Lend_MaxBooks"_s, int16_t(5)},
      {u"Lend_StdDays"_s, int16_t(14)},
      {u"Lend_FirstFee"_s, Currency()},
      {u"Lend_DailyFee"_s, Currency()},
      {u"Lend_RemindPeriod"_s, int16_t(0)},
      {u"Lend_FeeDays"_s, int16_t(0x3E)},
      {u"Run_PWordAtStart"_s, false},
      {u"Run_PWordAtSystem"_s, false},
      {u"Run_SResPrintPublic"_s, false},
      {u"Run_ShutdownPublic"_s, true},
      {u"Run_SingleLends"_s, true},
      {u"Run_Reminders"_s, true},
      {u"Run_GroupLends"_s, true},
      {u"Run_DeactivateWindows"_s, false},
      {u"Misc_AbstractRoyalty"_s, Currency()},
      {u"Misc_SResMaxItems"_s, int16_t(100)},
      {u"Misc_UBaseMaxItems"_s, int16_t(1000)},
      {u"Misc_BBaseMaxItems"_s, int16_t(1000)},
      {u"Misc_FirstAutoInvNumber"_s, int32_t(-1)},
      {u"Misc_NextAutoInvNumber"_s, int32_t(-1)},
      {u"Misc_NextMCode"_s, int32_t(1)},
      {u"Misc_NextUserCode"_s, int32_t(1)},
      {u"Misc_StdMediumID"_s, int32_t(1)},
      {u"Misc_MarkHandling"_s, int16_t(0)},
      {u"Misc_CatOldInv"_s, true},
      {u"Misc_InvNumPerYear"_s, false},
      {u"Misc_CardsInAdvance"_s, false},
      {u"Misc_UseCardSets"_s, false},
      {u"Misc_UseLocPic"_s, false},
      {u"Misc_MinimizeButtons"_s, false},
      {u"Misc_ReturnLikeTab"_s, false},
      {u"Misc_Scanner"_s, false},
      {u"Misc_AskRightLayout"_s, false},
      {u"Misc_AuxInvCode"_s, false},
      {u"Misc_AuxInvCodeAutoAccept"_s, false},
      {u"Misc_Execute"_s, u"Programm 1_@_a_@_Programm 2_@_b_@_Programm 3_@_c_@_Programm 4_@_d_@_"
                          u"Programm 5_@_e_@_Programm 6_@_f_@_"_s},
      {u"Misc_Red"_s, Rgb(192, 168, 168)},
      {u"Misc_Green"_s, Rgb(168, 192, 168)},
      {u"Misc_Blue"_s, Rgb(168, 168, 192)},
      {u"List_BookBaseExemplars"_s,
       u"1h100,3s168,4h100,6s120,7h100,8h100,10h100,11h100,12h100,14h100,15h100,35s69,37s74,"
       u"39h100,40h100,41h100,42h100,43h100,45s127,47s76,48s35,49h100,50h100,51h100,52h100,"
       u"53h100,56h100,57h100,66s60,"_s},
      {u"List_SearchRes"_s,
       u"1h100,2h100,3s207,4s132,5h100,6s129,7h100,8h100,9h100,10h100,11s112,12h100,13h100,"
       u"14h100,15h100,18h100,19h100,20h100,105s67,107h100,118h100,135h100,140s62,"_s},
      // The first choice of the staff lists: the few fields read first, each column sizing
      // itself to its header and contents within the list (the fields stand in the lists' own
      // order).
      // Desk: main title, media code, due date, extensions, fee.
      {u"List_SingleLend"_s, u"3s0,66s0,110s0,111s0,112s0,"_s},
      // Group lending: main title, copies, lent, due date.
      {u"List_GroupLend"_s, u"3s0,103s0,109s0,110s0,"_s},
      // Loans overview: main title, media code, surname, first name, class, due date, fee.
      {u"List_SingleLendLists"_s, u"3s0,66s0,70s0,71s0,78s0,110s0,112s0,"_s},
      // Its group summary: main title, group, leader, copies, due date.
      {u"List_GroupLendLists"_s, u"3s0,129s0,130s0,103s0,110s0,"_s},
      // Media search: main title, authors, publisher, copies in stock, copies lent.
      {u"List_BookBase"_s, u"3s0,6s0,11s0,105s0,107s0,"_s},
      // User search: surname, first name, user code, class.
      {u"List_UserBase"_s, u"70s0,71s0,98s0,78s0,"_s},
      // Copies dialog: inventory number, shelf mark, media code, location, lendable, status.
      {u"List_Inventory"_s, u"35s0,37s0,66s0,45s0,48s0,49s0,"_s},
      {u"User_Var3Name"_s, u"Bemerkungen"_s},
      {u"Book_Var4Name"_s, u"Bemerkungen"_s},
      {u"Inv_Var3Name"_s, u"Bemerkungen"_s},
  };
  // Every yes/no switch of the user, media and copy fields is turned on except the variable
  // fields: User_Sex gets true and User_Var1 gets false. The caption columns are texts, so this
  // loop passes them by.
  for (const ColumnDef& column : FindSchemaTable(u"ConfigTab"_s)->columns) {
    const bool fieldSwitch =
        column.type == ColumnType::YesNo &&
        (column.name.startsWith(u"User_"_s) || column.name.startsWith(u"Book_"_s) ||
         column.name.startsWith(u"Inv_"_s));
    // None of the names this adds is in the list above, so the insert names no column twice.
    if (fieldSwitch) row.emplace_back(column.name, !column.name.contains(u"_Var"_s));
  }
  return row;
}

// Per_Institution, Per_Library and Misc_Suggestions are not named, so they start NULL.
Row InfoRow() {
  // 1.1.1997 marks a database that was never used: the first start dates both to that day.
  const OleDate neverUsed(1997, 1, 1);
  // Version is the structure version this program writes, so a new file starts at the current
  // structure.
  return {
      {u"Version"_s, kStructureVersion},
      {u"Last_RemindersPrinted"_s, neverUsed},
      {u"Last_Backup"_s, neverUsed},
      {u"Last_MediumID"_s, int32_t(1)},
      {u"Last_LocationID"_s, int16_t(0)},
      {u"Last_OwnerID"_s, int16_t(0)},
      {u"Last_DealerID"_s, int16_t(0)},
      {u"Last_InvNumOptionSingle"_s, int16_t(0)},
      {u"Last_MarkOptionSingle"_s, int16_t(0)},
      {u"Last_AuxInvCodeOptionSingle"_s, int16_t(0)},
      {u"Last_InvNumOptionMulti"_s, int16_t(0)},
      {u"Last_MarkOptionMulti"_s, int16_t(0)},
      {u"Last_AuxInvCodeOptionMulti"_s, int16_t(0)},
      {u"Misc_StartsSinceCompacting"_s, int16_t(0)},
      {u"Misc_DataChecksum"_s, u"1,1,1,1,1,1"_s},
      // A new database holds no amounts yet, so they are in the currency of this computer.
      {u"Misc_CurSymbol"_s, NewAmountsCurrencySymbol()},
  };
}

// The root of a tree is its own father; new databases give it the id 1.
void InsertTreeRoot(Database& db, const QString& table, const QString& treeTable,
                    const QString& key, const QString& name) {
  // The key is given as 1 rather than left to AUTOINCREMENT, so the root has the id its tree row
  // names. The table's row is inserted before the tree row that refers to it.
  InsertRow(db, table, {{key, int32_t(1)}, {u"Name"_s, name}});
  InsertRow(db, treeTable, {{key, int32_t(1)}, {u"FatherID"_s, int32_t(1)}});
}

} // namespace

// Builds the whole new library in one transaction. Commit is its last step, so an exception from
// any earlier statement skips the commit.
void CreateSchema(Database& db) {
  Transaction transaction(db);
  for (const TableDef& table : SchemaTables()) {
    // Each table is followed at once by its indexes and triggers, so none of them names a table
    // not yet created.
    db.ExecuteNative(CreateTableSql(table));
    for (const IndexDef& index : table.indexes)
      for (const SchemaObject& object : IndexObjects(table, index))
        db.ExecuteNative(object.sql);
  }
  // The title index is made only after every table has been created.
  TitleIndex::Create(db);
  // LibraryVerdict expects exactly one row in each of ConfigTab and InfoTab, and these inserts
  // give each table that one row.
  InsertRow(db, u"ConfigTab"_s, ConfigRow());
  InsertRow(db, u"InfoTab"_s, InfoRow());
  // Each tree gets its root with id 1, named Schlagwörter for the keywords and Standorte for the
  // locations.
  InsertTreeRoot(db, u"KeywordsTab"_s, u"KeyTreeTab"_s, u"KeywordID"_s, u"Schlagwörter"_s);
  InsertTreeRoot(db, u"LocationsTab"_s, u"LocTreeTab"_s, u"LocationID"_s, u"Standorte"_s);
  // A new library's relations hold from its first row on.
  BrokenReferences::Empty(db);
  transaction.Commit();
}
