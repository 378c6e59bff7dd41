// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/consoleprogress.h"

namespace cli {

ConsoleProgress::ConsoleProgress(std::FILE *stream) : m_stream(stream) {}

void ConsoleProgress::started(int n)
{
    std::fprintf(m_stream, "Building a gallery of %d images\n", n);
}

// The percentage is of the whole work, so the clips written after the pictures have their
// share; a gallery without clips prints what it would for the pictures alone.
void ConsoleProgress::imageDone(int i, int n)
{
    m_images = n;
    std::fprintf(m_stream, "%3d%% (%d/%d)\n", m_percent >= 0 ? m_percent : i * 100 / n, i, n);
    std::fflush(m_stream);
}

// While the clips are written, a line each time their share moves on by a percent.
void ConsoleProgress::workDone(qint64 done, qint64 total)
{
    const int percent = total > 0 ? int(done * 100 / total) : 0;
    const bool writingClips = m_images > 0 && done > m_images;
    if (writingClips && percent != m_percent) {
        std::fprintf(m_stream, "%3d%% (clips)\n", percent);
        std::fflush(m_stream);
    }
    m_percent = percent;
}

void ConsoleProgress::finished()
{
    std::fflush(m_stream);
}

} // namespace cli
