// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buildcommand.h"

#include "app/buildreports.h"
#include "app/buildrunner.h"
#include "app/messages.h"
#include "app/optionsbinding.h"
#include "core/product.h"
#include "gallery/buildmessages.h"
#include "gallery/buildsummary.h"
#include "imagelist/imagelist.h"
#include "platform/cursors.h"
#include "platform/messageboxes.h"
#include "platform/shell.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <climits>

namespace app {

namespace {

// Moves the progress bar from the worker thread by the build's work: the pictures, each
// clip's web copy weighing like the pictures that take as long, so the time left holds
// while a clip is written. Without clips the work is the pictures.
class ProgressObserver : public gallery::BuildObserver
{
public:
    // The observer is created inside the job on the worker thread, next to the channel it holds,
    // so it lives only while the job runs.
    explicit ProgressObserver(BuildChannel &channel)
        : m_channel(channel)
    {}
    // Posts 0 of n before any work is counted, so the bar starts empty at the build's full length.
    void started(int n) override { m_channel.progress(0, n); }
    void imageDone(int, int) override {}
    void workDone(qint64 done, qint64 total) override
    {
        // The channel takes int, so each 64-bit count is clamped separately; a total of
        // 3,000,000,000 reaches the channel as INT_MAX.
        m_channel.progress(int(std::min<qint64>(done, INT_MAX)),
                           int(std::min<qint64>(total, INT_MAX)));
    }
    void finished() override {}

private:
    BuildChannel &m_channel;
};

} // namespace

BuildCommand::BuildCommand(OptionsBinding &options, const imagelist::ImageList &images,
                           BuildRunner &runner, Services services, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_images(images)
    , m_runner(runner)
    , m_services(services)
{
    // The runner emits these on the UI thread, so showProgress and finish may touch the widgets'
    // state directly.
    connect(&m_runner, &BuildRunner::progressChanged, this, &BuildCommand::showProgress);
    connect(&m_runner, &BuildRunner::finished, this, &BuildCommand::finish);
    // Nothing is shown after a cancel: the user asked for it, or the window is closing.
    connect(&m_runner, &BuildRunner::cancelled, this, [this] {
        // The job has returned by now; dropping its result means a cancelled build leaves nothing
        // for a later finish to show.
        m_result.reset();
        endBuild();
    });
}

void BuildCommand::cancel()
{
    // Only a request: the runner emits cancelled once the job returns, and that handler restores
    // the pointer and the bar.
    m_runner.cancel();
}

void BuildCommand::showProgress(int done, int total)
{
    // Integer percent, e.g. 1015 of 2030 gives 50 and 12 of 2030 gives 0; a zero total shows 0
    // rather than dividing by zero.
    emit progressChanged(total > 0 ? done * 100 / total : 0);
    emit progressTextChanged(m_progress.line(done, total, BuildProgress::Clock::now()));
}

void BuildCommand::endBuild()
{
    m_services.pointer.setPointer(platform::Pointer::Default);
    emit progressChanged(0);
    emit progressTextChanged(QString());
    emit runningChanged(false);
}

bool BuildCommand::run()
{
    // Checked before the input checks, so a press during a build shows no warnings and changes
    // nothing.
    if (m_runner.isRunning())
        return false;
    const gallery::GalleryOptions options = m_options.options();
    const std::vector<imagelist::ImageEntry> rows = m_images.entries();
    // When a check fails, showInputProblem shows the warning, focuses the option, and returns
    // true, so nothing starts.
    if (showInputProblem(gallery::checkInput(options, static_cast<int>(rows.size()))))
        return false;
    // A new press forgets any earlier consent to replace another gallery; only the question in
    // finish sets it.
    m_replaceGallery = false;
    // remakeAllHeld may be empty, which counts as not held; the first run never overwrites foreign
    // files.
    return start(m_services.remakeAllHeld && m_services.remakeAllHeld(), false);
}

bool BuildCommand::start(bool remakeAll, bool overwrite)
{
    // Read again here, not passed in, because finish also calls start for a rerun, and that rerun
    // uses the current options and list.
    const gallery::GalleryOptions options = m_options.options();
    const std::vector<imagelist::ImageEntry> rows = m_images.entries();
    m_services.pointer.setPointer(platform::Pointer::Busy);
    m_services.reports.begin();
    m_progress.start(BuildProgress::Clock::now());
    emit runningChanged(true);
    // The UI thread keeps m_result and the job keeps a copy of the pointer; the job writes the
    // result on the worker, and finish reads it only after the job has returned.
    auto result = std::make_shared<gallery::BuildResult>();
    m_result = result;
    m_remakeAll = remakeAll;
    // Options, rows and the document path are copied in on the UI thread, so the job never reads
    // UI-side objects while it runs.
    return m_runner.start([pictures = &m_services.pictures, jobs = m_services.jobs, options, rows,
                           result, remakeAll, overwrite,
                           replaceGallery = m_replaceGallery,
                           document = m_services.documentPath ? m_services.documentPath()
                                                              : QString()](BuildChannel &channel) {
        // Each job builds its own builder on the worker, wired to this channel's error sink and
        // stop token.
        gallery::GalleryBuilder builder(*pictures, channel.errors(), channel.stopToken(), jobs);
        builder.setRemakeAll(remakeAll);
        builder.setOverwrite(overwrite);
        builder.setReplaceGallery(replaceGallery);
        builder.setDocument(document);
        ProgressObserver observer(channel);
        *result = builder.run(options, rows, observer);
    });
}

bool BuildCommand::showInputProblem(const gallery::InputCheck &check)
{
    if (check.ok())
        return false;
    const QString title = QString::fromLatin1(core::kProductName);
    // With detail text the warning gets an expandable part; otherwise it is a plain warning.
    if (const QString details = check.detailSentence(); !details.isEmpty())
        m_services.messages.warningWithDetails(title, check.message(), details, QString());
    else
        m_services.messages.warning(title, check.message());
    m_options.focus(check.option);
    return true;
}

void BuildCommand::finish()
{
    endBuild();
    m_services.reports.finish();
    // Takes the result and clears m_result, so a second call has nothing to show.
    const std::shared_ptr<gallery::BuildResult> result = std::exchange(m_result, nullptr);
    // A missing result, a cancelled one, or an input problem the builder found ends the build with
    // no further message.
    if (!result || result->cancelled || showInputProblem(result->input))
        return;
    if (result->folderBusy) {
        m_services.messages.warning(QString::fromLatin1(core::kProductName),
                                    gallery::folderBusyText(*result));
        return;
    }
    // Consenting reruns with m_replaceGallery set, the same remake choice, and still no
    // overwriting of foreign files.
    if (result->otherGallery) {
        m_replaceGallery = m_services.messages.ask(
            QString::fromLatin1(core::kProductName),
            gallery::replaceGalleryQuestion(*result->otherGallery),
            platform::MessageBoxes::Question::ReplaceOrCancel);
        if (m_replaceGallery)
            start(m_remakeAll, false);
        return;
    }
    // Consenting reruns with overwrite set; m_replaceGallery keeps whatever the earlier question
    // left it at.
    if (!result->foreignFiles.isEmpty()) {
        if (m_services.messages.ask(QString::fromLatin1(core::kProductName),
                                    gallery::foreignFilesText(*result)
                                        + QStringLiteral(" Replace them?"),
                                    platform::MessageBoxes::Question::ReplaceOrCancel))
            start(m_remakeAll, true);
        return;
    }
    // "Done." and the index are only for a build that ran to its end and wrote the index.
    if (result->stopped || !result->indexWritten())
        return;
    // The failed pictures go in the details, separated by blank lines.
    m_services.messages.plainWithDetails(QString::fromLatin1(core::kProductName),
                                         QString::fromLatin1(gallery::kDone),
                                         gallery::buildSummary(
                                             *result, gallery::SummaryFolder::OnItsOwnLine),
                                         result->failedPictures.join(QLatin1String("\n\n")));
    // A relative index path is made absolute first, so the file URL points at the right file.
    m_services.shell.openUrl(QUrl::fromLocalFile(QFileInfo(result->indexPath).absoluteFilePath()));
}

} // namespace app
