// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gallerycommands.h"

#include "app/gallerybackend.h"
#include "app/messages.h"
#include "app/newgallery.h"
#include "app/optionsbinding.h"
#include "core/product.h"
#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "gallery/gallerydocumentfile.h"
#include "gallery/galleryrecord.h"
#include "gallery/optiontable.h"
#include "imagelist/imagelist.h"
#include "imagelist/storedlisthistory.h"
#include "platform/filedialogs.h"
#include "platform/folderseparator.h"
#include "platform/messageboxes.h"
#include "platform/shell.h"
#include "platform/textprompt.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace app {
namespace {

QString product()
{
    return QString::fromLatin1(core::kProductName);
}

// Adds the document suffix unless it is there already; endsWith compares case-sensitively, so a
// name ending in the suffix in another case gets it again.
QString withSuffix(const QString &path)
{
    const QString suffix = QLatin1Char('.') + QLatin1String(gallery::kDocumentSuffix);
    return path.endsWith(suffix) ? path : path + suffix;
}

} // namespace

GalleryCommands::GalleryCommands(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

QString GalleryCommands::windowTitle() const
{
    if (!m_services.backend.hasDocument())
        return product();
    // completeBaseName() drops only the last suffix: a document "Trip.v2.<suffix>" shows as
    // "Trip.v2".
    return QString::fromUtf8(kWindowTitleWithGallery)
        .arg(QFileInfo(m_services.backend.documentPath()).completeBaseName());
}

QString GalleryCommands::historyFile() const
{
    // A document's history is found from its path (historyFileFor); the settings' gallery uses the
    // configured file, which may be empty.
    return m_services.backend.hasDocument()
               ? imagelist::historyFileFor(m_services.backend.documentPath())
               : m_services.settingsHistoryFile;
}

QStringList GalleryCommands::recentGalleries() const
{
    const QString stored
        = m_services.settings.read(QString::fromLatin1(core::kKeyRecentGalleries));
    // Empty lines are dropped, so an unset value gives an empty list.
    return stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void GalleryCommands::storeCurrent()
{
    // The waiting list change is stored first, so the backend (document or settings) holds the
    // latest rows before the history is written.
    m_services.flushList();
    if (const QString file = historyFile(); !file.isEmpty())
        imagelist::writeListHistory(m_services.history, m_services.images, file);
    // Last, every save is waited for, so all is on disk before the window moves to another
    // gallery.
    m_services.backend.waitForSaves();
}

void GalleryCommands::newGallery()
{
    const QString title = m_services.prompt.ask(QString::fromUtf8(kNewGallery),
                                                QString::fromUtf8(kNewGalleryPrompt), {});
    // A cancelled or blank prompt creates nothing.
    if (title.trimmed().isEmpty())
        return;
    QString name = galleryFolderName(title);
    // A title that yields no usable folder name falls back to the untitled name.
    if (name.isEmpty())
        name = QString::fromLatin1(kUntitledGallery);
    const QString path = chooseDocumentPath(name);
    if (path.isEmpty())
        return;
    // The new document starts with no rows; only the title and the output folder are set.
    gallery::GalleryDocument document;
    document.options[gallery::option::title.keyText()] = title;
    document.options[gallery::option::outputFolder.keyText()] = newGalleryFolder(
        m_services.picturesFolder, title, QString::fromLatin1(kUntitledGallery));
    // The current gallery is stored before the new file is written; if that write fails, the
    // window stays on it, already stored.
    storeCurrent();
    if (const std::optional<QString> failure = gallery::saveGalleryDocument(path, document)) {
        m_services.messages.warning(product(),
                                    QString::fromUtf8(kGalleryNotSaved).arg(path, *failure));
        return;
    }
    // Entered only once the file exists on disk.
    enter(gallery::GalleryDocumentFile(path), document);
}

void GalleryCommands::openGallery()
{
    const QStringList chosen = m_services.files.openFiles(QString::fromUtf8(kOpenGallery)
                                                              .remove(QChar(0x2026)),
                                                          QString::fromUtf8(kGalleryFilter));
    // Only the first chosen file is opened.
    if (!chosen.isEmpty())
        open(chosen.first());
}

bool GalleryCommands::open(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return openFolder(path);
    // A record file or index.html stands for its folder: ".../Trip/index.html" opens ".../Trip".
    if (info.fileName() == QLatin1String(gallery::GalleryRecord::kFileName)
        || info.fileName() == QLatin1String("index.html"))
        return openFolder(info.path());
    return openDocument(path);
}

bool GalleryCommands::openDocument(const QString &path)
{
    gallery::DocumentReading reading;
    gallery::GalleryDocumentFile file = gallery::GalleryDocumentFile::open(path, reading);
    // A read that failed leaves the current gallery untouched, not even stored; a damaged but
    // readable document goes on.
    if (!reading.failure.isEmpty()) {
        m_services.messages.warning(product(),
                                    QString::fromUtf8(kGalleryNotOpened).arg(path, reading.failure));
        return false;
    }
    // The current gallery is stored only once the new document is known to be readable.
    storeCurrent();
    enter(std::move(file), reading.document);
    // Said once it shows, with what was kept; the file is left as it is (GalleryBackend).
    if (reading.damage.any())
        m_services.messages.warning(product(), gallery::documentDamageText(path, reading));
    return true;
}

bool GalleryCommands::openFolder(const QString &given)
{
    // The folder gets a trailing separator before its record is loaded.
    const QString folder = platform::withTrailingSeparator(given);
    const gallery::GalleryRecord record = gallery::GalleryRecord::load(folder);
    const std::optional<gallery::RecordedGallery> &recorded = record.gallery();
    if (!recorded) {
        m_services.messages.warning(product(), QString::fromUtf8(kGalleryNotOpened)
                                                   .arg(folder, QString::fromUtf8(kNoGalleryInFolder)));
        return false;
    }
    // An existing document wins, and the record's copy of the contents is not used.
    if (QFileInfo(recorded->document).isFile())
        return openDocument(recorded->document);
    // The document is gone: made again where it was when its folder is still there, else
    // inside the gallery's folder, never over a file that exists.
    QString path = recorded->document;
    // Example: a recorded "/old/Trip.<suffix>" whose /old is gone becomes "<folder>Trip.<suffix>";
    // the same happens when the recorded path exists but is not a file, such as a folder.
    if (!QFileInfo(QFileInfo(path).path()).isDir() || QFileInfo::exists(path))
        path = QDir(folder).filePath(QFileInfo(recorded->document).fileName());
    storeCurrent();
    // Written before entering, so the backend works on a file that exists.
    if (const std::optional<QString> failure
        = gallery::saveGalleryDocument(path, recorded->contents)) {
        m_services.messages.warning(product(),
                                    QString::fromUtf8(kGalleryNotSaved).arg(path, *failure));
        return false;
    }
    enter(gallery::GalleryDocumentFile(path), recorded->contents);
    // The message gives the folder, the recorded place and the place the document was made.
    m_services.messages.plain(product(), QString::fromUtf8(kGalleryRecreated)
                                             .arg(folder, recorded->document, path));
    return true;
}

void GalleryCommands::saveGalleryAs()
{
    const QString current = m_services.backend.documentPath();
    // A document's own base name, else a name made from the title field; an empty result falls
    // back to the untitled name below.
    const QString name = current.isEmpty()
                             ? galleryFolderName(m_services.binding.options().text(
                                   gallery::option::title))
                             : QFileInfo(current).completeBaseName();
    const QString path = chooseDocumentPath(
        name.isEmpty() ? QString::fromLatin1(kUntitledGallery) : name);
    if (path.isEmpty())
        return;
    // The gallery left keeps its list as it is now, and its history.
    storeCurrent();
    // Built from the list and the fields as the window shows them, not from the backend's copy.
    gallery::GalleryDocument document;
    document.rows = m_services.images.entries();
    document.setOptions(m_services.binding.options());
    // On failure the window stays on the gallery it had, whose list and history were just stored.
    if (const std::optional<QString> failure = m_services.backend.saveAs(path, document)) {
        m_services.messages.warning(product(),
                                    QString::fromUtf8(kGalleryNotSaved).arg(path, *failure));
        return;
    }
    // The copy goes on with the history it was made with.
    imagelist::writeListHistory(m_services.history, m_services.images, historyFile());
    remember(path);
    emit galleryChanged();
}

void GalleryCommands::openGalleryFolder()
{
    m_services.shell.openUrl(
        QUrl::fromLocalFile(m_services.binding.options().text(gallery::option::outputFolder)));
}

void GalleryCommands::enter(gallery::GalleryDocumentFile file,
                            const gallery::GalleryDocument &document)
{
    const QString path = file.path();
    // The backend switches first, so binding.restore() reads the new document's options rather
    // than the previous gallery's.
    m_services.backend.useDocument(std::move(file), document);
    m_services.binding.restore(m_services.desktopFolder);
    // Not a step of the list's history: the history read next is the one of these rows.
    m_services.images.clear();
    m_services.images.appendAll(document.rows);
    // Read after the rows are in, from the history file of the gallery just entered.
    imagelist::readListHistory(m_services.history, m_services.images, historyFile());
    remember(path);
    emit galleryChanged();
}

void GalleryCommands::remember(const QString &path)
{
    // Stored as absolute paths joined by newlines, the format recentGalleries() splits again.
    m_services.settings.write(QString::fromLatin1(core::kKeyRecentGalleries),
                              withRecentGallery(recentGalleries(), QFileInfo(path).absoluteFilePath())
                                  .join(QLatin1Char('\n')));
}

QString GalleryCommands::chooseDocumentPath(const QString &suggestedName)
{
    const QString chosen = m_services.files.saveFile(
        QString::fromUtf8(kSaveGalleryAs).remove(QChar(0x2026)),
        QString::fromUtf8(kGalleryDocumentFilter),
        QDir(m_services.documentsFolder).filePath(withSuffix(suggestedName)));
    return chosen.isEmpty() ? QString() : withSuffix(chosen);
}

} // namespace app
