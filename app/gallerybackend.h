// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/gallerydocument.h"
#include "gallery/gallerydocumentfile.h"
#include "platform/settingsbackend.h"

#include <QFutureWatcher>
#include <QObject>

#include <optional>

namespace core {
class SettingsStore;
}

namespace app {

// Where the window's gallery is kept: the options and the list ("Images") go to the open
// document when there is one, else to the settings, as they always did. The window's fields
// and the list's autosave write through it without knowing which.
//
// A document is held in memory and every write saves the whole of it off the UI thread:
// one save at a time, and writes made meanwhile ride along in one more save when it ends,
// so typing never waits for the disk and the file always ends with the last write. A
// document that was read damaged is not saved at all (GalleryDocumentFile), so what was
// lost may still be found in it; Save Gallery As… writes a copy. UI thread only; the saves
// work on their own copy of the document.
class GalleryBackend final : public QObject, public platform::SettingsBackend
{
    Q_OBJECT

public:
    explicit GalleryBackend(core::SettingsStore &settings, QObject *parent = nullptr);
    ~GalleryBackend() override; // waits for the save under way

    std::optional<QString> read(const QString &key) const override;
    bool write(const QString &key, const QString &value) override;
    QString errorString() const override;

    bool hasDocument() const { return m_file.has_value(); }
    // The open document's path; empty for the gallery of the settings.
    QString documentPath() const;
    const gallery::GalleryDocument &document() const { return m_document; }

    // Works on `document`, kept in `file`, from now on; writes nothing now.
    void useDocument(gallery::GalleryDocumentFile file, gallery::GalleryDocument document);
    // Saves the gallery as it is at `path` and goes on there; the document left keeps its
    // bytes. The system's reason when it could not be written.
    std::optional<QString> saveAs(const QString &path, const gallery::GalleryDocument &document);
    // Blocks until every write made so far is on the disk (or failed).
    void waitForSaves();

signals:
    // A save of the document failed: the system's reason. Told once until a save succeeds.
    void notSaved(const QString &reason);

private:
    void startSave();
    // What a save that ended says: told once until a save succeeds.
    void take(const std::optional<QString> &failure);

    core::SettingsStore &m_settings;
    std::optional<gallery::GalleryDocumentFile> m_file;
    gallery::GalleryDocument m_document;
    QFutureWatcher<std::optional<QString>> m_save;
    bool m_dirty = false; // written since the save under way began
    bool m_taken = true; // the result of the last save was taken
    bool m_failing = false;
    QString m_errorString;
};

} // namespace app
