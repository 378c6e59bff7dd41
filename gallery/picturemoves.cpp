// SPDX-License-Identifier: GPL-3.0-or-later
#include "gallery/picturemoves.h"

#include "platform/errorsink.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace gallery {

// Rows are numbered from 1, so row i of `after` finds its source row k in from[i - 1]. A move is
// recorded only when the names differ. For example, with from = {1, 3}, row 2 of `after` came from
// row 3 of `before`. at() throws std::out_of_range when `from` is shorter than after.count().
std::vector<PictureMove> picturesToMove(const GalleryPlan &before, const GalleryPlan &after,
                                        const std::vector<int> &from)
{
    std::vector<PictureMove> moves;
    for (int i = 1; i <= after.count(); ++i) {
        const int k = from.at(static_cast<size_t>(i - 1));
        if (before.image(k).name != after.image(i).name)
            moves.push_back({i, before.picturePaths(k), after.picturePaths(i)});
    }
    return moves;
}

std::vector<PictureMove> orderMoves(std::vector<PictureMove> moves,
                                    std::vector<PictureMove> &ring)
{
    // How many moves still to run take each file away; a preview "x_small.bmp" may be the
    // thumbnail of "x", so the two kinds share one count.
    QHash<QString, int> takenAway;
    // Each source path counts once per pending move that takes it. A name shared by two moves
    // therefore stays blocked until both have been placed.
    for (const PictureMove &move : moves) {
        for (const QString &path : move.from)
            ++takenAway[path.toCaseFolded()];
    }
    std::vector<PictureMove> ordered;
    ordered.reserve(moves.size());
    // Rows mostly move in list order, so a pass or two places them all.
    for (bool placed = true; placed && !moves.empty();) {
        placed = false;
        std::vector<PictureMove> waiting;
        for (PictureMove &move : moves) {
            const auto blocked = [&](const QString &path) {
                return takenAway.value(path.toCaseFolded()) > 0;
            };
            // A move whose target is still taken away by an unplaced move waits for a later pass.
            // Running it now would overwrite a file that has not been moved yet.
            if (std::any_of(move.to.begin(), move.to.end(), blocked)) {
                waiting.push_back(std::move(move));
                continue;
            }
            // Releasing the sources at once lets later moves in the same pass go. With A: x→y and
            // B: y→z, pass one holds A and places B. Pass two then places A, giving the order B,
            // A.
            for (const QString &path : move.from)
                --takenAway[path.toCaseFolded()];
            ordered.push_back(std::move(move));
            placed = true;
        }
        moves = std::move(waiting);
    }
    // Whatever is left after the last productive pass blocks itself in a cycle. It is handed back
    // unordered.
    ring = std::move(moves);
    return ordered;
}

void movePictures(const PictureMove &move)
{
    // Files are renamed pairwise by index, so `to` must have at least as many entries as `from`.
    // The first failure stops the loop, and any earlier renames stay done.
    for (qsizetype k = 0; k < move.from.size(); ++k) {
        std::error_code error;
        // The paths go through UTF-16 so that names outside the local code page survive on
        // Windows.
        std::filesystem::rename(std::filesystem::path(move.from[k].toStdU16String()),
                                std::filesystem::path(move.to[k].toStdU16String()), error);
        if (error)
            throw platform::Failure(QStringLiteral("Cannot move \"%1\" to \"%2\": %3")
                                        .arg(QDir::toNativeSeparators(move.from[k]),
                                             QDir::toNativeSeparators(move.to[k]),
                                             QString::fromLocal8Bit(error.message())));
    }
}

} // namespace gallery
