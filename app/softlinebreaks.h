// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

QT_BEGIN_NAMESPACE
class QTextBlock;
class QTextDocument;
QT_END_NAMESPACE

// A plain text document whose long lines are shown as pieces, one block each, joined by
// breaks that are not in the text ("soft" ones). An editor lays a block out again after each
// key, at a cost that grows with the block's length; pieces keep that cost small however
// long the line. Each block records whether the break before it and the one after it are
// soft; an edit makes every break it adds a real one and leaves the others as they were.
namespace app::softlinebreaks {

constexpr qsizetype kPieceLength = 1'000;

// Shows `text` (line breaks as LF) in `document`, every line longer than `longerThan` cut
// into pieces of kPieceLength characters (never inside a surrogate pair). True when it cut.
bool setText(QTextDocument &document, const QString &text, qsizetype longerThan);

// After the document's contentsChange(position, removed, added): the breaks inside the
// changed span are real; the breaks at its two ends keep the kind their other side records.
void markEdit(QTextDocument &document, int position, int added);

bool softBefore(const QTextBlock &block);
bool softAfter(const QTextBlock &block);

// The text from `from` to `to` (-1: the end), soft breaks left out, real ones as LF.
QString text(const QTextDocument &document, int from = 0, int to = -1);

} // namespace app::softlinebreaks
