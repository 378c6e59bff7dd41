// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/consoleprogress.h"

namespace cli {

ConsoleProgress::ConsoleProgress(std::FILE *stream) : m_stream(stream) {}

void ConsoleProgress::started(int n)
{
    std::fprintf(m_stream, "Building a gallery of %d images\n", n);
}

void ConsoleProgress::imageDone(int i, int n)
{
    std::fprintf(m_stream, "%3d%% (%d/%d)\n", i * 100 / n, i, n);
    std::fflush(m_stream);
}

void ConsoleProgress::finished()
{
    std::fflush(m_stream);
}

} // namespace cli
