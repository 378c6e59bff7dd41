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

TEST(JpegWithoutMemory, EveryRefusedRequestEndsInAFailureOrIsRecovered)
{
    const QImage halves = samples::halves(64, 48);
    const QByteArray baseline = samples::jpeg(halves, samples::JpegKind::Baseline, 6);
    const QByteArray progressive = samples::jpeg(halves, samples::JpegKind::Progressive);
    const pictures::BgrImage picture(64, 48);
    const struct
    {
        const char *name;
        std::function<void()> run;
    } cases[] = {
        {"decode", [&] { decode(baseline, nullptr); }},
        {"decode into kept chunks", [&] {
             pictures::ChunkCache chunks(1 << 20, [] { return qint64(8) << 20; });
             decode(progressive, &chunks);
         }},
        {"encode", [&] { pictures::encodeJpeg(picture, 85, pictures::ChromaSampling::Quarter); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        int failures = 0;
        // Request 1 is the library's own state, inside its create call, which cannot recover.
        for (int n = 1; n < 1000; ++n) {
            const RefusedRequest refused(n);
            try {
                c.run();
                // A pool request is tried again with less room to spare, and may succeed.
                if (!refused.reached())
                    break; // every request has been refused once
                EXPECT_NE(n, 1) << "the create call succeeded without memory";
            } catch (const platform::Failure &f) {
                EXPECT_TRUE(f.description().contains(QLatin1String("Insufficient memory")))
                    << "request " << n << ": " << f.what();
                ++failures;
            }
        }
        EXPECT_GE(failures, 2);
    }
}

} // namespace
