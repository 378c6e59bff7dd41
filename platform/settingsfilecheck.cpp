// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settingsfilecheck.h"

#include "platform/wholefile.h"

#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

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
// QSettings ends a line (LF, CR or CR LF). Nullopt when a header lacks its closing bracket,
// which QSettings calls a format error.
std::optional<std::vector<Line>> contentLines(QByteArrayView bytes)
{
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
            if (!trimmed.contains(']'))
                return std::nullopt;
            header = trimmed;
            continue;
        }
        lines.push_back({text, header});
    }
    return lines;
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
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return std::nullopt; // nothing to compare with; the file has passed every other check
    const std::optional<std::vector<LineValue>> values
        = readEachLine(*lines, scratch.filePath(QStringLiteral("lines.conf")));
    const std::optional<std::vector<QByteArray>> written
        = values ? writtenValues(*values, scratch.filePath(QStringLiteral("written.conf")))
                 : std::nullopt;
    if (!written)
        return std::nullopt;

    for (size_t i = 0; i < lines->size(); ++i) {
        const Line &line = (*lines)[i];
        const LineValue &value = (*values)[i];
        const bool setsValue = isValueLine(line.text);
        if (value.keys != (setsValue ? 1 : 0))
            return kCutShort; // a line swallowed the next: quotes or a line continued
        if (!setsValue)
            continue;
        if (line.header.isEmpty())
            return kCutShort; // read into a section of its own, away from every stored key
        const QByteArrayView text = valueText(line.text);
        if (text != settingsValueText(value.value).toUtf8() && text != (*written)[i])
            return kCutShort;
    }
    const bool endsWithLineEnd = bytes.endsWith('\n') || bytes.endsWith('\r');
    if (!endsWithLineEnd && isWhole && !lines->empty()) {
        const QByteArray header = QByteArray("[").append(section.toUtf8()).append(']');
        const Line &last = lines->back();
        const LineValue &value = values->back();
        if (value.keys == 1 && last.header == header
            && !isWhole(value.key, settingsValueText(value.value)))
            return kCutShort;
    }
    return std::nullopt;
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
