// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/addcommands.h"

#include "core/product.h"
#include "core/reportplaces.h"
#include "imagelist/folderanswer.h"
#include "imagelist/filenamerules.h"
#include "imagelist/folderwalk.h"
#include "imagelist/imagelist.h"
#include "imagelist/listtexts.h"
#include "imagelist/liststatements.h"
#include "imagelist/liststep.h"
#include "imagelist/photowordsfill.h"
#include "platform/filedialogs.h"
#include "platform/folderpicker.h"
#include "platform/messageboxes.h"
#include "platform/statementtrap.h"
#include "platform/textprompt.h"

#include <QFileInfo>

namespace imagelist {
namespace {

std::vector<ImageEntry> rowsFor(const QStringList &paths)
{
    std::vector<ImageEntry> rows;
    rows.reserve(static_cast<size_t>(paths.size()));
    for (const QString &path : paths)
        rows.push_back({path, {}, {}});
    return rows;
}

// Only a real folder is expanded; a hidden folder is added like a file, as the desktop's
// search, which never reports hidden folders, would have it.
bool isVisibleFolder(const QString &path)
{
    const QFileInfo info(path);
    return info.isDir() && !info.isHidden();
}

// Quiet when the walk left nothing out, as when every match was a picture.
QString notPicturesNotice(const FolderWalk &walk)
{
    if (walk.notPictures() == 0)
        return {};
    QString names = walk.firstNotPictures().join(QLatin1String(", "));
    if (walk.notPictures() > walk.firstNotPictures().size())
        names += QString::fromUtf8(", \u2026");
    // One arg() call, so that a "%2" in a file name stays as it is.
    return QString::fromLatin1(kNoticeNotPicturesSkipped)
        .arg(QString::number(walk.notPictures()), names);
}

} // namespace

AddCommands::AddCommands(ImageList &list, const Seams &seams)
    : m_list(list)
    , m_seams(seams)
{}

void AddCommands::addImageFiles()
{
    platform::StatementTrap trap(m_seams.errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kAddFilesHandler));
    QStringList chosen;
    trap.run(kAskForFiles, [&] {
        chosen = m_seams.fileDialogs->openFiles(QString::fromLatin1(kAddFilesTitle),
                                                pictureFileFilter());
    });
    const ListStep step(m_list, {QString::fromUtf8(kStepAddFiles), {}, 0});
    trap.run(kAppendFiles, [&] { appendRows(chosen); });
}

void AddCommands::addAllFilesInFolder()
{
    platform::StatementTrap trap(m_seams.errors, QString::fromLatin1(core::kMainForm),
                                 QString::fromLatin1(core::kAddFolderHandler));
    QString extension;
    trap.run(kAskForExtension, [&] {
        extension = m_seams.prompt->ask(QString::fromLatin1(core::kProductName),
                                        QString::fromLatin1(kExtensionPrompt),
                                        QString::fromLatin1(kExtensionDefault));
    });
    if (extension.isEmpty())
        return;
    QString folder;
    trap.run(kAskForFolder, [&] {
        folder = m_seams.folderPicker->browseForFolder(QString::fromLatin1(kSelectFolder),
                                                       QString());
    });
    if (folder.isEmpty())
        return;
    trap.run(kStartWalk, [&] { m_seams.observer->walkStarted(); });
    FolderWalk walk(*m_seams.observer);
    const QStringList patterns = extensionPatterns(extension);
    QStringList paths;
    FolderWalk::Outcome outcome = FolderWalk::Outcome::Abandoned;
    trap.run(kWalkFolder, [&] {
        outcome = walk.collectFiles(folder, patterns, FolderWalk::Filter::PicturesOnly, paths);
    });
    if (outcome == FolderWalk::Outcome::Completed) {
        // The step opens only now: while the walk let events run, other commands were
        // steps of their own.
        const ListStep step(m_list,
                            {QString::fromUtf8(kStepAddFolder), notPicturesNotice(walk), 0});
        trap.run(kAppendFolderFiles, [&] { appendRows(paths); });
    }
    trap.run(kEndWalk, [&] { m_seams.observer->walkFinished(); });
    trap.run(kReportUndecodable, [&] { reportUndecodable(walk.undecodableNames()); });
    // A walk that adds nothing looks like a command that did nothing at all.
    if (outcome == FolderWalk::Outcome::Completed && paths.isEmpty() && m_seams.messageBoxes)
        trap.run(kReportNothingFound, [&] {
            m_seams.messageBoxes->plain(QString::fromLatin1(core::kProductName),
                                        nothingFoundText(patterns, folder));
        });
}

void AddCommands::addDropped(const QStringList &paths)
{
    QStringList found;
    int undecodable = 0;
    for (const QString &path : paths) {
        if (!isVisibleFolder(path)) {
            // A dropped path that no longer names its file lost bytes on the way.
            if (path.contains(QChar::ReplacementCharacter) && !QFileInfo::exists(path))
                ++undecodable;
            else
                found << path;
            continue;
        }
        // Each dropped folder gets its own walk: a tree dropped with another is still
        // added once per drop.
        FolderWalk walk(*m_seams.observer);
        const FolderWalk::Outcome outcome = walk.collectFiles(
            path, QStringLiteral("*.*"), FolderWalk::Filter::AllFiles, found);
        undecodable += walk.undecodableNames();
        if (outcome == FolderWalk::Outcome::Abandoned)
            return;
    }
    {
        const ListStep step(m_list, {QString::fromUtf8(kStepDrop), {}, 0});
        appendRows(found);
    }
    reportUndecodable(undecodable);
}

// The new rows come in at once with empty words; their photos are read afterwards.
void AddCommands::appendRows(const QStringList &paths)
{
    const int first = m_list.count() + 1;
    m_list.appendAll(rowsFor(paths));
    if (m_seams.words)
        m_seams.words->rowsAdded(first, m_list.count() - first + 1);
}

void AddCommands::reportUndecodable(int count)
{
    if (count == 0 || !m_seams.messageBoxes)
        return;
    m_seams.messageBoxes->warning(QString::fromLatin1(core::kProductName),
                                  QString::fromLatin1(kUndecodableNamesSkipped).arg(count));
}

} // namespace imagelist
