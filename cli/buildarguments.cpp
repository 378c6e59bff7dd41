// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/buildarguments.h"

#include "core/colorvalue.h"
#include "gallery/buildmessages.h"
#include "gallery/pixelsize.h"

#include <QCommandLineParser>

namespace cli {

const char kBuildUsage[]
    = "Usage: albrivo build [--title TEXT] [--description TEXT] [--thumbnail-width N]\n"
      "                     [--thumbnail-height N] [--preview-width N] [--preview-height N]\n"
      "                     [--disable-image-dimension] [--background-color N|#RRGGBB]\n"
      "                     [--page-style classic|modern]\n"
      "                     [--picture-format bmp|jpeg|webp] [--quality N] [--keep-proportions]\n"
      "                     [--output-folder DIR] [--list FILE] [--from-settings]\n"
      "                     [--jobs N] [--open] [--full-rebuild] [--overwrite] [IMAGE...]\n"
      "\n"
      "Writes index.html, one page per image and the folder images/ into the output\n"
      "folder (default: the desktop). Images come from --from-settings, then --list FILE\n"
      "(the stored image list format, UTF-8), then the IMAGE arguments, in that order.\n"
      "A rebuild makes again only the pictures that changed (all with --full-rebuild) and\n"
      "removes the files of images no longer listed. It stops if the folder holds files it\n"
      "would replace that no build made (a page of your own), unless --overwrite is given.\n"
      "Exit code: 0 done, 1 some step failed (reports on standard error), 2 bad input.\n";

namespace {

const QStringList kValueOptions{"title",
                                "description",
                                "thumbnail-width",
                                "thumbnail-height",
                                "preview-width",
                                "preview-height",
                                "background-color",
                                "page-style",
                                "picture-format",
                                "quality",
                                "output-folder",
                                "list",
                                "jobs"};
const QStringList kFlags{"disable-image-dimension", "from-settings", "open", "help",
                         "full-rebuild", "overwrite", "keep-proportions"};

void addOptions(QCommandLineParser &parser)
{
    for (const QString &name : kValueOptions)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("value")));
    for (const QString &name : kFlags)
        parser.addOption(QCommandLineOption(name));
}

std::optional<QString> valueOf(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return std::nullopt;
    return parser.value(name);
}

QString readPictureOptions(const QCommandLineParser &parser, BuildArguments &a)
{
    if (const auto format = valueOf(parser, "picture-format")) {
        if (*format == QLatin1String("bmp"))
            a.pictureFormat = pictures::OutputFormat::Bmp;
        else if (*format == QLatin1String("jpeg"))
            a.pictureFormat = pictures::OutputFormat::Jpeg;
        else if (*format == QLatin1String("webp"))
            a.pictureFormat = pictures::OutputFormat::Webp;
        else
            return QStringLiteral("--picture-format: expected bmp, jpeg or webp, got \"%1\"")
                .arg(*format);
    }
    if (const auto quality = valueOf(parser, "quality")) {
        bool ok = false;
        const int value = quality->toInt(&ok);
        if (!ok || value < pictures::kLowestQuality || value > pictures::kHighestQuality)
            return QStringLiteral("--quality: expected a whole number from %1 to %2, got \"%3\"")
                .arg(pictures::kLowestQuality)
                .arg(pictures::kHighestQuality)
                .arg(*quality);
        a.pictureQuality = value;
    }
    a.keepProportions = parser.isSet("keep-proportions");
    return {};
}

QString readNumbers(const QCommandLineParser &parser, BuildArguments &a)
{
    // Checked here as well as by the build, so a bad size is refused before a list file or a
    // picture is read.
    for (const char *size : {"thumbnail-width", "thumbnail-height", "preview-width",
                             "preview-height"}) {
        const auto text = valueOf(parser, QString::fromLatin1(size));
        if (text && !gallery::pixelSize(*text))
            return QStringLiteral("--%1: %2").arg(QString::fromLatin1(size),
                                                  QString::fromLatin1(gallery::kMustBeNumeric));
    }
    if (const auto color = valueOf(parser, "background-color")) {
        a.backgroundColor = parseBackgroundColor(*color);
        if (!a.backgroundColor)
            return QStringLiteral("--background-color: expected N or #RRGGBB, got \"%1\"")
                .arg(*color);
    }
    if (const auto style = valueOf(parser, "page-style")) {
        if (*style == QLatin1String("classic"))
            a.pageStyle = gallery::PageStyle::Classic;
        else if (*style == QLatin1String("modern"))
            a.pageStyle = gallery::PageStyle::Modern;
        else
            return QStringLiteral("--page-style: expected classic or modern, got \"%1\"")
                .arg(*style);
    }
    if (const auto jobs = valueOf(parser, "jobs")) {
        bool ok = false;
        const int count = jobs->toInt(&ok);
        if (!ok || count < 1)
            return QStringLiteral("--jobs: expected a whole number from 1 up, got \"%1\"")
                .arg(*jobs);
        a.jobs = count;
    }
    return readPictureOptions(parser, a);
}

} // namespace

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

ParsedBuildArguments parseBuildArguments(const QStringList &args)
{
    QCommandLineParser parser;
    addOptions(parser);
    ParsedBuildArguments parsed;
    // The parser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("albrivo")} + args)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    BuildArguments &a = parsed.arguments;
    a.title = valueOf(parser, "title");
    a.description = valueOf(parser, "description");
    a.thumbnailWidth = valueOf(parser, "thumbnail-width");
    a.thumbnailHeight = valueOf(parser, "thumbnail-height");
    a.previewWidth = valueOf(parser, "preview-width");
    a.previewHeight = valueOf(parser, "preview-height");
    a.outputFolder = valueOf(parser, "output-folder");
    a.listFile = valueOf(parser, "list");
    a.disableImageDimension = parser.isSet("disable-image-dimension");
    a.fromSettings = parser.isSet("from-settings");
    a.open = parser.isSet("open");
    a.help = parser.isSet("help");
    a.fullRebuild = parser.isSet("full-rebuild");
    a.overwrite = parser.isSet("overwrite");
    a.images = parser.positionalArguments();
    parsed.error = readNumbers(parser, a);
    return parsed;
}

void applyBuildArguments(const BuildArguments &a, gallery::GalleryOptions &options)
{
    const std::pair<const std::optional<QString> &, QString &> texts[] = {
        {a.title, options.title},
        {a.description, options.description},
        {a.thumbnailWidth, options.thumbnailWidth},
        {a.thumbnailHeight, options.thumbnailHeight},
        {a.previewWidth, options.previewWidth},
        {a.previewHeight, options.previewHeight},
        {a.outputFolder, options.outputFolder},
    };
    for (const auto &[given, field] : texts) {
        if (given)
            field = *given;
    }
    if (a.disableImageDimension)
        options.disableImageDimension = 1;
    if (a.backgroundColor)
        options.backgroundColor = *a.backgroundColor;
    if (a.pageStyle)
        options.pageStyle = *a.pageStyle;
    if (a.pictureFormat)
        options.pictureFormat = *a.pictureFormat;
    if (a.pictureQuality)
        options.pictureQuality = *a.pictureQuality;
    if (a.keepProportions)
        options.keepProportions = 1;
}

} // namespace cli
