// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/listsort.h"

#include <algorithm>
#include <numeric>

namespace imagelist {

namespace {

// lastIndexOf gives -1 when there is neither separator, so mid(0) keeps the whole path;
// "C:\a/b.jpg" gives "b.jpg".
QStringView fileNameOf(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')),
                                     path.lastIndexOf(QLatin1Char('\\')));
    return QStringView(path).mid(slash + 1);
}

// The digits from `at` on; `at` is left after them.
QStringView digitRun(QStringView text, qsizetype &at)
{
    const qsizetype start = at;
    while (at < text.size() && text[at].isDigit())
        ++at;
    return text.mid(start, at - start);
}

// Two runs of digits by value, however many leading zeros and however long: no number
// overflows.
int compareNumbers(QStringView a, QStringView b)
{
    // Leading zeros go, but one digit always stays ("000" becomes "0"). A longer run is then the
    // larger number, and runs of equal length compare digit by digit, which is their value: "0042"
    // against "7" becomes "42" against "7", so 1.
    while (a.size() > 1 && a.front() == QLatin1Char('0'))
        a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0'))
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int compareNatural(QStringView a, QStringView b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            // digitRun has moved i and j past both runs, so equal numbers ("02" and "2") carry the
            // walk on after them.
            const int numbers = compareNumbers(digitRun(a, i), digitRun(b, j));
            if (numbers != 0)
                return numbers;
            continue;
        }
        // Everything except digit runs compares by case-folded UTF-16 unit, not by locale.
        const char32_t x = a[i].toCaseFolded().unicode();
        const char32_t y = b[j].toCaseFolded().unicode();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    const bool aLeft = i < a.size();
    const bool bLeft = j < b.size();
    // When one name is a prefix of the other, the shorter comes first: "IMG" against "IMG_1" gives
    // -1.
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

std::vector<int> byFileName(const std::vector<ImageEntry> &rows, bool reversed)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices stably keeps equal names in their old order; reversing flips only the
    // comparison, so ties keep that order in Z to A as well.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const int c = compareFileNames(rows[size_t(x)].path, rows[size_t(y)].path);
        return reversed ? c > 0 : c < 0;
    });
    return order;
}

std::vector<int> byDate(const std::vector<ImageEntry> &rows, bool newestFirst,
                        const TakenDate &dateOf)
{
    // Times are taken once per row up front, so dateOf is never asked inside the comparisons.
    std::vector<qint64> taken(rows.size());
    std::vector<int> dated;
    std::vector<int> undated;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Without dateOf every row is undated, and the order stays as it was.
        const QDateTime when = dateOf ? dateOf(rows[i].path) : QDateTime();
        (when.isValid() ? dated : undated).push_back(int(i));
        taken[i] = when.isValid() ? when.toMSecsSinceEpoch() : 0;
    }
    std::stable_sort(dated.begin(), dated.end(), [&](int x, int y) {
        return newestFirst ? taken[size_t(x)] > taken[size_t(y)]
                           : taken[size_t(x)] < taken[size_t(y)];
    });
    dated.insert(dated.end(), undated.begin(), undated.end());
    return dated;
}

} // namespace

bool isDateOrder(SortOrder order)
{
    return order == SortOrder::DateTaken || order == SortOrder::DateTakenNewestFirst;
}

int compareFileNames(const QString &a, const QString &b)
{
    return compareNatural(fileNameOf(a), fileNameOf(b));
}

std::vector<int> sortedPositions(const std::vector<ImageEntry> &rows, SortOrder order,
                                 const TakenDate &dateOf)
{
    switch (order) {
    case SortOrder::DateTaken: return byDate(rows, false, dateOf);
    case SortOrder::DateTakenNewestFirst: return byDate(rows, true, dateOf);
    case SortOrder::FileName: return byFileName(rows, false);
    case SortOrder::FileNameZToA: return byFileName(rows, true);
    }
    // A value outside the four orders gives no positions.
    return {};
}

std::vector<ImageEntry> sortedRows(std::vector<ImageEntry> rows, SortOrder order,
                                   const TakenDate &dateOf)
{
    std::vector<ImageEntry> sorted;
    sorted.reserve(rows.size());
    // Each index appears once, so each row is moved out of `rows` exactly once.
    for (int i : sortedPositions(rows, order, dateOf))
        sorted.push_back(std::move(rows[size_t(i)]));
    return sorted;
}

} // namespace imagelist
