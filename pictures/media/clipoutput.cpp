// SPDX-License-Identifier: GPL-3.0-or-later
#include "clipoutput.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace media {

ClipOutput::ClipOutput(const std::string &path, const char *muxer)
{
    // A null context counts as a failure as well as a negative code. The named `muxer` decides the
    // container, so a path's extension never changes the format.
    if (avformat_alloc_output_context2(&m_context, nullptr, muxer, path.c_str()) < 0 || !m_context)
        throw ClipError("the clip's container cannot be written");
    // No "encoder" tag and no creation times: the copy says nothing the clip did not.
    m_context->flags |= AVFMT_FLAG_BITEXACT;
    // The destination is opened here, before any stream is added, so a destination that cannot be
    // written fails before a single packet is read, copied or encoded.
    if (avio_open(&m_context->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        throw ClipError("the clip's copy cannot be created");
}

// Closes the file if finish() did not, then frees the context and its streams. A copy abandoned by
// an exception stays on disk as far as it was written, without its trailer.
ClipOutput::~ClipOutput()
{
    if (m_context)
        avio_closep(&m_context->pb);
    avformat_free_context(m_context);
}

// Streams are numbered in the order they are added. remux counts them in the same order to map
// each input index to an output one.
AVStream *ClipOutput::addStream()
{
    AVStream *stream = avformat_new_stream(m_context, nullptr);
    if (!stream)
        throw ClipError("there is not enough memory for the clip");
    return stream;
}

void ClipOutput::writeHeader()
{
    AVDictionary *options = nullptr;
    // +faststart makes the muxer move the index to the front in a second pass when the trailer is
    // written.
    if (std::strcmp(m_context->oformat->name, "mp4") == 0
        || std::strcmp(m_context->oformat->name, "mov") == 0)
        av_dict_set(&options, "movflags", "+faststart", 0);
    const int error = avformat_write_header(m_context, &options);
    av_dict_free(&options);
    if (error < 0)
        throw ClipError("the clip's streams cannot be put in a " + std::string(m_context->oformat->name)
                        + " file");
    m_headerWritten = true;
}

// av_interleaved_write_frame takes the packet's data and leaves the packet blank, so callers do
// not unreference it after this call.
void ClipOutput::write(AVPacket *packet)
{
    if (av_interleaved_write_frame(m_context, packet) < 0)
        throw ClipError("the clip's copy cannot be written");
}

void ClipOutput::finish()
{
    // Closing is checked as well as the trailer, because buffered bytes reach the file only when
    // it is closed. avio_closep leaves pb null, so the destructor does not close it a second time.
    if (av_write_trailer(m_context) < 0 || avio_closep(&m_context->pb) < 0)
        throw ClipError("the clip's copy cannot be written");
}

ProgressLines::ProgressLines(long long durationMs)
    : m_last(std::chrono::steady_clock::now())
{
    std::printf("duration %lld\n", durationMs);
    std::fflush(stdout);
}

void ProgressLines::done(long long ms)
{
    const auto now = std::chrono::steady_clock::now();
    // Calls within 250 ms of the last line are dropped, not delayed, so the final position may
    // never be printed. The first call within 250 ms of construction is dropped too.
    if (now - m_last < std::chrono::milliseconds(250))
        return;
    m_last = now;
    std::printf("done %lld\n", ms);
    std::fflush(stdout);
}

const char *muxerHolding(const ClipInput &clip, const char *muxer)
{
    // Only "webm" is reconsidered. Streams other than video and audio are passed over, since remux
    // copies only those. For example, H.264 with Opus gives "matroska", and VP9 with Opus keeps
    // "webm".
    if (std::strcmp(muxer, "webm") != 0)
        return muxer;
    const AVFormatContext *in = clip.format.get();
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVCodecParameters *stream = in->streams[i]->codecpar;
        if (stream->codec_type != AVMEDIA_TYPE_VIDEO && stream->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        switch (stream->codec_id) {
        case AV_CODEC_ID_VP8:
        case AV_CODEC_ID_VP9:
        case AV_CODEC_ID_AV1:
        case AV_CODEC_ID_OPUS:
        case AV_CODEC_ID_VORBIS: break;
        default: return "matroska";
        }
    }
    return muxer;
}

void remux(ClipInput &clip, ClipOutput &output, bool firstOnly)
{
    AVFormatContext *in = clip.format.get();
    // outIndex maps each input stream to its output index, with -1 for a stream that is not
    // copied. With `firstOnly`, the only streams wanted are the ones openClip chose; otherwise
    // every video and audio stream is wanted.
    std::vector<int> outIndex(in->nb_streams, -1);
    int streams = 0;
    for (unsigned i = 0; i < in->nb_streams; ++i) {
        const AVStream *from = in->streams[i];
        const AVMediaType type = from->codecpar->codec_type;
        const bool wanted = firstOnly ? int(i) == clip.video || int(i) == clip.audio
                                      : type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO;
        // Attached pictures (cover art) are never copied. AVDISCARD_ALL makes the demuxer drop the
        // packets of every stream left out, so they cost no reading.
        if (!wanted || (from->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            in->streams[i]->discard = AVDISCARD_ALL;
            continue;
        }
        AVStream *to = output.addStream();
        if (avcodec_parameters_copy(to->codecpar, from->codecpar) < 0)
            throw ClipError("there is not enough memory for the clip");
        // The tag that named the codec in the source's container may mean nothing in this one.
        to->codecpar->codec_tag = 0;
        // This is only a request: writeHeader may replace it with the muxer's own time base. That
        // is why packets are rescaled to the output stream's time base read after the header is
        // written.
        to->time_base = from->time_base;
        size_t size = 0;
        if (const uint8_t *matrix
            = av_stream_get_side_data(from, AV_PKT_DATA_DISPLAYMATRIX, &size)) {
            uint8_t *copy = av_stream_new_side_data(to, AV_PKT_DATA_DISPLAYMATRIX, size);
            if (!copy)
                throw ClipError("there is not enough memory for the clip");
            std::memcpy(copy, matrix, size);
        }
        outIndex[i] = streams++;
    }
    output.writeHeader();
    // Progress starts only once the header is written, so the parent sees "duration" only for a
    // copy that has actually begun.
    ProgressLines progress(clip.durationMs());
    const PacketPtr packet = newPacket();
    const AVRational ms{1, 1000};
    int read = 0;
    while ((read = av_read_frame(in, packet.get())) >= 0) {
        // A stream found only while reading (MPEG-TS adds them) is not copied.
        const size_t stream = size_t(packet->stream_index);
        if (stream >= outIndex.size() || outIndex[stream] < 0) {
            av_packet_unref(packet.get());
            continue;
        }
        const int index = outIndex[stream];
        const AVRational from = in->streams[packet->stream_index]->time_base;
        if (packet->stream_index == clip.video && packet->pts != AV_NOPTS_VALUE)
            progress.done(av_rescale_q(packet->pts, from, ms));
        av_packet_rescale_ts(packet.get(), from, output.context()->streams[index]->time_base);
        packet->stream_index = index;
        // A byte position in the source means nothing in the copy; -1 leaves it to the muxer.
        packet->pos = -1;
        output.write(packet.get());
    }
    // On a read error other than end of file this throws, so finish() is skipped and the copy has
    // no trailer.
    failUnlessEnd(read);
    output.finish();
}

} // namespace media
