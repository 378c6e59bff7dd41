// SPDX-License-Identifier: GPL-3.0-or-later
#include "outputfiles.h"

#include "avifencoder.h"
#include "bgrimage.h"
#include "bitmapfile.h"
#include "colourprofile.h"
#include "jpegencoder.h"
#include "picturewriter.h"
#include "webpencoder.h"

#include "platform/errorsink.h"
#include "platform/wholefile.h"

#include <QDir>

namespace pictures {

namespace {

enum class Role { Thumbnail, Preview };

QByteArray encoded(const BgrImage &picture, const PictureJob &job, Role role)
{
    if (job.format == OutputFormat::Webp)
        return encodeWebp(picture, job.quality);
    if (job.format == OutputFormat::Avif)
        return encodeAvif(picture, job.quality);
    // Halving the colour of a thumbnail saves a few hundred bytes and smears its edges,
    // which at 100 pixels wide are most of the picture; a preview hides it.
    return encodeJpeg(picture, job.quality,
                      role == Role::Preview ? ChromaSampling::Quarter : ChromaSampling::Full);
}

void save(const BgrImage &picture, const PictureJob &job, Role role, const QString &path)
{
    QByteArray bytes;
    try {
        bytes = encoded(picture, job, role);
    } catch (const platform::Failure &failure) {
        throw platform::Failure(QStringLiteral("The picture \"%1\" cannot be written: %2")
                                    .arg(QDir::toNativeSeparators(path), failure.description()));
    }
    if (const std::optional<QString> failure = platform::saveWholeFile(path, bytes))
        throw platform::Failure(QStringLiteral("The picture \"%1\" cannot be written: %2")
                                    .arg(QDir::toNativeSeparators(path), *failure));
}

} // namespace

QString saveOutputs(const PictureJob &job, const SourceProfile &profile, ScaledOutputs &outputs)
{
    struct Output
    {
        BgrImage *picture;
        Role role;
        const QString *path;
    };
    std::vector<Output> wanted{{&outputs.thumbnail, Role::Thumbnail, &job.thumbnailPath},
                               {&outputs.preview, Role::Preview, &job.previewPath}};
    if (!job.thumbnail2xPath.isEmpty())
        wanted.push_back({&outputs.thumbnail2x, Role::Thumbnail, &job.thumbnail2xPath});
    // A preview kept at the picture's own size has no larger twin.
    if (!job.preview2xPath.isEmpty() && !outputs.preview2x.isNull())
        wanted.push_back({&outputs.preview2x, Role::Preview, &job.preview2xPath});
    if (!job.largePath.isEmpty())
        wanted.push_back({&outputs.large, Role::Preview, &job.largePath});
    if (job.format == OutputFormat::Bmp) {
        for (const Output &output : wanted)
            saveBitmap(*output.picture, *output.path);
        return {};
    }
    // Converted after scaling: the outputs are a fraction of the decoded picture's pixels.
    const SrgbConversion toSrgb(profile);
    for (const Output &output : wanted) {
        toSrgb.apply(*output.picture);
        save(*output.picture, job, output.role, *output.path);
    }
    if (toSrgb.problem().isEmpty())
        return {};
    return QStringLiteral("The colours of the picture \"%1\" are left as they are: %2.")
        .arg(QDir::toNativeSeparators(job.sourcePath), toSrgb.problem());
}

} // namespace pictures
