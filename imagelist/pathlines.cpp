// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/pathlines.h"

namespace imagelist {

namespace {

const QString kEllipsis = QStringLiteral("\u2026");

// Never splits a surrogate pair: `at` moves back onto the pair's start.
qsizetype onCharacter(const QString &text, qsizetype at)
{
    if (at > 0 && at < text.size() && text.at(at).isLowSurrogate())
        --at;
    return at;
}

// The longest start of `text` (at least one character) that fits `width`.
qsizetype fittingStart(const QString &text, int width, const TextWidth &measure)
{
    qsizetype fits = 0;
    qsizetype low = 1, high = text.size();
    while (low <= high) {
        const qsizetype mid = (low + high) / 2;
        if (measure(text.left(mid)) <= width) {
            fits = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    const qsizetype cut = onCharacter(text, std::max<qsizetype>(fits, 1));
    return cut > 0 ? cut : std::min<qsizetype>(2, text.size());
}

// "…" and the longest end of `text` that fits `width` beside it; empty when nothing does.
QString elidedStart(const QString &text, int width, const TextWidth &measure)
{
    if (measure(text) <= width)
        return text;
    qsizetype kept = 0;
    qsizetype low = 1, high = text.size() - 1;
    while (low <= high) {
        const qsizetype mid = (low + high) / 2;
        if (measure(kEllipsis + text.right(mid)) <= width) {
            kept = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    if (kept == 0) // an ellipsis alone says nothing
        return {};
    const qsizetype from = text.size() - kept;
    return kEllipsis + text.mid(from < text.size() && text.at(from).isLowSurrogate() ? from + 1 : from);
}

// Where a line of a file name that is too wide had best end: after the last space, dot,
// dash or underscore in the second half of what fits ("PXL_20260714_1822." and "NIGHT.jpg"),
// otherwise at the last character that fits.
qsizetype lineBreak(const QString &text, int width, const TextWidth &measure)
{
    const qsizetype fits = fittingStart(text, width, measure);
    for (qsizetype at = fits - 1; at >= fits / 2 && at > 0; --at) {
        const QChar c = text.at(at);
        if (c == u' ' || c == u'.' || c == u'-' || c == u'_')
            return at + 1;
    }
    return fits;
}

QStringList wrapped(QString text, int width, const TextWidth &measure)
{
    QStringList out;
    while (!text.isEmpty()) {
        const qsizetype cut = measure(text) <= width ? text.size() : lineBreak(text, width, measure);
        out << text.left(cut);
        text.remove(0, cut);
    }
    return out;
}

} // namespace

PathLines pathLines(const QString &path, int width, int lines, const TextWidth &measure)
{
    if (lines < 1 || path.isEmpty())
        return {};
    const qsizetype split = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\')) + 1;
    const QString folder = path.left(split);
    const QString name = path.mid(split);
    if (name.isEmpty())
        return {{elidedStart(path, width, measure)}, 0};
    if (lines == 1)
        return {{elidedStart(measure(name) > width ? name : path, width, measure)}, 1};
    PathLines out{wrapped(name, width, measure), 0};
    if (out.lines.size() > lines) {
        // The end of the name, with its extension, takes the last line.
        out.lines.resize(lines - 1);
        out.lines << elidedStart(name, width, measure);
    }
    out.nameLines = out.lines.size();
    if (out.lines.size() < lines && !folder.isEmpty()) {
        const QString shown = elidedStart(folder, width, measure);
        if (!shown.isEmpty())
            out.lines << shown;
    }
    return out;
}

} // namespace imagelist
