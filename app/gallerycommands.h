// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace gallery {
class GalleryDocumentFile;
struct GalleryDocument;
} // namespace gallery

namespace imagelist {
class ImageList;
class ListHistory;
} // namespace imagelist

namespace platform {
class FileDialogs;
class MessageBoxes;
class Shell;
class TextPrompt;
} // namespace platform

namespace core {
class SettingsStore;
}

namespace app {

class GalleryBackend;
class OptionsBinding;

// The File menu's commands: which gallery the window works on. The settings' gallery is the
// one at start; New Gallery, Open Gallery…, Open Recent and Save Gallery As… move the window
// to a document, whose options and list the fields and the list then show and write
// (GalleryBackend). Leaving a gallery stores its list and its undo history first
// (storedlisthistory.h: beside the document, or beside the settings file). UI thread only.
class GalleryCommands : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        core::SettingsStore &settings; // the user's: the recent documents
        GalleryBackend &backend;
        OptionsBinding &binding;
        imagelist::ImageList &images;
        imagelist::ListHistory &history;
        platform::TextPrompt &prompt;
        platform::FileDialogs &files;
        platform::MessageBoxes &messages;
        platform::Shell &shell;
        std::function<void()> flushList; // stores a list change still waiting, at once
        QString settingsHistoryFile;     // the settings' gallery's undo history; may be empty
        QString desktopFolder;           // the settings' gallery's output folder by default
        QString picturesFolder;          // where a new gallery's folder is offered
        QString documentsFolder;         // where a new gallery's document is offered
    };

    explicit GalleryCommands(Services services, QObject *parent = nullptr);

    // The window's title: "Trip to Porto — Albrivo", or the product name alone for the
    // settings' gallery.
    QString windowTitle() const;
    // Where the gallery's undo history is kept; empty when nowhere.
    QString historyFile() const;
    QStringList recentGalleries() const;

    void newGallery();
    void openGallery();
    // A ".albrivo" document, or a gallery folder (the folder itself, its index.html or its
    // record): its document, or when that is gone the gallery made again from the record.
    bool open(const QString &path);
    void saveGalleryAs();
    void openGalleryFolder();
    // Stores the list and its history where they belong; the window calls it when it closes.
    void storeCurrent();

signals:
    void galleryChanged();

private:
    bool openDocument(const QString &path);
    bool openFolder(const QString &given);
    void enter(gallery::GalleryDocumentFile file, const gallery::GalleryDocument &document);
    void remember(const QString &path);
    QString chooseDocumentPath(const QString &suggestedName);

    Services m_services;
};

} // namespace app
