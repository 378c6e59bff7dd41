// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settingsfilecheck.h"

#include "platform/wholefile.h"

#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStringDecoder>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <vector>

namespace platform {

namespace {

const QString kCutShort = QStringLiteral("it is damaged: some values would not read back as "
                                         "stored");

// QSettings drops spaces and tabs around keys and values, and nothing else.
QByteArrayView withoutBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

struct Line
{
    QByteArrayView text;
    QByteArrayView header; // the section header above it; empty before the first
};

// The lines that are not blank and not section headers, each with its section, split where
// QSettings ends a line (LF, CR or CR LF). `wellFormed` turns false when a header lacks its
// closing bracket, which QSettings calls a format error; the lines under it keep that
// header.
std::vector<Line> splitLines(QByteArrayView bytes, bool &wellFormed)
{
    wellFormed = true;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3); // a byte order mark, which QSettings skips too
    std::vector<Line> lines;
    QByteArrayView header;
    while (!bytes.isEmpty()) {
        qsizetype end = 0;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArrayView text = bytes.first(end);
        bytes = bytes.sliced(end);
        if (bytes.startsWith("\r\n"))
            bytes = bytes.sliced(2);
        else if (!bytes.isEmpty())
            bytes = bytes.sliced(1);

        const QByteArrayView trimmed = withoutBlanks(text);
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith('[')) {
            wellFormed = wellFormed && trimmed.contains(']');
            header = trimmed;
            continue;
        }
        lines.push_back({text, header});
    }
    return lines;
}

std::optional<std::vector<Line>> contentLines(QByteArrayView bytes)
{
    bool wellFormed = true;
    std::vector<Line> lines = splitLines(bytes, wellFormed);
    return wellFormed ? std::optional(std::move(lines)) : std::nullopt;
}

// A line that sets a value: it has a "=" before any comment.
bool isValueLine(QByteArrayView text)
{
    const qsizetype comment = text.indexOf(';');
    return text.first(comment < 0 ? text.size() : comment).contains('=');
}

QByteArrayView valueText(QByteArrayView line)
{
    return withoutBlanks(line.sliced(line.indexOf('=') + 1));
}

// A value typed in quotes, as the INI format allows: one quoted text, its quotes closed. What
// QSettings writes never ends in an unescaped quote before its end, so a value cut short
// cannot look like this.
bool isOneQuotedText(QByteArrayView text)
{
    if (text.size() < 2 || !text.startsWith('"'))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i == text.size() - 1;
    }
    return false;
}

QString lineSection(int index)
{
    return QLatin1Char('L') + QString::number(index);
}

// What QSettings reads from each line on its own, the line numbered as its section. A line
// that swallows the next one shows as two keys in its section and none in the next.
struct LineValue
{
    int keys = 0;
    QString key; // within the section
    QVariant value;
};

std::optional<std::vector<LineValue>> readEachLine(const std::vector<Line> &lines,
                                                   const QString &scratchName)
{
    QByteArray apart;
    for (size_t i = 0; i < lines.size(); ++i) {
        apart.append('[').append(lineSection(int(i)).toLatin1()).append("]\n");
        apart.append(lines[i].text).append('\n');
    }
    if (saveWholeFile(scratchName, apart))
        return std::nullopt;
    const QSettings parsed(scratchName, QSettings::IniFormat);
    std::vector<LineValue> values(lines.size());
    for (const QString &fullKey : parsed.allKeys()) {
        bool ok = false;
        const uint index = fullKey.section(QLatin1Char('/'), 0, 0).mid(1).toUInt(&ok);
        if (!ok || index >= values.size())
            return std::nullopt; // not a section made here: nothing to judge by
        LineValue &value = values[index];
        ++value.keys;
        value.key = fullKey.section(QLatin1Char('/'), 1);
        value.value = parsed.value(fullKey);
    }
    return values;
}

// What QSettings writes for each line's value: the text after the "=".
std::optional<std::vector<QByteArray>> writtenValues(const std::vector<LineValue> &values,
                                                     const QString &scratchName)
{
    QSettings writer(scratchName, QSettings::IniFormat);
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].keys == 1)
            writer.setValue(lineSection(int(i)) + QLatin1Char('/') + values[i].key,
                            values[i].value);
    }
    QString why;
    const std::optional<QByteArray> written = saveWhole(writer, why);
    const std::optional<std::vector<Line>> lines = written ? contentLines(*written)
                                                           : std::nullopt;
    if (!lines)
        return std::nullopt;
    std::vector<QByteArray> texts(values.size());
    for (const Line &line : *lines) {
        bool ok = false;
        const uint index = line.header.size() > 3
                               ? line.header.sliced(2).chopped(1).toByteArray().toUInt(&ok)
                               : 0;
        if (ok && index < texts.size())
            texts[index] = valueText(line.text).toByteArray();
    }
    return texts;
}

// Whether one line, read on its own, gives back what it says.
bool readsBack(const Line &line, const LineValue &value, const QByteArray &written)
{
    const bool setsValue = isValueLine(line.text);
    if (value.keys != (setsValue ? 1 : 0))
        return false; // a line swallowed the next: quotes or a line continued
    if (!setsValue)
        return true;
    if (line.header.isEmpty())
        return false; // read into a section of its own, away from every stored key
    const QByteArrayView text = valueText(line.text);
    return text == settingsValueText(value.value).toUtf8() || text == written
           || isOneQuotedText(text);
}

struct LineCheck
{
    std::vector<LineValue> values;
    std::vector<bool> readsBack;
};

// Nullopt when there is nothing to compare with.
std::optional<LineCheck> checkEachLine(const std::vector<Line> &lines)
{
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return std::nullopt;
    std::optional<std::vector<LineValue>> values
        = readEachLine(lines, scratch.filePath(QStringLiteral("lines.conf")));
    const std::optional<std::vector<QByteArray>> written
        = values ? writtenValues(*values, scratch.filePath(QStringLiteral("written.conf")))
                 : std::nullopt;
    if (!written)
        return std::nullopt;
    LineCheck check{std::move(*values), {}};
    for (size_t i = 0; i < lines.size(); ++i)
        check.readsBack.push_back(readsBack(lines[i], check.values[i], (*written)[i]));
    return check;
}

int expectedLineEnds(const QStringList &keys)
{
    QSet<QString> sections;
    for (const QString &key : keys)
        sections.insert(key.contains(QLatin1Char('/')) ? key.section(QLatin1Char('/'), 0, 0)
                                                       : QString());
    return sections.isEmpty() ? 0 : int(keys.size() + 2 * sections.size() - 1);
}

// The system's reason for a write that stopped short still holds for one byte more.
QString whyCutShort(const QString &fileName)
{
    QFile file(fileName);
    if (file.open(QIODevice::Append | QIODevice::Unbuffered) && file.write("\n", 1) == 1)
        return QStringLiteral("it was cut short");
    return file.errorString();
}

bool isCleanText(QByteArrayView text)
{
    if (text.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString decoded = decoder.decode(text); // decoding is lazy
    return !decoder.hasError();
}

// The key of a value line as QSettings names it: blanks dropped, %XX decoded.
QString keyOf(QByteArrayView line)
{
    const QByteArrayView key = withoutBlanks(line.first(line.indexOf('=')));
    return QString::fromUtf8(QByteArray::fromPercentEncoding(key.toByteArray()));
}

// One line of a damaged text, kept whole, or cut into the parts that end with `separator`,
// each made a line of its own ("key=part" followed by the separator, in quotes when the
// value is quoted), to be judged as any line is.
struct Salvage
{
    QByteArray separator;
    std::optional<size_t> whole; // the candidate line of the whole value
    std::vector<size_t> parts;   // the candidate lines of its complete parts
    int unreadableParts = 0;     // parts not worth judging, and an incomplete rest
};

void addParts(const Line &line, Salvage &salvage, std::vector<QByteArray> &texts)
{
    QByteArrayView value = valueText(line.text);
    const bool quoted = value.startsWith('"');
    if (quoted)
        value = value.sliced(1);
    const QByteArrayView key = line.text.first(line.text.indexOf('='));
    while (!value.isEmpty()) {
        const qsizetype end = value.indexOf(salvage.separator);
        if (end < 0) {
            if (!(quoted && value == "\""))
                ++salvage.unreadableParts; // the rest after the last separator
            return;
        }
        const QByteArrayView part = value.first(end);
        value = value.sliced(end + salvage.separator.size());
        // A part that begins with a blank would lose it when read as a line's value.
        if (!isCleanText(part) || part.startsWith(' ') || part.startsWith('\t')) {
            ++salvage.unreadableParts;
            continue;
        }
        QByteArray text = key.toByteArray();
        text.append(quoted ? "=\"" : "=").append(part).append(salvage.separator);
        if (quoted)
            text.append('"');
        salvage.parts.push_back(texts.size());
        texts.push_back(text);
    }
}

// The value each of `texts` gives when it reads back exactly, judged as lines of a file
// under `header`. Read together, a line that swallows others (an open quote, a trailing
// backslash) would take good lines with it; those are judged again without it.
std::vector<std::optional<QString>> readEachAlone(const std::vector<QByteArray> &texts,
                                                  const QByteArray &header)
{
    std::vector<std::optional<QString>> values(texts.size());
    std::vector<size_t> pending(texts.size());
    std::iota(pending.begin(), pending.end(), size_t(0));
    // Every round leaves out at least one line that swallows; the bound keeps a text of
    // nothing but such lines from taking a round for each.
    for (int round = 0; round < 16 && !pending.empty(); ++round) {
        std::vector<Line> lines;
        for (const size_t each : pending)
            lines.push_back({texts[each], header});
        const std::optional<LineCheck> check = checkEachLine(lines);
        if (!check)
            break;
        std::vector<size_t> swallowed;
        bool swallower = false;
        for (size_t i = 0; i < pending.size(); ++i) {
            if (check->readsBack[i])
                values[pending[i]] = settingsValueText(check->values[i].value);
            else if (check->values[i].keys != 0)
                swallower = true;
            else if (swallower)
                swallowed.push_back(pending[i]);
        }
        pending = std::move(swallowed);
    }
    return values;
}

} // namespace

QString settingsValueText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1String(", "));
    return value.toString();
}

std::optional<QString> settingsFileDamage(const QByteArray &bytes, const QString &section,
                                          const WholeValueCheck &isWhole)
{
    if (bytes.isEmpty())
        return std::nullopt;
    const std::optional<std::vector<Line>> lines = contentLines(bytes);
    if (!lines)
        return QStringLiteral("it is not a settings file");
    // Nothing to compare with: the file has passed every other check.
    const std::optional<LineCheck> check = checkEachLine(*lines);
    if (!check)
        return std::nullopt;
    if (std::find(check->readsBack.cbegin(), check->readsBack.cend(), false)
        != check->readsBack.cend())
        return kCutShort;
    const bool endsWithLineEnd = bytes.endsWith('\n') || bytes.endsWith('\r');
    if (!endsWithLineEnd && isWhole && !lines->empty()) {
        const QByteArray header = QByteArray("[").append(section.toUtf8()).append(']');
        const Line &last = lines->back();
        const LineValue &value = check->values.back();
        if (value.keys == 1 && last.header == header
            && !isWhole(value.key, settingsValueText(value.value)))
            return kCutShort;
    }
    return std::nullopt;
}

SettingsRecovery recoverSettings(const QByteArray &bytes, const QString &section,
                                 const PartEnd &partEnd)
{
    SettingsRecovery recovery;
    bool wellFormed = true;
    const std::vector<Line> lines = splitLines(bytes, wellFormed);
    const QByteArray header = QByteArray("[").append(section.toUtf8()).append(']');
    const bool endsWithLineEnd = bytes.endsWith('\n') || bytes.endsWith('\r');

    // Every candidate line is judged in one pass; `texts` owns the bytes they view.
    std::vector<QByteArray> texts;
    std::vector<std::pair<QString, Salvage>> salvages; // per value line of the section
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line &line = lines[i];
        if (!isValueLine(line.text))
            continue;
        if (line.header != header) {
            ++recovery.lostLines;
            continue;
        }
        const QString key = keyOf(line.text);
        Salvage salvage{partEnd ? partEnd(key) : QByteArray(), {}, {}, 0};
        const bool maybeCut = i + 1 == lines.size() && !endsWithLineEnd;
        if (!maybeCut && isCleanText(line.text)) {
            salvage.whole = texts.size();
            texts.push_back(line.text.toByteArray());
        }
        if (!salvage.separator.isEmpty())
            addParts(line, salvage, texts);
        salvages.emplace_back(key, std::move(salvage));
    }
    const std::vector<std::optional<QString>> readBack = readEachAlone(texts, header);
    const auto kept = [&](size_t candidate) { return readBack[candidate].has_value(); };
    const auto valueOf = [&](size_t candidate) { return *readBack[candidate]; };

    for (const auto &[key, salvage] : salvages) {
        std::optional<QString> value;
        const QString separator = QString::fromUtf8(salvage.separator);
        // A value of parts ends with its separator; one that does not lost its end.
        if (salvage.whole && kept(*salvage.whole)
            && (separator.isEmpty() || valueOf(*salvage.whole).isEmpty()
                || valueOf(*salvage.whole).endsWith(separator))) {
            value = valueOf(*salvage.whole);
            recovery.keptParts += int(salvage.parts.size());
        } else if (!salvage.separator.isEmpty()) {
            recovery.lostParts += salvage.unreadableParts;
            for (const size_t part : salvage.parts) {
                if (!kept(part)) {
                    ++recovery.lostParts;
                    continue;
                }
                if (!value)
                    value.emplace();
                *value += valueOf(part); // appended in place: a list has thousands of rows
                ++recovery.keptParts;
            }
        }
        if (!value) {
            ++recovery.lostLines;
            continue;
        }
        const auto same = std::find_if(recovery.values.begin(), recovery.values.end(),
                                       [&](const auto &each) { return each.first == key; });
        if (same != recovery.values.end())
            same->second = *value;
        else
            recovery.values.emplace_back(key, *value);
    }
    return recovery;
}

std::optional<QByteArray> saveWhole(QSettings &settings, QString &why)
{
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        why = QStringLiteral("it could not be written");
        return std::nullopt;
    }
    const int lineEnds = expectedLineEnds(settings.allKeys());
    QFile file(settings.fileName());
    if (!file.open(QIODevice::ReadOnly)) {
        if (lineEnds == 0)
            return QByteArray(); // nothing to write; QSettings may leave no file
        why = file.errorString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    file.close();
    if (bytes.count('\n') == lineEnds)
        return bytes;
    why = whyCutShort(settings.fileName());
    return std::nullopt;
}

} // namespace platform
