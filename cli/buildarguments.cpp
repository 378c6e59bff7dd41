// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/buildarguments.h"

#include "core/colorvalue.h"
#include "gallery/gallerydocument.h"
#include "gallery/pixelsize.h"

#include <QCommandLineParser>

namespace cli {

namespace {

using gallery::Option;
using gallery::OptionKind;
using gallery::OptionValue;

// The build's own flags, after the gallery options in the usage text.
const QStringList kValueFlags{"list", "jobs", "from-gallery-folder", "sort"};
// Value-less flags: parseBuildArguments reads each only as set or not set, so giving one twice
// changes nothing.
const QStringList kFlags{"from-settings", "open", "help", "full-rebuild", "overwrite"};
// buildUsage appends these after the offered gallery options, and each entry is one item that is
// never split when the usage line wraps.
const QStringList kUsageTail{"[--list FILE]", "[--from-settings]",
                             "[--from-gallery-folder DIR]", "[--jobs N]", "[--open]",
                             "[--full-rebuild]", "[--overwrite]",
                             "[--sort date|name|date-desc|name-desc]", "[GALLERY.albrivo]",
                             "[IMAGE...]"};

// The names --sort takes, each with its order.
constexpr std::pair<const char *, imagelist::SortOrder> kSortNames[]{
    {"date", imagelist::SortOrder::DateTaken},
    {"name", imagelist::SortOrder::FileName},
    {"date-desc", imagelist::SortOrder::DateTakenNewestFirst},
    {"name-desc", imagelist::SortOrder::FileNameZToA},
};
// buildUsage indents continuation lines by this prefix's length (sizeof minus the terminating NUL,
// 21 characters), so wrapped items line up under the first one.
constexpr char kUsageHead[] = "Usage: albrivo build ";
// Wrap limit for the usage line: an item moves to the next line when the space before it plus its
// text would carry the column past 80.
constexpr int kUsageWidth = 80;

// Printed after the wrapped usage line; its leading newline leaves a blank line between the two.
constexpr char kUsageText[]
    = "\n"
      "Writes index.html, one page per image and the folder images/ into the output\n"
      "folder (default: the desktop). The gallery starts from a saved gallery\n"
      "(GALLERY.albrivo), from the record in a gallery's folder (--from-gallery-folder\n"
      "DIR, built into DIR) or from the window's stored one (--from-settings), with\n"
      "their options and images; the options given here win. Images come from there,\n"
      "then --list FILE (the stored image list format, UTF-8), then the IMAGE arguments.\n"
      "--sort puts them all in order of the date taken (undated last) or file name.\n"
      "A rebuild makes again only the pictures that changed (all with --full-rebuild) and\n"
      "removes the files of images no longer listed. It stops if the folder holds files it\n"
      "would replace that no build made (a page of your own) or another gallery, unless\n"
      "--overwrite is given.\n"
      "Exit code: 0 done, 1 some step failed (reports on standard error), 2 bad input.\n";

// Every kind but on/off needs a value after its flag; this decides both how the parser registers
// the flag and how the usage shows it.
bool takesValue(const Option &option)
{
    return option.kind != OptionKind::OnOff;
}

// The word shown after a valued flag in the usage; a choice option lists its own words, so choices
// {"a","b"} give "a|b".
QString placeholder(const Option &option)
{
    switch (option.kind) {
    case OptionKind::Text: return QStringLiteral("TEXT");
    case OptionKind::Folder: return QStringLiteral("DIR");
    case OptionKind::PixelSize:
    case OptionKind::Number: return QStringLiteral("N");
    case OptionKind::Colour: return QStringLiteral("N|#RRGGBB");
    case OptionKind::Choice: return option.choices.join(QLatin1Char('|'));
    // On/off flags take no value; buildUsage calls this only for valued options, so the empty
    // result is never shown.
    case OptionKind::OnOff: break;
    }
    return {};
}

// "a", "a or b", "a, b or c".
QString alternatives(const QStringList &words)
{
    // Zero words give the empty string and one word gives that word alone.
    if (words.size() < 2)
        return words.join(QString());
    // All but the last word are joined by commas and the last follows "or", so
    // {"date","name","date-desc","name-desc"} gives "date, name, date-desc or name-desc".
    return words.first(words.size() - 1).join(QLatin1String(", ")) + QLatin1String(" or ")
           + words.last();
}

// The value of a gallery option as typed after its flag, or the complaint about it.
struct TypedValue
{
    OptionValue value;
    QString error; // empty when the value was understood
};

// Text and folders are stored as typed, colours as the packed integer, numbers only within
// lowest..highest, and choices as their index in the choice list. On failure the value is left
// empty and the error names the flag.
TypedValue parseValue(const Option &option, const QString &typed)
{
    // Used only in the error texts.
    const QString flag = QLatin1String("--") + option.flagText();
    switch (option.kind) {
    case OptionKind::Text:
    case OptionKind::Folder: return {typed, {}};
    case OptionKind::PixelSize:
        // Checked here as well as by the build, so a bad size is refused before a list file
        // or a picture is read. The text itself is kept, so the build sees what was typed.
        if (const QString problem = gallery::pixelSizeProblem(typed); !problem.isEmpty())
            return {{}, inputProblemText({gallery::InputProblem::NotNumeric, &option, problem})};
        return {typed, {}};
    case OptionKind::Colour:
        // Uses the same rule as parseBackgroundColor, so both "#RRGGBB" and a plain number up to
        // 0xFFFFFF are accepted.
        if (const auto color = parseBackgroundColor(typed))
            return {int(*color), {}};
        return {{}, QStringLiteral("%1: expected N or #RRGGBB, got \"%2\"").arg(flag, typed)};
    case OptionKind::Number: {
        bool ok = false;
        // toInt fails on empty text, fractions and values beyond int, so those get the same error
        // as out-of-range numbers; with lowest 1 and highest 10, "11" is refused.
        const int value = typed.toInt(&ok);
        if (ok && value >= option.lowest && value <= option.highest)
            return {value, {}};
        return {{},
                QStringLiteral("%1: expected a whole number from %2 to %3, got \"%4\"")
                    .arg(flag)
                    .arg(option.lowest)
                    .arg(option.highest)
                    .arg(typed)};
    }
    case OptionKind::Choice:
        // The stored value is the word's position in option.choices, not the word. Matching is
        // exact and case-sensitive: with choices {"left","right"}, "right" stores 1 and "Right" is
        // refused.
        if (const qsizetype at = option.choices.indexOf(typed); at >= 0)
            return {int(at), {}};
        return {{},
                QStringLiteral("%1: expected %2, got \"%3\"")
                    .arg(flag, alternatives(option.choices), typed)};
    case OptionKind::OnOff: break;
    }
    // Reached only for on/off, where being given means on.
    return {true, {}};
}

// Walks the table in order, so a.options keeps table order, and records only offered options that
// were given. The first bad value stops the walk and is returned; options read before it stay in
// a.
QString readGalleryOptions(const QCommandLineParser &parser, const gallery::OptionTable &table,
                           BuildArguments &a)
{
    for (const Option *option : table) {
        // An option that is not offered was never registered with the parser, so it is skipped
        // before isSet is asked about it.
        if (!option->isOffered() || !parser.isSet(option->flagText()))
            continue;
        if (!takesValue(*option)) {
            a.options.emplace_back(option, OptionValue(true));
            continue;
        }
        // When a flag is repeated, QCommandLineParser::value returns its last occurrence.
        TypedValue typed = parseValue(*option, parser.value(option->flagText()));
        if (!typed.error.isEmpty())
            return typed.error;
        a.options.emplace_back(option, std::move(typed.value));
    }
    return {};
}

// An absent --jobs leaves a.jobs unset for the caller's default; zero, negatives and non-numbers
// are refused.
QString readJobs(const QCommandLineParser &parser, BuildArguments &a)
{
    if (!parser.isSet(QStringLiteral("jobs")))
        return {};
    const QString jobs = parser.value(QStringLiteral("jobs"));
    bool ok = false;
    const int count = jobs.toInt(&ok);
    if (!ok || count < 1)
        return QStringLiteral("--jobs: expected a whole number from 1 up, got \"%1\"").arg(jobs);
    a.jobs = count;
    return {};
}

// The saved gallery among the positional arguments, and the images.
QString readStart(const QStringList &positional, BuildArguments &a)
{
    // The suffix match ignores case. Every other positional argument becomes an image, whether or
    // not such a file exists.
    const QString suffix = QLatin1Char('.') + QLatin1String(gallery::kDocumentSuffix);
    for (const QString &argument : positional) {
        if (!argument.endsWith(suffix, Qt::CaseInsensitive)) {
            a.images << argument;
            continue;
        }
        // A second gallery argument is an error; it does not replace the first.
        if (a.document)
            return QStringLiteral("one gallery at a time, got \"%1\" and \"%2\"")
                .arg(*a.document, argument);
        a.document = argument;
    }
    // Counts the three starting points. fromGalleryFolder and fromSettings must already be filled
    // when this runs, so parseBuildArguments reads them first.
    if (int(a.document.has_value()) + int(a.fromGalleryFolder.has_value()) + int(a.fromSettings)
        > 1)
        return QStringLiteral("give only one of GALLERY.albrivo, --from-gallery-folder and "
                              "--from-settings");
    return {};
}

// The typed word must match a kSortNames entry exactly. On a miss the collected names form the
// message, e.g. --sort: expected date, name, date-desc or name-desc, got "size".
QString readSort(const QCommandLineParser &parser, BuildArguments &a)
{
    if (!parser.isSet(QStringLiteral("sort")))
        return {};
    const QString typed = parser.value(QStringLiteral("sort"));
    QStringList names;
    for (const auto &[name, order] : kSortNames) {
        if (typed == QLatin1String(name)) {
            a.sort = order;
            return {};
        }
        names << QString::fromLatin1(name);
    }
    return QStringLiteral("--sort: expected %1, got \"%2\"").arg(alternatives(names), typed);
}

} // namespace

// Linear search by pointer identity: the argument must be the very table entry that was recorded,
// not an equal copy.
std::optional<gallery::OptionValue> BuildArguments::given(const gallery::Option &option) const
{
    for (const auto &[which, value] : options) {
        if (which == &option)
            return value;
    }
    return std::nullopt;
}

// Without a detail or an option, the check's own message stands alone; otherwise flag, message and
// detail form one line ending in a period.
QString inputProblemText(const gallery::InputCheck &check)
{
    if (check.detail.isEmpty() || !check.option)
        return check.message();
    return QLatin1String("--") + check.option->flagText() + QLatin1String(": ") + check.message()
           + QLatin1Char(' ') + check.detail + QLatin1Char('.');
}

// A leading # goes to core::colorFromHtml, where a negative result means refused. Anything else
// must be an unsigned decimal that fits in 24 bits, so "16777215" is accepted and "16777216" or
// "-1" is not.
std::optional<std::int32_t> parseBackgroundColor(const QString &text)
{
    if (text.startsWith(QLatin1Char('#'))) {
        const std::int32_t color = core::colorFromHtml(text);
        return color < 0 ? std::nullopt : std::optional<std::int32_t>(color);
    }
    bool ok = false;
    const uint value = text.toUInt(&ok);
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Registers every offered gallery option and the build's own flags with one parser. It then reads
// the plain flags, the starting point and images, the gallery option values, jobs and sort, in
// that order. Each step runs only while no error has been recorded, so only the first problem is
// reported.
ParsedBuildArguments parseBuildArguments(const QStringList &args, const gallery::OptionTable &table)
{
    QCommandLineParser parser;
    for (const Option *option : table) {
        if (option->isOffered())
            parser.addOption(takesValue(*option)
                                 ? QCommandLineOption(option->flagText(), QString(),
                                                      QStringLiteral("value"))
                                 : QCommandLineOption(option->flagText()));
    }
    for (const QString &name : kValueFlags)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    for (const QString &name : kFlags)
        parser.addOption(QCommandLineOption(name));
    ParsedBuildArguments parsed;
    // The parser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("albrivo")} + args)) {
        // Unknown flags and a valued flag with no value end here, before any field of the
        // arguments is filled.
        parsed.error = parser.errorText();
        return parsed;
    }
    BuildArguments &a = parsed.arguments;
    if (parser.isSet(QStringLiteral("list")))
        a.listFile = parser.value(QStringLiteral("list"));
    a.fromSettings = parser.isSet(QStringLiteral("from-settings"));
    a.open = parser.isSet(QStringLiteral("open"));
    a.help = parser.isSet(QStringLiteral("help"));
    a.fullRebuild = parser.isSet(QStringLiteral("full-rebuild"));
    a.overwrite = parser.isSet(QStringLiteral("overwrite"));
    if (parser.isSet(QStringLiteral("from-gallery-folder")))
        a.fromGalleryFolder = parser.value(QStringLiteral("from-gallery-folder"));
    // Must follow the reads of from-settings and from-gallery-folder, because it checks that only
    // one starting point was given.
    parsed.error = readStart(parser.positionalArguments(), a);
    if (parsed.error.isEmpty())
        parsed.error = readGalleryOptions(parser, table, a);
    if (parsed.error.isEmpty())
        parsed.error = readJobs(parser, a);
    if (parsed.error.isEmpty())
        parsed.error = readSort(parser, a);
    return parsed;
}

// Only options that were given are overridden; each is set over the starting options in table
// order.
void applyBuildArguments(const BuildArguments &arguments, gallery::GalleryOptions &options)
{
    for (const auto &[option, value] : arguments.options)
        options.set(*option, value);
}

// Builds one usage line from the offered options followed by kUsageTail, wrapping at kUsageWidth
// with continuation lines indented under the first item. The long description follows, and the
// whole is converted to the local 8-bit encoding.
QByteArray buildUsage(const gallery::OptionTable &table)
{
    QStringList items;
    for (const Option *option : table) {
        if (!option->isOffered())
            continue;
        const QString flag = QLatin1String("--") + option->flagText();
        items << QLatin1Char('[')
                     + (takesValue(*option) ? flag + QLatin1Char(' ') + placeholder(*option) : flag)
                     + QLatin1Char(']');
    }
    items += kUsageTail;
    const QString indent(int(sizeof(kUsageHead)) - 1, QLatin1Char(' '));
    QString usage = QString::fromLatin1(kUsageHead);
    int column = usage.size();
    bool lineEmpty = true;
    for (const QString &item : items) {
        // A break happens only when the line already holds an item, so an item wider than the room
        // still lands alone on its own line.
        if (!lineEmpty && column + 1 + item.size() > kUsageWidth) {
            usage += QLatin1Char('\n') + indent;
            column = indent.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            usage += QLatin1Char(' ');
            ++column;
        }
        usage += item;
        column += item.size();
        lineEmpty = false;
    }
    return (usage + QLatin1Char('\n') + QString::fromLatin1(kUsageText)).toLocal8Bit();
}

} // namespace cli
