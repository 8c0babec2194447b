#pragma once

#include "common/Currency.h"

#include <QString>

// Safe pieces for the criteria texts the table classes build (values that cannot be bound as
// parameters, such as the criterion of FindFirst).
namespace SqlLiterals {

// A text literal: the text in single quotes with every single quote doubled.
QString Quote(const QString& text);
// A table or column name in double quotes with every double quote doubled, so that names such as
// Group or Order are safe.
QString QuoteName(const QString& name);
// Typed text made literal inside a LIKE pattern: "*", "?", "#" and "[" match only themselves.
QString EscapeLike(const QString& text);
// An amount as the stored number of ten-thousandths, for comparison with a Currency column.
QString Amount(const Currency& amount);
// The length of a text in characters as the SQL text functions count them (code points).
int CharCount(const QString& text);
// "Left(column,n)='text'": rows whose column begins with text (quoted; case ignored).
QString PrefixCondition(const QString& column, const QString& text);

} // namespace SqlLiterals
