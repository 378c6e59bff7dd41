// SPDX-License-Identifier: GPL-3.0-or-later
#include "imagelist/storedlisthistory.h"

#include "imagelist/imagelist.h"
#include "imagelist/listhistory.h"
#include "platform/wholefile.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QIODevice>

namespace imagelist {
namespace {

// Saves and restores the undo history as a Qt 6.4 QDataStream file. The file holds a magic number
// and version, a SHA-256 over every row's path, title and caption, the done count, the step count
// and then the steps. trim cuts the steps to fit HistoryBounds before writing. Reading leaves an
// empty history whenever the header, the hash or the framing does not match the rows now held.
constexpr quint32 kMagic = 0x41554e44; // "AUND"
constexpr quint32 kVersion = 1;

QByteArray rowsHash(const ImageList &list)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const QString &text) {
        const qint64 length = text.size();
        // Each text is preceded by its length, so that characters moved between fields change the
        // hash; both are hashed in the host's byte order.
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&length), sizeof length));
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(text.utf16()),
                                    text.size() * qsizetype(sizeof(char16_t))));
    };
    for (const ImageEntry &row : list.entries()) {
        add(row.path);
        add(row.title);
        add(row.caption);
    }
    return hash.result();
}

void trim(ListHistory::Saved &saved, HistoryBounds bounds)
{
    qint64 bytes = 0;
    for (const QByteArray &step : saved.steps)
        bytes += step.size();
    while (!saved.steps.empty()
           && (int(saved.steps.size()) > bounds.steps || bytes > bounds.bytes)) {
        if (saved.done > 0) {
            bytes -= saved.steps.front().size();
            saved.steps.erase(saved.steps.begin());
            --saved.done;
        } else {
            bytes -= saved.steps.back().size();
            saved.steps.pop_back();
        }
    }
}

} // namespace

QString historyFileFor(const QString &galleryFile)
{
    return galleryFile + QStringLiteral("-undo");
}

std::optional<QString> writeListHistory(const ListHistory &history, const ImageList &list,
                                        const QString &path, HistoryBounds bounds)
{
    ListHistory::Saved saved = history.saved();
    trim(saved, bounds);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kVersion << rowsHash(list) << qint32(saved.done)
        << qint32(saved.steps.size());
    for (const QByteArray &step : saved.steps)
        out << step;
    return platform::saveWholeFile(path, bytes);
}

bool readListHistory(ListHistory &history, const ImageList &list, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Every failure restores an empty history, so no earlier one remains.
        history.restore({});
        return false;
    }
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint32 version = 0;
    QByteArray rows;
    qint32 done = 0;
    qint32 count = 0;
    in >> magic >> version >> rows >> done >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion
        || rows != rowsHash(list) || count < 0 || count > file.bytesAvailable()) {
        history.restore({});
        return false;
    }
    ListHistory::Saved saved;
    saved.done = done;
    for (qint32 i = 0; i < count; ++i) {
        QByteArray step;
        in >> step;
        saved.steps.push_back(std::move(step));
    }
    // Bytes left after the last step also reject the file.
    if (in.status() != QDataStream::Ok || !in.atEnd()) {
        history.restore({});
        return false;
    }
    return history.restore(saved);
}

} // namespace imagelist
