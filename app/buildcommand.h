// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/buildprogress.h"
#include "gallery/gallerybuilder.h"

#include <QObject>

#include <functional>
#include <memory>

namespace imagelist {
class ImageList;
}

namespace platform {
class Cursors;
class MessageBoxes;
class Shell;
} // namespace platform

namespace app {

class BuildReports;
class BuildRunner;
class OptionsBinding;

// PushButton4_Click, "Start Creating Photo Gallery". The input checks and their messages
// run on the UI thread; the build itself runs on the BuildRunner's worker with the
// hourglass showing, while the window stays responsive. At the end the pointer and the
// progress bar are reset, "Done." is shown and the index is opened, when it exists.
// A press while a build runs is ignored; a build cancelled by the runner ends silently.
// Holding Shift while pressing Start remakes every picture. When the folder holds files the
// build would replace that no build made, the user is asked once and the build runs again
// replacing them, or nothing is written. While another build writes the folder, a warning
// says so and nothing is written. The build's reports go through `reports`, which may keep
// them for its end; they are shown before "Done.", whose details count and list the
// pictures that could not be used. While a build runs, the progress bar and the line under
// it follow the pictures; cancel() stops the build between pictures and ends it silently.
// UI thread only.
class BuildCommand : public QObject
{
    Q_OBJECT

public:
    struct Services
    {
        platform::MessageBoxes &messages;
        BuildReports &reports; // the runner's, as it shows the build's reports
        platform::Cursors &pointer;
        platform::Shell &shell;
        pictures::PictureWriter &pictures;
        int jobs;
        // True while the user holds the key that makes Start remake every picture (Shift).
        std::function<bool()> remakeAllHeld = {};
        // The open gallery document, which the folder's record then names; empty for the
        // gallery of the settings.
        std::function<QString()> documentPath = {};
    };

    BuildCommand(OptionsBinding &options, const imagelist::ImageList &images,
                 BuildRunner &runner, Services services, QObject *parent = nullptr);

    // False when nothing was started: a build is running or an input check failed.
    bool run();
    // Stops a running build between pictures; the pictures queued are taken back.
    void cancel();

signals:
    void progressChanged(int percent);
    // "Making 12 of 2,030 — about 30 s left" while a build runs; empty when it has ended.
    void progressTextChanged(const QString &line);
    void runningChanged(bool running);

private:
    bool start(bool remakeAll, bool overwrite);
    void showProgress(int done, int total);
    // The pointer, the bar and the line back as they were before the build.
    void endBuild();
    void finish();
    bool showInputProblem(const gallery::InputCheck &check);

    OptionsBinding &m_options;
    const imagelist::ImageList &m_images;
    BuildRunner &m_runner;
    Services m_services;
    std::shared_ptr<gallery::BuildResult> m_result;
    bool m_remakeAll = false;
    bool m_replaceGallery = false; // the user agreed to replace the gallery in the folder
    BuildProgress m_progress;
};

} // namespace app
