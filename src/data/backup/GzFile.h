#pragma once

#include <QString>

#include <cstdint>

// The gzip copies of the backup: the backup file is the database file's bytes, gzip-compressed
// (zlib's default level, as "gzip -6"). Both move the data in blocks of kGzBlockSize through one
// buffer; no file is held in memory whole. Sizes are 64-bit, so a database beyond 2 GiB cannot
// wrap into a failure code.

inline constexpr int kGzBlockSize = 65000;

// Both write their target whole (WholeFileWriter) with the group and permissions of the database
// beside it.

// Writes the gzip form of source to target; the size of the compressed file, -1 on any failure.
// A missing source creates no target; a failed write leaves no partial target.
int64_t CompressFileToGz(const QString& source, const QString& target);
// Expands the gzip file source into target (created or replaced); the size of the expanded file,
// -1 on any failure: a missing, empty or damaged source, a file that is not gzip at all, a
// write error. A failure leaves no target.
int64_t ExpandGzToFile(const QString& source, const QString& target);
