// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "imagelist/imageentry.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

namespace imagelist {

// The orders the list can be sorted in. Every sort is stable: rows that compare equal keep
// the order they had.
enum class SortOrder {
    DateTaken,            // oldest first
    DateTakenNewestFirst,
    FileName,             // natural order: IMG_2 before IMG_10
    FileNameZToA,
};

bool isDateOrder(SortOrder order);

// When the photo at a path was taken; an invalid time when nothing says. Called from any
// thread.
using TakenDate = std::function<QDateTime(const QString &path)>;

// Compares the file names (after the last "/" or "\") of two paths in natural order:
// letters ignoring case, runs of digits by their value (IMG_2 < IMG_10, IMG_02 == IMG_2).
// Negative, zero or positive as a is before, level with or after b.
int compareFileNames(const QString &a, const QString &b);

// The positions (0-based) of `rows` in sorted order. Date orders put rows without a time
// after the dated ones, in the order they had; dateOf is asked once per row and only by
// the date orders.
std::vector<int> sortedPositions(const std::vector<ImageEntry> &rows, SortOrder order,
                                 const TakenDate &dateOf);

// `rows` in sorted order.
std::vector<ImageEntry> sortedRows(std::vector<ImageEntry> rows, SortOrder order,
                                   const TakenDate &dateOf);

} // namespace imagelist
