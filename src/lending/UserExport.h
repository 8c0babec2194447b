#pragma once

#include "common/FieldDictionary.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

class Currency;
class OleDate;
class Users;

// The user export: a new SQLite database with the one table "Benutzer" holding the chosen user
// fields for other programs. Texts are TEXT, Status and the two yes/no fields INTEGER (0/1), the
// dates ISO 8601 texts and the account a decimal text with a point. The file is built whole and
// replaces the target only when every row is written.
namespace UserExport {

using FieldChoice = std::array<uint8_t, kFieldCount>;

// The export fields in their column order; the password is none of them.
inline constexpr std::array<int16_t, 19> kFields = {70, 71, 72, 73, 74, 75, 76, 77, 78, 79,
                                                    80, 81, 82, 83, 84, 85, 87, 98, 99};

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS"; a null text for a date that is not valid.
QString DateText(const OleDate& date);
QString DateTimeText(const OleDate& date);
// "12.50", "-3.00", "0.1234": at least two decimals, the ten-thousandths where the amount has
// them; a null text for no amount.
QString AmountText(const Currency& amount);

// Writes the users to target: all users of the table when userIds is null (users then holds
// them all), else the users of the ids in order (ids no longer in the table are passed over).
// Shows the progress window. False when anything failed; target is then as it was and no
// temporary file is left. The caller reports the outcome.
bool Write(const QString& target, const FieldChoice& choice, Users& users,
           const QList<int32_t>* userIds);

} // namespace UserExport
