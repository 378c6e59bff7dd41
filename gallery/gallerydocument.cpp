// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/gallerydocument.h"

#include "core/settingsstore.h"
#include "gallery/escapedfields.h"
#include "gallery/storedoptions.h"
#include "platform/settingsbackend.h"
#include "platform/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gallery {

namespace {

constexpr char kFirstLine[] = "Albrivo gallery document 1";
constexpr char kOptionWord[] = "option";
constexpr char kImageWord[] = "image";

// A document's options seen as the settings they stand for, so they read back through
// the one reader of stored options and come out exactly as the window would restore them.
class OptionValues final : public platform::SettingsBackend
{
public:
    explicit OptionValues(const std::map<QString, QString> &values)
        : m_values(values)
    {}
    std::optional<QString> read(const QString &key) const override
    {
        const auto it = m_values.find(key);
        return it == m_values.end() ? std::nullopt : std::optional<QString>(it->second);
    }
    bool write(const QString &, const QString &) override { return false; }
    QString errorString() const override { return {}; }

private:
    const std::map<QString, QString> &m_values;
};

void appendLine(QByteArray &out, const char *word, std::initializer_list<const QString *> fields)
{
    out += word;
    for (const QString *field : fields) {
        out += '\t';
        escapedfields::append(out, *field);
    }
    out += '\n';
}

// Splits `line` at its tabs into exactly `count` unescaped fields; false when it has another
// number of fields or a field that append() cannot have written.
bool splitFields(QByteArrayView line, QString *fields, qsizetype count)
{
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype tab = line.indexOf('\t');
        if ((tab < 0) != (k == count - 1))
            return false;
        std::optional<QString> field
            = escapedfields::strictlyUnescaped(tab < 0 ? line : line.first(tab));
        if (!field)
            return false;
        fields[k] = std::move(*field);
        if (tab >= 0)
            line = line.sliced(tab + 1);
    }
    return true;
}

// Keeps what one line (without its line end) says; false when it says nothing this version
// writes.
bool readLine(QByteArrayView line, GalleryDocument &document)
{
    if (line.size() > kLongestDocumentLine)
        return false;
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0)
        return false;
    const QByteArrayView word = line.first(tab);
    const QByteArrayView rest = line.sliced(tab + 1);
    QString fields[3];
    if (word == kImageWord && splitFields(rest, fields, 3)) {
        document.rows.push_back({std::move(fields[0]), std::move(fields[1]), std::move(fields[2])});
        return true;
    }
    if (word == kOptionWord && splitFields(rest, fields, 2) && !fields[0].isEmpty()) {
        document.options.insert_or_assign(std::move(fields[0]), std::move(fields[1]));
        return true;
    }
    return false;
}

} // namespace

GalleryOptions GalleryDocument::galleryOptions(const QString &desktopFolder,
                                               const OptionTable &table) const
{
    OptionValues values(options);
    const core::SettingsStore store(values);
    return readGalleryOptions(store, desktopFolder, table);
}

void GalleryDocument::setOptions(const GalleryOptions &values, const OptionTable &table)
{
    for (const Option *option : table)
        options.insert_or_assign(option->keyText(), storedText(values.value(*option)));
}

QByteArray encodeGalleryDocument(const GalleryDocument &document)
{
    qsizetype expected = 64;
    for (const imagelist::ImageEntry &row : document.rows)
        expected += 16 + row.path.size() + row.title.size() + row.caption.size();
    QByteArray out;
    out.reserve(expected + 64 * qsizetype(document.options.size()));
    out += kFirstLine;
    out += '\n';
    // Known options in the table's order, so documents read like the options panel; any
    // other key (kept from a hand edit) after them.
    std::map<QString, QString> others = document.options;
    for (const Option *option : galleryOptionTable()) {
        const auto it = others.find(option->keyText());
        if (it == others.end())
            continue;
        appendLine(out, kOptionWord, {&it->first, &it->second});
        others.erase(it);
    }
    for (const auto &[key, value] : others)
        appendLine(out, kOptionWord, {&key, &value});
    for (const imagelist::ImageEntry &row : document.rows)
        appendLine(out, kImageWord, {&row.path, &row.title, &row.caption});
    return out;
}

GalleryDocument decodeGalleryDocument(QByteArrayView bytes, DocumentDamage &damage)
{
    GalleryDocument document;
    if (bytes.startsWith("\xEF\xBB\xBF")) // an editor's byte order mark
        bytes = bytes.sliced(3);
    document.rows.reserve(static_cast<size_t>(bytes.size() / 80));
    for (bool first = true; !bytes.isEmpty(); first = false) {
        const qsizetype end = bytes.indexOf('\n');
        QByteArrayView line = end < 0 ? bytes : bytes.first(end);
        bytes = end < 0 ? QByteArrayView() : bytes.sliced(end + 1);
        if (end < 0) {
            // A last line without its line end may have been cut anywhere, even after a tab.
            damage.cut = true;
            ++damage.lostLines;
            break;
        }
        if (line.endsWith('\r')) // an editor's CR LF; a field's own CR is written as \r
            line.chop(1);
        if (first) {
            damage.otherFormat = line != QByteArrayView(kFirstLine);
            if (!damage.otherFormat)
                continue;
        }
        if (!line.isEmpty() && !readLine(line, document))
            ++damage.lostLines;
    }
    return document;
}

DocumentReading readGalleryDocument(const QString &path)
{
    DocumentReading reading;
    // Reading a pipe or a device would wait for ever or never end.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        reading.failure = QStringLiteral("not a file");
        return reading;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.failure = file.errorString();
        return reading;
    }
    // Larger than any document: what fits is read, and the rest counts as cut off.
    const bool tooLarge = file.size() > kLargestDocument;
    const QByteArray bytes = tooLarge ? file.read(kLargestDocument) : file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reading.failure = file.errorString();
        return reading;
    }
    reading.document = decodeGalleryDocument(bytes, reading.damage);
    reading.damage.cut = reading.damage.cut || tooLarge;
    return reading;
}

std::optional<QString> saveGalleryDocument(const QString &path, const GalleryDocument &document)
{
    return platform::saveWholeFile(path, encodeGalleryDocument(document));
}

bool sameDocumentPath(const QString &one, const QString &other)
{
    if (one.isEmpty() || other.isEmpty())
        return false;
    const QFileInfo a(one);
    const QFileInfo b(other);
    // QFileInfo's own == takes two missing files for the same one.
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

QString documentDamageText(const QString &path, const DocumentReading &reading)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!reading.failure.isEmpty())
        return QStringLiteral("The gallery document %1 could not be read (%2).")
            .arg(shown, reading.failure);
    const DocumentDamage &damage = reading.damage;
    QStringList why;
    if (damage.otherFormat)
        why << QStringLiteral("it does not start as a gallery document of this version");
    if (damage.cut)
        why << QStringLiteral("it ends inside a line");
    QString text = QStringLiteral("The gallery document %1 could not be read whole").arg(shown);
    if (!why.isEmpty())
        text += QStringLiteral(" (%1)").arg(why.join(QLatin1String(", ")));
    text += QStringLiteral(". Kept from it: %1 image(s) and %2 option(s).")
                .arg(reading.document.rows.size())
                .arg(reading.document.options.size());
    if (damage.lostLines > 0)
        text += QStringLiteral(" Not kept: %1 damaged line(s).").arg(damage.lostLines);
    return text + QStringLiteral(" The document is left as it is until it is saved under "
                                 "another name or the damage is accepted.");
}

} // namespace gallery
