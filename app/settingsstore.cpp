// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settingsstore.h"

#include "app/settingskeys.h"
#include "imagelist/imagelistcodec.h"
#include "platform/settingsbackend.h"

#include <optional>

namespace app {

namespace {

// The keys and defaults from settingskeys.h are narrow character strings, and each one is turned
// into a QString here before every read or write.
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Decimal text, optionally signed, blanks around it ignored: what the window itself
// writes. Anything else (only a hand edit or a damaged file can store it) is absent.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    // Trimming first lets " 42 " read as 42, and "+7" is also accepted. Empty text, "4x" or a
    // number beyond the range of int leaves ok false, so the result is absent.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

SettingsStore::SettingsStore(platform::SettingsBackend &backend)
    : m_backend(backend)
{}

QString SettingsStore::read(const QString &key, const QString &defaultValue) const
{
    // Only an absent key gives the default. A key stored with empty text returns that empty text.
    return m_backend.read(key).value_or(defaultValue);
}

bool SettingsStore::contains(const QString &key) const
{
    // This is true even for a key whose stored text is empty.
    return m_backend.read(key).has_value();
}

bool SettingsStore::write(const QString &key, const QString &value)
{
    return m_backend.write(key, value);
}

QString SettingsStore::encodeImageList(const std::vector<imagelist::ImageEntry> &rows)
{
    return imagelist::encodeImageList(rows);
}

std::vector<imagelist::ImageEntry> SettingsStore::decodeImageList(const QString &text)
{
    return imagelist::decodeImageList(text);
}

platform::OpenedSettings openUserSettings()
{
    // One name serves twice: as part of the file name and as the section inside the file.
    const QString section = text(kSettingsSection);
    return platform::QSettingsBackend::open(
        platform::QSettingsBackend::defaultFileName(text(kSettingsApplication), section),
        section);
}

QString settingsProblemText(const platform::SettingsFileProblem &problem)
{
    QString message = QStringLiteral("The settings file %1 could not be read (%2), so the "
                                  "default settings are used.")
                       .arg(problem.fileName, problem.reason);
    // An empty keptAs selects the sentence saying the file is left in place. Otherwise the message
    // names the copy.
    if (problem.keptAs.isEmpty())
        return message + QStringLiteral(" The file is left as it is, and changes made now will "
                                     "not be saved.");
    return message + QStringLiteral(" The unreadable file was kept as %1.").arg(problem.keptAs);
}

gallery::GalleryOptions readGalleryOptions(const SettingsStore &store,
                                           const QString &desktopFolder)
{
    gallery::GalleryOptions options;
    options.title = store.read(text(kKeyTitle));
    options.description = store.read(text(kKeyDescription));
    options.thumbnailHeight = store.read(text(kKeyThumbnailHeight), text(kDefaultThumbnailHeight));
    options.thumbnailWidth = store.read(text(kKeyThumbnailWidth), text(kDefaultThumbnailWidth));
    options.previewWidth = store.read(text(kKeyPreviewWidth), text(kDefaultPreviewWidth));
    options.previewHeight = store.read(text(kKeyPreviewHeight), text(kDefaultPreviewHeight));
    options.outputFolder = store.read(text(kKeyOutputFolder), desktopFolder);
    // The dimension box counts as ticked only for 1; the window treats every other value
    // as clear, so the option does too.
    const std::optional<int> disable = wholeNumber(store.read(text(kKeyDisableFullImage)));
    // An absent value never equals 1. For example, "1" or " 1 " gives 1, while "2", "yes" or a
    // missing key gives kDefaultDisableFullImage.
    options.disableImageDimension = disable == 1 ? 1 : kDefaultDisableFullImage;
    // Text such as "abc" or an empty value falls back to kDefaultBackgroundColor. Any whole
    // number, even a negative one, is kept as it is.
    options.backgroundColor = wholeNumber(store.read(text(kKeyBackgroundColor)))
                                  .value_or(kDefaultBackgroundColor);
    return options;
}

bool hasStoredGallery(const SettingsStore &store)
{
    for (const char *key : {kKeyTitle, kKeyDescription, kKeyThumbnailHeight, kKeyThumbnailWidth,
                            kKeyPreviewWidth, kKeyPreviewHeight, kKeyOutputFolder,
                            kKeyDisableFullImage, kKeyBackgroundColor, kKeyImages}) {
        // The loop returns at the first key present, even one stored empty. It is false only when
        // all ten keys are absent.
        if (store.contains(text(key)))
            return true;
    }
    return false;
}

std::vector<imagelist::ImageEntry> readImageList(const SettingsStore &store)
{
    // A missing "Images" key reads as empty text, and that text is handed to the decoder like any
    // other.
    return SettingsStore::decodeImageList(store.read(text(kKeyImages)));
}

bool writeImageList(SettingsStore &store, const std::vector<imagelist::ImageEntry> &rows)
{
    return store.write(text(kKeyImages), SettingsStore::encodeImageList(rows));
}

bool splashWanted(const SettingsStore &store)
{
    const QString stored = store.read(text(kKeyShowAgain));
    // Empty text, whether the key is absent or stored empty, means the splash is wanted. Otherwise
    // only a whole number equal to kDefaultShowAgain counts, so unreadable text gives false.
    if (stored.isEmpty())
        return true;
    return wholeNumber(stored) == kDefaultShowAgain;
}

} // namespace app
