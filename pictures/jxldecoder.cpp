// SPDX-License-Identifier: GPL-3.0-or-later
#include "jxldecoder.h"

#include "libraryowned.h"
#include "mattecolour.h"
#include "picturedeadline.h"
#include "picturedecoders.h"
#include "picturelimits.h"

#include "platform/picturefile.h"

#include <memory>
#include <vector>

#include <jxl/decode.h>

namespace pictures {

namespace {

// Larger files are not read in full; the whole file is held in memory for the decoder.
constexpr qint64 kMaxJxlBytes = 1LL << 30;

[[noreturn]] void damaged()
{
    throw platform::Failure(QStringLiteral("the picture data is damaged or incomplete"));
}

// Any status but success is reported as damage.
void expect(JxlDecoderStatus status)
{
    if (status != JXL_DEC_SUCCESS)
        damaged();
}

// The profile of the pixels as decoded; none when they are sRGB.
QByteArray profileOf(const JxlDecoder *decoder)
{
    // Returns no profile only when the decoded pixels are exactly RGB with a D65 white point, sRGB
    // primaries and the sRGB transfer curve.
    JxlColorEncoding encoding;
    if (JxlDecoderGetColorAsEncodedProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                           &encoding)
            == JXL_DEC_SUCCESS
        && encoding.color_space == JXL_COLOR_SPACE_RGB
        && encoding.white_point == JXL_WHITE_POINT_D65
        && encoding.primaries == JXL_PRIMARIES_SRGB
        && encoding.transfer_function == JXL_TRANSFER_FUNCTION_SRGB)
        return {};
    // When the size cannot be had or is zero, no profile is handed on.
    size_t size = 0;
    if (JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size)
            != JXL_DEC_SUCCESS
        || size == 0)
        return {};
    QByteArray icc(qsizetype(size), '\0');
    if (JxlDecoderGetColorAsICCProfile(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA,
                                       reinterpret_cast<uint8_t *>(icc.data()), size)
        != JXL_DEC_SUCCESS)
        return {};
    return icc;
}

} // namespace

bool isJxl(QByteArrayView head)
{
    // The signature values from JXL_SIG_CODESTREAM upward are the bare codestream and the
    // container; too few bytes and invalid data both give false.
    return JxlSignatureCheck(reinterpret_cast<const uint8_t *>(head.data()), size_t(head.size()))
           >= JXL_SIG_CODESTREAM;
}

DecodedPicture decodeJxl(const DecodeInput &in)
{
    const QByteArray bytes = in.file.readAll(kMaxJxlBytes);
    const LibraryOwned<JxlDecoder, JxlDecoderDestroy> decoder(JxlDecoderCreate(nullptr));
    if (!decoder)
        throw platform::Failure(QStringLiteral("there is not enough memory to read the picture"));
    JxlDecoder *dec = decoder.get();
    // Besides these events, the decoder also asks for an output buffer, which is handled in the
    // loop below.
    expect(JxlDecoderSubscribeEvents(dec, JXL_DEC_BASIC_INFO | JXL_DEC_COLOR_ENCODING
                                              | JXL_DEC_FULL_IMAGE));
    expect(JxlDecoderSetInput(dec, reinterpret_cast<const uint8_t *>(bytes.constData()),
                              size_t(bytes.size())));
    // Closing the input means a file that ends early is reported as an error or as a need for more
    // input, and both fall to damaged().
    JxlDecoderCloseInput(dec);

    DecodedPicture picture;
    JxlBasicInfo info{};
    // Three 8-bit channels with an alignment of 0, so rows are packed; the basic info switches to
    // four channels when there is alpha.
    JxlPixelFormat format{3, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
    std::vector<uchar> rgba;
    for (;;) {
        // The deadline is looked at once per decoder event.
        in.deadline.check();
        switch (JxlDecoderProcessInput(dec)) {
        case JXL_DEC_BASIC_INFO: {
            expect(JxlDecoderGetBasicInfo(dec, &info));
            checkPictureSize(info.xsize, info.ysize, in.limits);
            format.num_channels = info.alpha_bits > 0 ? 4 : 3;
            // The decoder's own frame (floats, a few planes), the 8-bit copy and the bitmap.
            in.reserve(bytes.size() + qint64(info.xsize) * info.ysize * (16 + 4 + 3));
            break;
        }
        case JXL_DEC_COLOR_ENCODING: picture.iccProfile = profileOf(dec); break;
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            size_t size = 0;
            expect(JxlDecoderImageOutBufferSize(dec, &format, &size));
            // The row walk below assumes packed rows: 4000 by 3000 with alpha must be exactly
            // 48,000,000 bytes.
            if (size != size_t(info.xsize) * info.ysize * format.num_channels)
                damaged();
            rgba.resize(size);
            expect(JxlDecoderSetImageOutBuffer(dec, &format, rgba.data(), size));
            break;
        }
        case JXL_DEC_FULL_IMAGE: {
            // The first frame is the picture; an animation's others are not wanted.
            const int width = int(info.xsize);
            BgrImage pixels(width, int(info.ysize));
            const AlphaKind kind = info.alpha_premultiplied ? AlphaKind::Premultiplied
                                                            : AlphaKind::Straight;
            for (int y = 0; y < pixels.height(); ++y) {
                // Each row starts at y times width times channels, because the rows are packed.
                const uchar *row = rgba.data() + size_t(y) * size_t(width) * format.num_channels;
                uchar *bgr = pixels.row(y);
                if (format.num_channels == 4) {
                    rgbaRowOverMatte(row, bgr, width, in.matte, kind);
                    continue;
                }
                for (int x = 0; x < width; ++x, row += 3, bgr += 3) {
                    // libjxl gives RGB, and the bitmap wants BGR.
                    bgr[0] = row[2];
                    bgr[1] = row[1];
                    bgr[2] = row[0];
                }
            }
            picture.pixels = std::move(pixels);
            // Returning at the first full image leaves any later frames undecoded; the decoder is
            // freed on the way out.
            return picture;
        }
        default: damaged(); // an error, or input that ends before the frame does
        }
    }
}

} // namespace pictures
