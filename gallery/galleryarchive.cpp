// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/galleryarchive.h"

#include "gallery/pagenames.h"
#include "platform/disksync.h"
#include "platform/errorsink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace gallery {

namespace {

// Deleters for the unique_ptrs below, so a thrown Failure or the early return on stop still frees
// the libarchive writer and entry.
struct ArchiveCloser
{
    void operator()(archive *zip) const { archive_write_free(zip); }
};
struct EntryCloser
{
    void operator()(archive_entry *entry) const { archive_entry_free(entry); }
};

// The message reads "Cannot write "<target>": <reason>", with the target in the system's
// separators.
[[noreturn]] void fail(const QString &target, const QString &reason)
{
    throw platform::Failure(QLatin1String("Cannot write \"") + QDir::toNativeSeparators(target)
                            + QLatin1String("\": ") + reason);
}

// Warnings (ARCHIVE_WARN, below ARCHIVE_OK) fail the ZIP as well as errors do.
void check(archive *zip, int status, const QString &target)
{
    if (status < ARCHIVE_OK)
        fail(target, QString::fromLocal8Bit(archive_error_string(zip)));
}

// The header's size comes from the file's size before reading. The member is a regular file with
// mode 0644 and the photo's own modification time, in whole seconds.
void addMember(archive *zip, const ArchiveMember &member, const QString &target)
{
    QFile in(member.path);
    if (!in.open(QIODevice::ReadOnly))
        fail(target, QDir::toNativeSeparators(member.path) + QLatin1String(": ")
                         + in.errorString());
    const QFileInfo info(member.path);
    const std::unique_ptr<archive_entry, EntryCloser> entry(archive_entry_new());
    archive_entry_set_pathname_utf8(entry.get(), member.name.toUtf8().constData());
    archive_entry_set_size(entry.get(), in.size());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0644);
    archive_entry_set_mtime(entry.get(), info.lastModified().toSecsSinceEpoch(), 0);
    check(zip, archive_write_header(zip, entry.get()), target);
    // One 64 KiB buffer serves every read of this member, so memory does not grow with the photo's
    // size.
    QByteArray block(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(block.data(), block.size());
        if (read < 0)
            fail(target, QDir::toNativeSeparators(member.path) + QLatin1String(": ")
                             + in.errorString());
        if (read == 0)
            break;
        // A short write counts as a failure; the loop ends only when read() returns 0.
        if (archive_write_data(zip, block.constData(), static_cast<size_t>(read)) != read)
            fail(target, QString::fromLocal8Bit(archive_error_string(zip)));
    }
    check(zip, archive_write_finish_entry(zip), target);
}

} // namespace

QString archiveFileName(const QString &title)
{
    const QString name = safeFileName(title);
    // A title with nothing safe left, such as an empty one, gives "gallery.zip".
    return (name.isEmpty() ? QStringLiteral("gallery") : name) + QLatin1String(".zip");
}

bool writeArchive(const QString &target, const std::vector<ArchiveMember> &members,
                  std::stop_token stop)
{
    // The temporary file is made in target's folder so the final rename stays on one file system.
    // The leading dot hides it while it is written.
    QTemporaryFile temporary(QFileInfo(target).absolutePath() + QLatin1String("/.zip-XXXXXX"));
    if (!temporary.open())
        fail(target, temporary.errorString());
    // Group and others get read access, so the finished ZIP can be served like the other files,
    // instead of being readable by the owner alone.
    temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                             | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    {
        const std::unique_ptr<archive, ArchiveCloser> zip(archive_write_new());
        check(zip.get(), archive_write_set_format_zip(zip.get()), target);
        check(zip.get(), archive_write_set_options(zip.get(), "zip:compression=store"), target);
        // The file gets 64 KiB at a time (a sixth of the writes of libarchive's 10 KiB
        // records) and no padding after the last.
        check(zip.get(), archive_write_set_bytes_per_block(zip.get(), 1 << 16), target);
        check(zip.get(), archive_write_set_bytes_in_last_block(zip.get(), 1), target);
        // libarchive writes through the temporary file's descriptor, which stays open until the
        // writer is freed at the end of this block.
        check(zip.get(), archive_write_open_fd(zip.get(), temporary.handle()), target);
        for (const ArchiveMember &member : members) {
            if (stop.stop_requested())
                return false; // the temporary file goes with `temporary`
            addMember(zip.get(), member, target);
        }
        // Closing writes the ZIP's central directory. Without it the file has its members but
        // cannot be opened as a ZIP.
        check(zip.get(), archive_write_close(zip.get()), target);
    }
    temporary.close();
    // The data reaches the disk before the rename, so target never names a ZIP that is only partly
    // written.
    if (!platform::syncFileToDisk(temporary.fileName()))
        fail(target, QStringLiteral("the file could not be written to the disk"));
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdU16String()),
                            std::filesystem::path(target.toStdU16String()), error);
    if (error)
        fail(target, QString::fromLocal8Bit(error.message()));
    // Only after a successful rename is the temporary kept. Every earlier throw or return lets its
    // destructor delete the partial file, leaving target as it was.
    temporary.setAutoRemove(false);
    return true;
}

} // namespace gallery
