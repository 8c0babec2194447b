#pragma once

#include "common/ForeignCodeForm.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

class Database;
class Users;

// The code vocabulary of the program. Users, copies, passwords and barcode commands reach it as
// short texts, typed or scanned from cards and labels; the first character tells the kind.
//
// Code kinds: a signed 16-bit mask shared by code entry, FormatNumber and their callers. In: the
// kinds a field accepts and the roles a user must hold (one of them); out: the kind read. The low
// three bits are the user roles of UsersTab.Status.
inline constexpr int16_t ROLE_READER = 0x0001;
inline constexpr int16_t ROLE_LENDER = 0x0002;
inline constexpr int16_t ROLE_ADMIN = 0x0004;
inline constexpr int16_t CODE_MEDIA = 0x0008;
inline constexpr int16_t CODE_USER = 0x0010;
inline constexpr int16_t CODE_PASSWORD = 0x0020;
inline constexpr int16_t CODE_COMMAND = 0x0040;
// Offered by callers only together with CODE_USER.
inline constexpr int16_t CODE_USERNAME = 0x0080;
// A text that begins with a digit, a blank or punctuation: no field accepts it.
inline constexpr int16_t CODE_NUMBER = 0x0100;
// FormatNumber only: a media-code number that no copy carries yet.
inline constexpr int16_t CODE_NEWMEDIA = 0x0200;
inline constexpr int16_t kRoleBits = ROLE_READER | ROLE_LENDER | ROLE_ADMIN;

inline constexpr QStringView kUserCodePrefix = u"+";
inline constexpr QStringView kMediaCodePrefix = u"-";
inline constexpr QStringView kPasswordPrefix = u".";
inline constexpr QStringView kCommandPrefix = u"$";

// The character begins a code of one of the kinds above: a user code, a media code, a password or
// a barcode command.
bool IsCodePrefix(QChar c);

// Numbers of the codes are written with at least this many digits.
inline constexpr int kCodeDigits = 6;

// The displayed, printed or barcode form of a code. kind and number:
//   CODE_USER      a UserID: "+" and the card number (UserCode * 10 + the card digit; while
//                  replacement cards print, the digit of the next card copy); "" for no such user
//   CODE_MEDIA     an InvID: the copy's stored media code exactly as stored; for no such copy an
//                  internal error is reported and the number is written as a new media code
//   CODE_NEWMEDIA  a media-code number: "-" and the number
//   CODE_PASSWORD  a numeric password: "." and the number
//   CODE_COMMAND   a barcode command: "$" and the number
// Numbers are padded with zeros to six digits. The barcode form is enclosed in "*", the start and
// stop character of Code 39.
QString FormatNumber(int32_t number, int16_t kind, bool barcode);
// FormatNumber of the current user of users, without looking the user up again (lists and
// exports of many users).
QString FormatUserCode(const Users& users, bool barcode);

// The settings that change how a code text is read.
struct CodeEntryOptions {
  bool foreignCodes = false;     // Misc_AuxInvCode: codes printed by other systems are accepted
  bool terminatingSpace = false; // every code but a user name ends with a blank
  // The operator ended the text with Enter: it is complete as it stands, a name without the blank
  // behind it and a code without its terminating blank.
  bool ended = false;
};

// What the text of a code field says so far, before anything is looked up in the database.
struct ParsedCode {
  enum class Step {
    Unfinished,   // not complete yet: no message (a wrong last character was removed with a beep)
    Refused,      // a kind the field does not accept: show message; input has been emptied
    UserName,     // name: the beginning of a surname or first name, ended by a blank
    ForeignMedia, // the whole input is a foreign media code, complete when its length fits
    Number,       // kind CODE_USER, CODE_MEDIA, CODE_PASSWORD or CODE_COMMAND with its number
  };
  Step step = Step::Unfinished;
  int16_t kind = 0;
  QString name;
  // The number behind the prefix; empty when it lies beyond the 32-bit range.
  std::optional<int32_t> number;
  // The digits as typed (leading zeros kept).
  QString digits;
  QString message;
};

// Classifies input by its first character and checks that it is complete. Changes input in
// place: emptied when refused, the terminating blank removed, a character that cannot belong to
// the code removed (with a warning beep).
ParsedCode ParseCode(QString& input, int16_t accepted, const CodeEntryOptions& options);

// Whether keys a scanner could have sent have the form of a complete code: a code's prefix
// followed by its digits (at least kCodeDigits, as every printed code has), or, with foreign
// codes, the form of the foreign codes (foreign: their characters, and one of their lengths but
// where codes end with a blank); one blank may end them. A comma, a date's dots, a name: no code,
// unless the library's foreign codes are written so.
bool HasCodeForm(QStringView keys, const CodeEntryOptions& options, const ForeignCodeForm& foreign);

// Whether text holds a code's prefix followed by at least kCodeDigits digits anywhere: a code
// scanned or typed into a field of text (a name), which no name holds.
bool HoldsCode(QStringView text);

// The refusal of a kind the field does not accept, naming the kinds it does.
QString RefusalMessage(int16_t accepted);

// Whether a barcode command's number is one the program knows: 0 to 5, 100000 to 199999, or any
// number of seven or more digits (the caller's business).
bool IsValidCommandNumber(int32_t number);

// The form of the library's foreign media codes (their lengths and characters), learnt from every
// code its copies carry that no own prefix begins. Learnt once and kept, but learnt again while
// no such code is stored, so a foreign code stored during the run becomes readable at once.
const ForeignCodeForm& LibraryForeignCodeForm(Database* db);
