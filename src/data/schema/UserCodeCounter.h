#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class Database;

// The settings' user-code counter (the next free user code) is derived data: the codes handed out
// from it decide what it may be. It decides the start's rewrite of every user code (the
// renumbering once it passes the five-digit codes) and every new user's code, so a counter the
// codes do not allow is never acted on: the library's verdict judges it at every open of every
// structure version and derives it anew from the codes, as the upgrade derives it.
class UserCodeCounter {
public:
  // Whether the stored counter fits the stored codes: a whole number of 1 or more above every code
  // it gave (at or below one, every new user would be refused as a code already handed out), no
  // further than one beyond the largest code a card carries, and beyond the five-digit codes no
  // further beyond the largest code than the codes handed out there allow (else a flipped bit
  // would lower every code, or hand out codes no card carries). Codes beyond every card, and a
  // lone code far beyond those the counter handed out (HandedOutNumbers), are none the counter
  // gave: they never stop new users. A file without the counter or the codes (an older
  // structure, whose upgrade derives it) fits.
  static bool Fits(Database& db);
  // The statement that gives the counter as the upgrade derives it: one beyond the largest code it
  // gave, and 1 where that is below 1. The result always fits.
  static QString DerivedSql();
  // The stored counter as staff read it (its text; "leer" for none).
  static QString StoredText(Database& db);
  // The line staff read for a counter set anew from the codes.
  static QString MendedLine(const QString& before, const QString& after);

  // Why the start's renumbering of the user codes, which lowers every code and the counter by
  // lowering, must leave the library as it is (in German), or nothing when it may run: the stored
  // counter does not fit the codes, or a code would become smaller than 1. Read in the caller's
  // transaction.
  static std::optional<QString> RenumberingRefusal(Database& db, int32_t lowering);
};
