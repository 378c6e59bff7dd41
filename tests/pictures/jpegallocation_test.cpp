// SPDX-License-Identifier: GPL-3.0-or-later
//
// The JPEG decoder and encoder when libjpeg cannot get memory, at every request from the
// creation of its state on: each must end in platform::Failure, never in a jump to a place
// that was not set up yet. This binary replaces libjpeg's jpeg_get_small (which the shared
// library calls through its procedure linkage table, so the definition here wins), hence it
// is a binary of its own.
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

// 0: every request is granted; n: the n-th request after arming is refused.
thread_local int t_refuseRequest = 0;
thread_local int t_requests = 0;

} // namespace

extern "C" void *jpeg_get_small(j_common_ptr, size_t bytes)
{
    if (t_refuseRequest != 0 && ++t_requests == t_refuseRequest)
        return nullptr;
    return std::malloc(bytes);
}

namespace {

// Refuses the n-th small-object request of libjpeg while it lives.
class RefusedRequest
{
public:
    explicit RefusedRequest(int n)
    {
        t_requests = 0;
        t_refuseRequest = n;
    }
    ~RefusedRequest() { t_refuseRequest = 0; }
    RefusedRequest(const RefusedRequest &) = delete;
    RefusedRequest &operator=(const RefusedRequest &) = delete;

    bool reached() const { return t_requests >= t_refuseRequest; }
};

void decode(const QByteArray &bytes, pictures::ChunkCache *chunks)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    pictures::decodeJpeg(device, QSize(), pictures::PictureLimits{},
                         pictures::PictureDeadline(std::chrono::minutes(1)), [](qint64) {},
                         chunks);
}

// Runs `call` with libjpeg's first, second, ... small-object request refused, until a run
// reaches no refused request. Each run must end in a failure saying why, or succeed because
// the library asked again for less (its pools do).
void refuseEachRequestInTurn(const std::function<void()> &call)
{
    int failures = 0;
    for (int n = 1; n < 1000; ++n) {
        const RefusedRequest refused(n);
        try {
            call();
            if (!refused.reached())
                break;
            // Request 1 is the library's own state, inside its create call: no second try.
            EXPECT_NE(n, 1) << "the create call succeeded without memory";
        } catch (const platform::Failure &f) {
            EXPECT_TRUE(f.description().contains(QLatin1String("Insufficient memory")))
                << "request " << n << ": " << f.what();
            ++failures;
        }
    }
    EXPECT_GE(failures, 2);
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
    refuseEachRequestInTurn(
        [&] { pictures::encodeJpeg(picture, 85, pictures::ChromaSampling::Quarter); });
}

} // namespace
