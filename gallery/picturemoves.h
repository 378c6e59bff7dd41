// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/galleryplan.h"

#include <QString>

#include <QStringList>
#include <vector>

namespace gallery {

// The pictures of one row that must take a new name because rows before it left the
// gallery (gallerybuilder.h): they were made, or kept, under the name of the first plan.
struct PictureMove
{
    int position = 0;             // in the plan the pictures move to
    QStringList from; // the picture paths (picturePaths()), as the first plan names them
    QStringList to;

    friend bool operator==(const PictureMove &, const PictureMove &) = default;
};

// The rows of `after` whose names differ from those they had in `before`; image j of
// `after` is image from[j - 1] of `before`.
std::vector<PictureMove> picturesToMove(const GalleryPlan &before, const GalleryPlan &after,
                                        const std::vector<int> &from);

// The moves in an order in which none replaces a file that a later one has still to take
// away (names compared ignoring case, as on a Windows or macOS disk). Moves that wait on
// each other in a ring have no such order; they come back in `ring`.
std::vector<PictureMove> orderMoves(std::vector<PictureMove> moves,
                                    std::vector<PictureMove> &ring);

// Renames both pictures, replacing what is under the new names (a link itself, never its
// target). Throws platform::Failure when a file cannot be moved.
void movePictures(const PictureMove &move);

} // namespace gallery
