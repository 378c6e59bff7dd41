// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/softlinebreaks.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace app::softlinebreaks {

namespace {

// The block's user state: bit 0, the break before it is soft; bit 1, the one after it.
constexpr int kSoftBefore = 1;
constexpr int kSoftAfter = 2;

// An invalid block, such as the one before the first, reads as having no soft breaks, and a
// negative user state (Qt's default for a block never given one is -1) is treated as 0, so its
// bits never read as set.
int bitsOf(const QTextBlock &block)
{
    return block.isValid() ? std::max(block.userState(), 0) : 0;
}

void setBit(QTextBlock block, int bit, bool on)
{
    // Reads the block's current bits and changes only `bit`, so the other end's kind survives.
    block.setUserState(on ? bitsOf(block) | bit : bitsOf(block) & ~bit);
}

} // namespace

bool softBefore(const QTextBlock &block)
{
    return bitsOf(block) & kSoftBefore;
}

bool softAfter(const QTextBlock &block)
{
    return bitsOf(block) & kSoftAfter;
}

bool setText(QTextDocument &document, const QString &text, qsizetype longerThan)
{
    QString shown;
    std::vector<qsizetype> softBreaks; // the positions of the breaks put in
    qsizetype lineStart = 0;
    // Runs one step past the end, so the last line is handled even when no line break follows it.
    // Each CR or LF ends a line and is copied as it stands, so a CRLF pair leaves an empty line
    // between its two characters.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'\n' && text.at(i) != u'\r')
            continue;
        QStringView line = QStringView(text).mid(lineStart, i - lineStart);
        // Only lines longer than `longerThan` are cut, but always into kPieceLength pieces. For
        // example, with longerThan 1,500, a 2,500-character line becomes pieces of 1,000, 1,000
        // and 500 joined by two soft breaks, while a 1,400-character line stays whole.
        if (line.size() > longerThan) {
            while (line.size() > kPieceLength) {
                qsizetype cut = kPieceLength;
                // When the piece would end on the first half of a surrogate pair, it is cut one
                // character sooner (999), so the pair stays in the next piece.
                if (line.at(cut - 1).isHighSurrogate())
                    --cut;
                shown += line.first(cut);
                // Records the inserted LF's position in `shown`, taken before the LF is appended.
                softBreaks.push_back(shown.size());
                shown += u'\n';
                line = line.sliced(cut);
            }
        }
        shown += line;
        if (i < text.size())
            shown += text.at(i);
        lineStart = i + 1;
    }
    // The bits are set after setPlainText, because that call builds the blocks anew.
    document.setPlainText(shown);
    for (const qsizetype at : softBreaks) {
        // The inserted LF at `at` ends the block before it, so position at+1 lies in the block
        // after the break. That block is marked soft before, and its predecessor soft after.
        const QTextBlock after = document.findBlock(int(at + 1));
        setBit(after, kSoftBefore, true);
        setBit(after.previous(), kSoftAfter, true);
    }
    return !softBreaks.empty();
}

void markEdit(QTextDocument &document, int position, int added)
{
    const QTextBlock first = document.findBlock(position);
    QTextBlock last = document.findBlock(position + added);
    // When position+added lies past the document's end, the span runs to the last block.
    if (!last.isValid())
        last = document.lastBlock();
    if (!first.isValid())
        return;
    // The kinds at the span's two ends are read from the blocks just outside it, whose bits the
    // edit left alone. Every break inside the span then becomes real.
    const bool softStart = softAfter(first.previous());
    const bool softEnd = softBefore(last.next());
    for (QTextBlock block = first;; block = block.next()) {
        setBit(block, kSoftBefore, block == first && softStart);
        setBit(block, kSoftAfter, block == last && softEnd);
        if (block == last || !block.isValid())
            break;
    }
}

QString text(const QTextDocument &document, int from, int to)
{
    // characterCount includes the closing paragraph separator, so -1 stops just before it.
    if (to < 0)
        to = document.characterCount() - 1;
    QString result;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        // Each visited block that starts after `from` is preceded by a break, which is written as
        // LF unless it is soft. The block holding `from` adds no leading break.
        if (block.position() > from && !softBefore(block))
            result += u'\n';
        const int start = std::max(from - block.position(), 0);
        // For example, a block at 10 holding "abcdef" with from 12 and to 14 gives start 2 and
        // length 14-10-2 = 2, which is "cd".
        result += block.text().mid(start, to - block.position() - start);
    }
    return result;
}

} // namespace app::softlinebreaks
