#pragma once

#include <QStringView>

#include <cstdint>

// The lists kept in TextTab, told apart by TypeID. Fixed lists store a code in Order; maintained
// lists are edited by staff; a recent-entry list holds the last kRecentEntryCount values entered
// in one field, Order 0 the newest. Type 28 is not used.
namespace TextTypes {

inline constexpr int16_t StopWords = 0;
inline constexpr int16_t Acquisitions = 1;
inline constexpr int16_t Lendable = 2;
inline constexpr int16_t CopyStatus = 3;
inline constexpr int16_t Dismissals = 4;
inline constexpr int16_t Places = 5;
inline constexpr int16_t Publishers = 6;
inline constexpr int16_t Languages = 7;
inline constexpr int16_t Materials = 8;
// Values of the fourth free title field (BooksTab.Comments).
inline constexpr int16_t TitleComments = 9;

inline constexpr int16_t RecentTitles = 10;
inline constexpr int16_t RecentSubtitles = 11;
inline constexpr int16_t RecentSeries = 12;
inline constexpr int16_t RecentAuthors = 13;
inline constexpr int16_t RecentEditors = 14;
inline constexpr int16_t RecentPlaces = 15;
inline constexpr int16_t RecentPublishers = 16;
inline constexpr int16_t RecentMaterials = 17;
inline constexpr int16_t RecentTitleComments = 18;
inline constexpr int16_t RecentLanguages = 19;
// Recent values of the third free copy field (InvsTab.Comments).
inline constexpr int16_t RecentCopyComments = 20;
inline constexpr int16_t RecentBillNumbers = 21;
inline constexpr int16_t RecentBillDates = 22;
// Recent values of BooksTab.Variable1 to Variable3.
inline constexpr int16_t RecentTitleVariable1 = 23;
inline constexpr int16_t RecentTitleVariable2 = 24;
inline constexpr int16_t RecentTitleVariable3 = 25;
// Recent values of InvsTab.Variable1 and Variable2.
inline constexpr int16_t RecentCopyVariable1 = 26;
inline constexpr int16_t RecentCopyVariable2 = 27;

inline constexpr int16_t TitleVariable1 = 29;
inline constexpr int16_t TitleVariable2 = 30;
inline constexpr int16_t TitleVariable3 = 31;
inline constexpr int16_t CopyVariable1 = 32;
inline constexpr int16_t CopyVariable2 = 33;
// Values of the third free copy field (InvsTab.Comments).
inline constexpr int16_t CopyComments = 34;
inline constexpr int16_t BackupPaths = 35;
// "nein" with Order 0 and "ja" with Order 1.
inline constexpr int16_t YesNo = 36;

inline constexpr int16_t FirstRecent = RecentTitles;
inline constexpr int16_t LastRecent = RecentCopyVariable2;
// Rows of a recent-entry list, and the text of a row created to fill a gap.
inline constexpr int kRecentEntryCount = 5;
inline constexpr QStringView kRecentEntryPlaceholder = u"---";

} // namespace TextTypes
