// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace imagelist {

// The title and caption a photo carries; empty where it carries none.
struct PhotoWords
{
    QString title;
    QString caption;

    bool isEmpty() const { return title.isEmpty() && caption.isEmpty(); }
};

// Reads the words of the photo at `path`. The window and the command line hand in the
// pictures' metadata reader, which this layer cannot reach. Called on worker threads, several
// at once; must not throw.
using PhotoWordsReader = std::function<PhotoWords(const QString &path)>;

} // namespace imagelist
