/*
 * Declares the record of ConfigTab's one settings row. The members fall into lending, run-time,
 * miscellaneous, list-layout and field-switch settings, plus the three number counters. The
 * members have no initialisers, so they hold meaningful values only after the record set has read
 * the row. Config wraps this record, and its ApplyFieldSwitches reads the User, Book and Inv
 * switches below.
 */
#pragma once

#include "common/Currency.h"
#include "data/engine/RecordSet.h"

#include <QString>

#include <cstdint>

class Database;

// The one row of ConfigTab: the library's settings, bound column by column. Every subsystem reads
// the members straight from the program-wide object (g_pConfigSet, Config.h).
class ConfigRecords : public RecordSet {
public:
  explicit ConfigRecords(Database* db);

  // Settings proper.
  int16_t m_Lend_MaxExtensions;
  int16_t m_Lend_MaxBooks;
  int16_t m_Lend_StdDays;
  Currency m_Lend_FirstFee;
  Currency m_Lend_DailyFee;
  int16_t m_Lend_RemindPeriod;
  // Opening days: bit 0 Sunday ... bit 6 Saturday.
  int16_t m_Lend_FeeDays;
  bool m_Run_PWordAtStart;
  bool m_Run_PWordAtSystem;
  bool m_Run_SResPrintPublic;
  bool m_Run_ShutdownPublic;
  bool m_Run_SingleLends;
  bool m_Run_GroupLends;
  bool m_Run_Reminders;
  bool m_Run_DeactivateWindows;
  Currency m_Misc_AbstractRoyalty;
  int16_t m_Misc_SResMaxItems;
  int16_t m_Misc_UBaseMaxItems;
  int16_t m_Misc_BBaseMaxItems;
  QString m_Misc_BBaseSearchFields;
  int32_t m_Misc_FirstAutoInvNumber;
  // The three counters that hand out numbers; take them with Config::TakeNumbers.
  int32_t m_Misc_NextAutoInvNumber;
  int32_t m_Misc_NextMCode;
  int32_t m_Misc_NextUserCode;
  int32_t m_Misc_StdMediumID;
  int16_t m_Misc_MarkHandling;
  bool m_Misc_CardsInAdvance;
  bool m_Misc_UseCardSets;
  bool m_Misc_CatOldInv;
  bool m_Misc_InvNumPerYear;
  bool m_Misc_UseLocPic;
  bool m_Misc_MinimizeButtons;
  bool m_Misc_ReturnLikeTab;
  bool m_Misc_Scanner;
  bool m_Misc_AskRightLayout;
  bool m_Misc_AuxInvCode;
  bool m_Misc_AuxInvCodeAutoAccept;
  QString m_Misc_Execute;
  // Panel colours as 0x00BBGGRR.
  int32_t m_Misc_Red;
  int32_t m_Misc_Green;
  int32_t m_Misc_Blue;
  QString m_List_BookBase;
  QString m_List_BookBaseExemplars;
  QString m_List_Inventory;
  QString m_List_UserBase;
  QString m_List_SingleLendLists;
  QString m_List_GroupLendLists;
  QString m_List_SingleLend;
  QString m_List_GroupLend;
  QString m_List_SearchRes;

  // Field switches and the names of the variable fields.
  bool m_User_Sex;
  bool m_User_Birthday;
  bool m_User_Street;
  bool m_User_City;
  bool m_User_Telephone;
  bool m_User_Group;
  bool m_User_Var1;
  QString m_User_Var1Name;
  bool m_User_Var2;
  QString m_User_Var2Name;
  bool m_User_Comments;
  QString m_User_Var3Name;
  bool m_Book_Medium;
  bool m_Book_Subtitle;
  bool m_Book_Author;
  bool m_Book_Publisher;
  bool m_Book_Series;
  bool m_Book_Volume;
  bool m_Book_Edition;
  bool m_Book_City;
  bool m_Book_Press;
  bool m_Book_Year;
  bool m_Book_Language;
  bool m_Book_Pages;
  bool m_Book_Additional;
  bool m_Book_ISBN;
  bool m_Book_Keywords;
  bool m_Book_Var1;
  QString m_Book_Var1Name;
  bool m_Book_Var2;
  QString m_Book_Var2Name;
  bool m_Book_Var3;
  QString m_Book_Var3Name;
  bool m_Book_Comments;
  QString m_Book_Var4Name;
  bool m_Inv_InvNumber;
  bool m_Inv_Mark;
  bool m_Inv_Acquisition;
  bool m_Inv_Dealer;
  bool m_Inv_BillNumber;
  bool m_Inv_BillDate;
  bool m_Inv_Price;
  bool m_Inv_PricePaid;
  bool m_Inv_Tax;
  bool m_Inv_Owner;
  bool m_Inv_Location;
  bool m_Inv_Status;
  bool m_Inv_Lendable;
  bool m_Inv_Dismission;
  bool m_Inv_Recipient;
  bool m_Inv_DismissionDate;
  bool m_Inv_Proceeds;
  bool m_Inv_Var1;
  QString m_Inv_Var1Name;
  bool m_Inv_Var2;
  QString m_Inv_Var2Name;
  bool m_Inv_Comments;
  QString m_Inv_Var3Name;
};
