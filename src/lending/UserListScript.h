#pragma once

#include "print/JobScript.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <vector>

// The job script of a printed user list: the list's head, then one user per entry, each ended
// by its emit (17), and the end (20). Printed through the list-print dialog with the
// layout kind "Benutzerliste", no subtype and an empty heading.
namespace UserListScript {

inline constexpr int16_t kLayoutKind = 4;
inline constexpr int16_t kSubtype = -1;

// userIds are the rows to print, in list order: every row, or the marked ones; step runs once
// per user (the progress window).
std::vector<JobScriptEntry> Write(const QList<int32_t>& userIds,
                                  const std::function<void()>& step = {});

} // namespace UserListScript
