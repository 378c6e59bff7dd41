// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gallery/buildobserver.h"

#include <cstdio>

namespace cli {

// Prints the share of images done, one line per image, to a stream (standard error).
class ConsoleProgress : public gallery::BuildObserver
{
public:
    explicit ConsoleProgress(std::FILE *stream);
    void started(int n) override;
    void imageDone(int i, int n) override;
    void workDone(qint64 done, qint64 total) override;
    void finished() override;

private:
    std::FILE *m_stream;
    int m_images = 0;
    // The percentage of the whole build's work, clips included; -1 before any is told.
    int m_percent = -1;
};

} // namespace cli
