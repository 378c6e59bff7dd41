// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/captionmarkup.h"

#include "gallery/modernpage.h"

#include <QRegularExpression>
#include <QStringList>

namespace gallery {

namespace {

const QRegularExpression &tagPattern()
{
    // One tag at the current place: a closing tag, <br>, a formatting tag or a link with its
    // attributes (quoted values may hold > but not <).
    static const QRegularExpression pattern(
        QStringLiteral(R"re(<(?:/(b|i|em|strong|u|a)\s*|(br)\s*/?|(b|i|em|strong|u)\s*)re"
                       R"re(|a((?:\s+[^\s"'<>/=]+(?:\s*=\s*(?:"[^"<]*"|'[^'<]*'|[^\s"'<>`=]+))?)*)\s*)>)re"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The href of a link tag's attributes as typed, or empty when it has none.
QString hrefOf(const QString &attributes)
{
    static const QRegularExpression attribute(
        QStringLiteral(R"re(([^\s"'<>/=]+)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s"'<>`=]+)))?)re"));
    for (auto it = attribute.globalMatch(attributes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1).compare(QLatin1String("href"), Qt::CaseInsensitive) != 0)
            continue;
        for (int group = 2; group <= 4; ++group)
            if (match.capturedStart(group) >= 0)
                return match.captured(group);
        return {};
    }
    return {};
}

// The address is written escaped and never decoded, so only what is typed literally as one
// of these schemes counts: "javascript&colon;" or a scheme with a tab inside stays text.
bool isAllowedAddress(const QString &href)
{
    static const QRegularExpression allowed(QStringLiteral(R"re(^(https?://|mailto:)\S)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    return allowed.match(href).hasMatch();
}

class CaptionWriter
{
public:
    void text(const QString &typed) { m_html += escapeLines(typed); }

    void open(const QString &tag, const QString &attributes = {})
    {
        m_open << tag;
        m_html += QLatin1Char('<') + tag + attributes + QLatin1Char('>');
    }

    // False when `tag` is not open, so the caller keeps the closing tag as text.
    bool close(const QString &tag)
    {
        const qsizetype at = m_open.lastIndexOf(tag);
        if (at < 0)
            return false;
        while (m_open.size() > at)
            m_html += QLatin1String("</") + m_open.takeLast() + QLatin1Char('>');
        return true;
    }

    bool isOpen(const QString &tag) const { return m_open.contains(tag); }

    QString finish()
    {
        while (!m_open.isEmpty())
            m_html += QLatin1String("</") + m_open.takeLast() + QLatin1Char('>');
        return m_html;
    }

    void lineBreak() { m_html += QLatin1String("<br>"); }

private:
    QString m_html;
    QStringList m_open;
};

// Writes the tag `match` found; false when it is not one to keep.
bool keepTag(const QRegularExpressionMatch &match, CaptionWriter &out)
{
    if (match.capturedStart(1) >= 0)
        return out.close(match.captured(1).toLower());
    if (match.capturedStart(2) >= 0) {
        out.lineBreak();
        return true;
    }
    if (match.capturedStart(3) >= 0) {
        out.open(match.captured(3).toLower());
        return true;
    }
    const QString href = hrefOf(match.captured(4));
    // A link inside a link is not valid HTML; browsers would close the first one early.
    if (!isAllowedAddress(href) || out.isOpen(QStringLiteral("a")))
        return false;
    out.open(QStringLiteral("a"), QLatin1String(" href=\"") + escapeHtml(href)
                                      + QLatin1String("\" rel=\"noopener noreferrer\""));
    return true;
}

} // namespace

QString captionHtml(const QString &caption)
{
    CaptionWriter out;
    qsizetype done = 0;
    for (qsizetype at = caption.indexOf(QLatin1Char('<')); at >= 0;
         at = caption.indexOf(QLatin1Char('<'), at + 1)) {
        const QRegularExpressionMatch match = tagPattern().match(
            caption, at, QRegularExpression::NormalMatch,
            QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            continue;
        CaptionWriter attempt = out;
        attempt.text(caption.mid(done, at - done));
        if (!keepTag(match, attempt))
            continue;
        out = std::move(attempt);
        done = match.capturedEnd();
        at = done - 1;
    }
    out.text(caption.mid(done));
    return out.finish();
}

} // namespace gallery
