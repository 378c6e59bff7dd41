// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace gallery {

struct BuildResult;
struct OtherGallery;

// What goes beside "Done.": the counts and where, e.g. "57 pages, 52 pictures made,
// 61 unchanged, 3 stale files removed, in /home/u/Web/hills/", and after "unchanged" how
// many pictures could not be used when some could not ("2 pictures could not be used, ").
// The folder is absolute, in the system's separators. After a damaged record a sentence
// says that nothing of it was trusted. A box that wraps its text shows the folder on a line
// of its own (", in" and a line break), so the folder is never broken across lines.
enum class SummaryFolder { InLine, OnItsOwnLine };
QString buildSummary(const BuildResult &result, SummaryFolder folder = SummaryFolder::InLine);

// Why a build wrote nothing while another wrote the folder: "The gallery was not built:
// another build is writing the folder /home/u/Web/hills/. Try again when it has finished."
QString folderBusyText(const BuildResult &result);

// The output folder and up to five of the files a build would have replaced without having
// made them: "The folder /home/u/ already holds files that Albrivo did not make:
// index.html, images/a.bmp." or, past five files, "..., images/e.bmp, ..." (the question or
// the advice follows it).
QString foreignFilesText(const BuildResult &result);

// Another gallery in the output folder: "The folder /home/u/Web/ holds the gallery "Trip
// 2025" (31 pages)." and, for the window's question, after it "Replace it with this
// gallery? Its 62 files will be removed."
QString otherGalleryText(const OtherGallery &other);
QString replaceGalleryQuestion(const OtherGallery &other);

} // namespace gallery
