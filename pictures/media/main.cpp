// SPDX-License-Identifier: GPL-3.0-or-later
//
// albrivo-media: opens a video clip for the gallery build, which runs it as a child process
// with a time and memory limit, so a hostile clip can crash, exhaust or stall only this
// process. Exit status 0 on success; otherwise the reason on standard error.
//
//   albrivo-media probe PATH MAX_SIDE MAX_PIXELS        facts as "key value" lines
//   albrivo-media poster PATH MAX_SIDE MAX_PIXELS       "BGR W H ROTATION\n", the rows
//   albrivo-media remux PATH OUT MUXER first|all        progress lines
//   albrivo-media transcode PATH OUT LONG_EDGE          progress lines
#include "clipoutput.h"
#include "poster.h"

extern "C" {
#include <libavutil/log.h>
}

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace media;

// Tags may hold anything; one line each, so line breaks become spaces.
void printTag(const AVDictionary *tags, const char *key, const char *name)
{
    const AVDictionaryEntry *entry = av_dict_get(tags, key, nullptr, 0);
    if (!entry)
        return;
    std::string value = entry->value;
    for (char &c : value) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    std::printf("%s %s\n", name, value.c_str());
}

const char *containerOf(const AVFormatContext *format)
{
    const char *name = format->iformat->name;
    if (std::strncmp(name, "mov,", 4) == 0)
        return "mp4";
    if (std::strncmp(name, "matroska", 8) == 0) {
        const AVDictionaryEntry *doctype = av_dict_get(format->metadata, "doctype", nullptr, 0);
        return doctype && std::strcmp(doctype->value, "webm") == 0 ? "webm" : "matroska";
    }
    return name;
}

void probe(const ClipInput &clip)
{
    const AVStream *video = clip.videoStream();
    const int rotation = clip.rotation();
    const AVRational aspect
        = av_guess_sample_aspect_ratio(clip.format.get(), clip.videoStream(), nullptr);
    long long width = video->codecpar->width;
    const long long height = video->codecpar->height;
    if (aspect.num > 0 && aspect.den > 0)
        width = width * aspect.num / aspect.den;
    const bool quarter = rotation == 90 || rotation == 270;
    std::printf("duration %lld\n", clip.durationMs());
    std::printf("size %lld %lld\n", quarter ? height : width, quarter ? width : height);
    std::printf("rotation %d\n", rotation);
    std::printf("video %s\n", avcodec_get_name(video->codecpar->codec_id));
    if (clip.audio >= 0)
        std::printf("audio %s\n",
                    avcodec_get_name(clip.format->streams[clip.audio]->codecpar->codec_id));
    std::printf("container %s\n", containerOf(clip.format.get()));
    printTag(clip.format->metadata, "title", "title");
    printTag(clip.format->metadata, "comment", "comment");
    printTag(clip.format->metadata, "creation_time", "created");
    std::fflush(stdout);
}

FrameLimits limitsFrom(const char *side, const char *pixels)
{
    return {std::atoll(side), std::atoll(pixels)};
}

int run(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if ((command == "probe" || command == "poster") && argc == 5) {
        const FrameLimits limits = limitsFrom(argv[3], argv[4]);
        ClipInput clip = openClip(argv[2], limits);
        if (command == "probe") {
            checkFirstFrame(clip, limits);
            probe(clip);
        }
        else
            writePoster(clip, limits, stdout);
        return 0;
    }
    if (command == "remux" && argc == 6) {
        ClipInput clip = openClip(argv[2], {});
        ClipOutput output(argv[3], muxerHolding(clip, argv[4]));
        remux(clip, output, std::strcmp(argv[5], "first") == 0);
        return 0;
    }
    if (command == "transcode" && argc == 5) {
        const FrameLimits limits;
        ClipInput clip = openClip(argv[2], limits);
        ClipOutput output(argv[3], "mp4");
        transcode(clip, output, std::max(16, std::atoi(argv[4])), limits);
        return 0;
    }
    std::fputs("usage: albrivo-media probe|poster|remux|transcode ...\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Standard error carries one thing: why the clip cannot be used, which the build quotes.
    av_log_set_level(AV_LOG_QUIET);
    try {
        return run(argc, argv);
    } catch (const ClipError &error) {
        std::fprintf(stderr, "%s\n", error.what());
    } catch (const std::bad_alloc &) {
        std::fputs("there is not enough memory for the clip\n", stderr);
    }
    return 1;
}
