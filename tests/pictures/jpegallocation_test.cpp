// SPDX-License-Identifier: GPL-3.0-or-later
//
// The JPEG decoder and encoder when libjpeg cannot get memory, from the creation of its state
// on: each refusal must end in platform::Failure, never in a jump to an unset place. The
// library calls jpeg_get_small through its procedure linkage table, so the definition below
// replaces its own; hence this binary of its own.
#include "pictures/bgrimage.h"
#include "pictures/chunkcache.h"
#include "pictures/jpegdecoder.h"
#include "pictures/jpegencoder.h"
#include "pictures/picturedeadline.h"
#include "pictures/picturelimits.h"
#include "picturesamples.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <jpeglib.h>

namespace {

thread_local int t_refused = 0; // which request from now is refused; 0: none
thread_local int t_requests = 0;

} // namespace

extern "C" void *jpeg_get_small(j_common_ptr, size_t bytes)
{
    return t_refused != 0 && ++t_requests == t_refused ? nullptr : std::malloc(bytes);
}

namespace {

// Runs `call` with libjpeg's first, second, ... small request refused, until a run never
// reaches the refused one. A refusal ends in a failure that says why, or is recovered
// (the library's pools ask again for less); the first one, inside the create call, cannot be.
void refuseEachRequestInTurn(const std::function<void()> &call)
{
    int failures = 0;
    for (int n = 1; n < 1000; ++n) {
        t_requests = 0;
        t_refused = n;
        try {
            call();
            EXPECT_NE(n, 1) << "created without memory";
        } catch (const platform::Failure &f) {
            EXPECT_TRUE(f.description().contains(QLatin1String("Insufficient memory"))) << f.what();
            ++failures;
        }
        t_refused = 0;
        if (t_requests < n)
            break;
    }
    EXPECT_GE(failures, 2);
}

void decode(const QByteArray &bytes, pictures::ChunkCache *chunks)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    pictures::decodeJpeg(device, QSize(), pictures::PictureLimits{},
                         pictures::PictureDeadline(std::chrono::minutes(1)), [](qint64) {}, chunks);
}

TEST(JpegWithoutMemory, DecodingEndsInAFailure)
{
    const QByteArray photo = samples::jpeg(samples::halves(64, 48), samples::JpegKind::Baseline, 6);
    refuseEachRequestInTurn([&] { decode(photo, nullptr); });
}

TEST(JpegWithoutMemory, DecodingIntoKeptChunksEndsInAFailure)
{
    const QByteArray photo = samples::jpeg(samples::halves(64, 48), samples::JpegKind::Progressive);
    pictures::ChunkCache chunks(1 << 20, [] { return qint64(8) << 20; });
    refuseEachRequestInTurn([&] { decode(photo, &chunks); });
}

TEST(JpegWithoutMemory, EncodingEndsInAFailure)
{
    const pictures::BgrImage picture(64, 48);
    refuseEachRequestInTurn([&] { encodeJpeg(picture, 85, pictures::ChromaSampling::Quarter); });
}

} // namespace
