// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gallerybackend.h"

#include "core/settingskeys.h"
#include "core/settingsstore.h"
#include "imagelist/imagelistcodec.h"

#include <QtConcurrent/QtConcurrentRun>

namespace app {

GalleryBackend::GalleryBackend(core::SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // Runs when a save ends: takes its result unless waitForSaves() already did, then starts one
    // more save if writes came in meanwhile.
    connect(&m_save, &QFutureWatcher<std::optional<QString>>::finished, this, [this] {
        // waitForSaves() may have taken this save's result already.
        if (m_save.future().isValid() && !std::exchange(m_taken, true))
            take(m_save.result());
        // Writes made during the save changed only m_document, so this one new save carries all of
        // them.
        if (std::exchange(m_dirty, false))
            startSave();
    });
}

GalleryBackend::~GalleryBackend()
{
    waitForSaves();
}

QString GalleryBackend::documentPath() const
{
    return m_file ? m_file->path() : QString();
}

std::optional<QString> GalleryBackend::read(const QString &key) const
{
    if (!m_file)
        return m_settings.contains(key) ? std::optional(m_settings.read(key)) : std::nullopt;
    if (key == QLatin1String(core::kKeyImages))
        return imagelist::encodeImageList(m_document.rows);
    const auto found = m_document.options.find(key);
    return found == m_document.options.end() ? std::nullopt : std::optional(found->second);
}

bool GalleryBackend::write(const QString &key, const QString &value)
{
    if (!m_file)
        return m_settings.write(key, value);
    if (key == QLatin1String(core::kKeyImages))
        m_document.rows = imagelist::decodeImageList(value);
    else
        m_document.options[key] = value;
    // A save is under way, so the write is only flagged; the finished handler or waitForSaves()
    // saves again.
    if (m_save.isRunning())
        m_dirty = true;
    else
        startSave();
    // True at once with a document; a failed save is told later through notSaved and
    // errorString().
    return true;
}

QString GalleryBackend::errorString() const
{
    return m_file ? m_errorString : m_settings.errorString();
}

void GalleryBackend::useDocument(gallery::GalleryDocumentFile file,
                                 gallery::GalleryDocument document)
{
    // Saves still due for the previous document finish at its own path before the file and the
    // document are replaced.
    waitForSaves();
    m_file = std::move(file);
    m_document = std::move(document);
    m_failing = false;
    m_errorString.clear();
}

std::optional<QString> GalleryBackend::saveAs(const QString &path,
                                              const gallery::GalleryDocument &document)
{
    waitForSaves();
    gallery::GalleryDocumentFile file(path);
    // Written synchronously on this thread; on failure the current document and file stay as they
    // were.
    if (std::optional<QString> failure = file.saveAs(path, document))
        return failure;
    useDocument(std::move(file), document);
    return std::nullopt;
}

void GalleryBackend::waitForSaves()
{
    // Example: save A runs and a write flags dirty; wait for A, take it, start B, loop; wait for
    // B, take it, nothing dirty, stop.
    while (m_save.isRunning() || m_dirty) {
        m_save.waitForFinished();
        // finished() arrives as an event; take the result here so no event loop is needed.
        if (!std::exchange(m_taken, true))
            take(m_save.future().result());
        if (std::exchange(m_dirty, false)) {
            startSave();
            continue;
        }
        break;
    }
}

void GalleryBackend::take(const std::optional<QString> &failure)
{
    if (failure && !m_failing)
        emit notSaved(*failure);
    // Three failures in a row emit notSaved once; a success clears the flag.
    m_failing = failure.has_value();
    m_errorString = failure.value_or(QString());
}

void GalleryBackend::startSave()
{
    // Nothing is saved or queued here, yet writes still change m_document, so read() returns them.
    if (!m_file->mayOverwrite())
        return;
    // A result is pending again, to be taken by exactly one of the finished handler and
    // waitForSaves().
    m_taken = false;
    m_save.setFuture(QtConcurrent::run(
        [path = m_file->path(), document = m_document] {
            return gallery::saveGalleryDocument(path, document);
        }));
}

} // namespace app
