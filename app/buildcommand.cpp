// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/buildcommand.h"

#include "app/buildrunner.h"
#include "app/messages.h"
#include "app/optionsbinding.h"
#include "core/product.h"
#include "gallery/buildmessages.h"
#include "imagelist/imagelist.h"
#include "platform/cursors.h"
#include "platform/messageboxes.h"
#include "platform/shell.h"

#include <QFileInfo>
#include <QUrl>

namespace app {

namespace {

// Moves the progress bar from the worker thread as the pages are written.
class ProgressObserver : public gallery::BuildObserver
{
public:
    explicit ProgressObserver(BuildChannel &channel)
        : m_channel(channel)
    {}
    void started(int) override {}
    void imageDone(int i, int n) override
    {
        m_channel.progress(n > 0 ? i * 100 / n : 0);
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
    connect(&m_runner, &BuildRunner::progressChanged, this, &BuildCommand::progressChanged);
    connect(&m_runner, &BuildRunner::finished, this, &BuildCommand::finish);
}

bool BuildCommand::run()
{
    if (m_runner.isRunning())
        return false;
    const gallery::GalleryOptions options = m_options.options();
    const std::vector<imagelist::ImageEntry> rows = m_images.entries();
    if (showInputProblem(gallery::checkInput(options, static_cast<int>(rows.size()))))
        return false;
    m_services.pointer.setPointer(platform::Pointer::Busy);
    auto result = std::make_shared<gallery::BuildResult>();
    m_result = result;
    return m_runner.start([services = m_services, options, rows, result](BuildChannel &channel) {
        gallery::GalleryBuilder builder(services.pictures, channel.errors(), channel.stopToken(),
                                        services.jobs);
        ProgressObserver observer(channel);
        *result = builder.run(options, rows, observer);
    });
}

bool BuildCommand::showInputProblem(const gallery::InputCheck &check)
{
    if (check.ok())
        return false;
    m_services.messages.warning(QString::fromLatin1(core::kProductName), check.message());
    m_options.focus(check.field);
    return true;
}

void BuildCommand::finish()
{
    m_services.pointer.setPointer(platform::Pointer::Default);
    emit progressChanged(0);
    const std::shared_ptr<gallery::BuildResult> result = std::exchange(m_result, nullptr);
    if (!result || result->cancelled || showInputProblem(result->input)
        || !result->indexWritten())
        return;
    m_services.messages.plain(QString::fromLatin1(core::kProductName),
                              QString::fromLatin1(gallery::kDone));
    m_services.shell.openUrl(QUrl::fromLocalFile(QFileInfo(result->indexPath).absoluteFilePath()));
}

} // namespace app
