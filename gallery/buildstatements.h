// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers of the build's statements, in the order the build runs them. An error
// report names the statement that failed; support reads these numbers, so a new
// statement gets a new number at the end instead of renumbering the others.
namespace gallery {

enum BuildStatement : int {
    kOutsideStatements = 0, // an exception thrown between statements; the build stops
    kCreateFolders = 1,     // the output folder and its "images" folder; failure stops the build
    kBeginIndex = 2,        // open index.html and write its head; failure stops the build
    kWritePhotoPage = 3,    // per image
    kWritePictures = 4,     // per image: load, thumbnail and preview, reported in image order
    kAddIndexCell = 5,      // per image
    kFinishIndex = 6,       // table end, footer, and index.html put in place
    kSaveRecord = 7,        // the folder's record of its files, before the images and at the end
    kMovePictures = 8,      // per image renamed because images before it failed
    kCopyOriginal = 9,      // per image whose original is offered and changed
    kWriteArchive = 10,     // the gallery's ZIP, when offered and a member changed
    kWriteClip = 11,        // per clip whose web copy changed
};

} // namespace gallery
