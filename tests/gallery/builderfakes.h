// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/buildobserver.h"
#include "imagelist/imageentry.h"
#include "pictures/picturewriter.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// Records the observer's calls as text: "started 5", "image 1/5", "finished". onImageDone,
// when set, runs after image i is recorded, on the building thread.
class RecordingObserver : public gallery::BuildObserver
{
public:
    void started(int n) override { calls.push_back("started " + std::to_string(n)); }
    void imageDone(int i, int n) override
    {
        calls.push_back("image " + std::to_string(i) + "/" + std::to_string(n));
        if (onImageDone)
            onImageDone(i);
    }
    void finished() override { calls.push_back("finished"); }

    std::vector<std::string> calls;
    std::function<void(int i)> onImageDone;
};

// Writes no bitmaps; records the jobs it was given, and leaves the notes `note` gives.
class RecordingPictureWriter : public pictures::PictureWriter
{
public:
    void write(const pictures::PictureJob &job) override
    {
        const std::lock_guard lock(m_mutex);
        jobs.push_back(job);
    }
    QString takeNote(const pictures::PictureJob &job) override
    {
        return note ? note(job) : QString();
    }

    std::vector<pictures::PictureJob> jobs;
    std::function<QString(const pictures::PictureJob &)> note;

private:
    std::mutex m_mutex;
};

// Rows for n pictures with the given titles (missing titles are empty).
inline std::vector<imagelist::ImageEntry> rowsFor(const QStringList &paths,
                                                  const QStringList &titles = {})
{
    std::vector<imagelist::ImageEntry> rows;
    for (qsizetype k = 0; k < paths.size(); ++k)
        rows.push_back({paths[k], k < titles.size() ? titles[k] : QString(), QString()});
    return rows;
}

// A picture of one colour, saved in the format the file name's extension says.
inline QString makePicture(const QString &path, QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    image.save(path);
    return path;
}
