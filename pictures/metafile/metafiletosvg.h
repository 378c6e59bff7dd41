// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>

namespace pictures::metafile {

// A metafile turned into an SVG document, with the size in pixels (at 96 dots per inch) the
// metafile gives itself.
struct SvgPicture
{
    QByteArray svg;
    QSize size;
};

// The two metafile formats as SVG, by the Debian libraries that read them. Both return an
// empty document when the library refuses the data. Only ever run inside the converter
// process: these libraries are old C code with a history of memory faults.
SvgPicture wmfToSvg(QByteArray wmf);
SvgPicture emfToSvg(QByteArray emf);

} // namespace pictures::metafile
