// SPDX-License-Identifier: GPL-3.0-or-later
//
// albrivo-heic-floor: the in-process libheif decode floor. Decodes the primary image of every
// file named, once, with N threads, and throws the pixels away: no process per picture, no
// scaling, no output. --native stops at the decoder's own planes (Y'CbCr), which is the
// HEVC (or AV1) decode alone; without it the planes are turned into interleaved RGB, as a
// program that draws them must.
// Usage: albrivo-heic-floor [--jobs N] [--native] FILE...
#include <libheif/heif.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

bool decodeOne(const char *path, bool native, unsigned long long &checksum)
{
    heif_context *context = heif_context_alloc();
    heif_image_handle *handle = nullptr;
    heif_image *image = nullptr;
    bool ok = heif_context_read_from_file(context, path, nullptr).code == heif_error_Ok
              && heif_context_get_primary_image_handle(context, &handle).code == heif_error_Ok;
    if (ok) {
        const bool alpha = heif_image_handle_has_alpha_channel(handle);
        ok = heif_decode_image(handle, &image,
                               native ? heif_colorspace_undefined : heif_colorspace_RGB,
                               native ? heif_chroma_undefined
                                      : (alpha ? heif_chroma_interleaved_RGBA
                                               : heif_chroma_interleaved_RGB),
                               nullptr)
                 .code
             == heif_error_Ok;
    }
    if (ok) {
        int stride = 0;
        const uint8_t *plane = heif_image_get_plane_readonly(
            image, native ? heif_channel_Y : heif_channel_interleaved, &stride);
        checksum += plane ? plane[0] : 0;
        heif_image_release(image);
    }
    if (handle)
        heif_image_handle_release(handle);
    heif_context_free(context);
    if (!ok)
        std::fprintf(stderr, "%s: cannot be decoded\n", path);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    int jobs = 1;
    bool native = false;
    std::vector<const char *> files;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--jobs") && i + 1 < argc)
            jobs = std::max(1, std::stoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--native"))
            native = true;
        else
            files.push_back(argv[i]);
    }
    std::atomic<size_t> next{0};
    std::atomic<unsigned long long> total{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j) {
        workers.emplace_back([&] {
            unsigned long long checksum = 0;
            for (size_t i = next++; i < files.size(); i = next++) {
                if (!decodeOne(files[i], native, checksum))
                    failed = true;
            }
            total += checksum;
        });
    }
    for (std::thread &w : workers)
        w.join();
    std::printf("%llu\n", total.load());
    return failed ? 1 : 0;
}
