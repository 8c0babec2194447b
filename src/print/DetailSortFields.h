#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The fields by which the rows of a detail list can be sorted when a list is printed, and the
// ORDER BY clause a chosen order of them makes.
inline constexpr std::array<int16_t, 16> SortableDetailFields = {132, 37, 45, 49, 48, 38, 50, 39,
                                                                 44,  51, 41, 52, 47, 70, 71, 78};

// What field adds to the ORDER BY clause, each column named with its table: the inventory
// number sorts by year and number, the location by its name, the class as UsersTab.[Group],
// every other field by its column. Empty for a field not sortable.
QString DetailSortTerm(int16_t field);

// The sortable fields among the columns of a detail list ("45:Standort@1w40s0;_132:Nr@2..."),
// in column order; only the first 50 columns count.
std::vector<int16_t> SortableDetailColumns(const QString& columns);

// " ORDER BY " and the fields' terms joined by ", "; empty for no field.
QString DetailOrderClause(const std::vector<int16_t>& fields);
