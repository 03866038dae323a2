#include "platform/capture/SegmentWriter.h"

#include "platform/media/EncoderSettings.h"
#include "platform/media/FormatOutput.h"
#include "platform/media/MediaError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace vido {

namespace {

Error writeError(int code)
{
    return Error(QStringLiteral("Die Aufnahme konnte nicht geschrieben werden: %1").arg(media::errorReason(code)));
}

// The recording's codec, encoded while it is recorded.
media::VideoStreamFormat liveVideo(CaptureCodec codec, QSize size, int framesPerSecond, int timeScale = 0)
{
    media::VideoStreamFormat format;
    format.codec = codec == CaptureCodec::hevc ? media::VideoCodec::hevc : media::VideoCodec::h264;
    format.size = size;
    format.frameRate = framesPerSecond;
    format.timeScale = timeScale;
    format.live = true;
    return format;
}

// The screen's full-range RGB to BT.709 video range.
void toBt709(SwsContext* scaler)
{
    sws_setColorspaceDetails(scaler, sws_getCoefficients(SWS_CS_DEFAULT), 1, sws_getCoefficients(SWS_CS_ITU709), 0, 0,
                             1 << 16, 1 << 16);
}

// A camera picture's own matrix and range to BT.709 video range.
void cameraToBt709(SwsContext* scaler, const AVFrame& picture)
{
    const int matrix = picture.colorspace == AVCOL_SPC_UNSPECIFIED ? SWS_CS_DEFAULT : int(picture.colorspace);
    const AVPixelFormat format = AVPixelFormat(picture.format);
    const bool full = picture.color_range == AVCOL_RANGE_JPEG || format == AV_PIX_FMT_YUVJ420P
        || format == AV_PIX_FMT_YUVJ422P || format == AV_PIX_FMT_YUVJ444P;
    sws_setColorspaceDetails(scaler, sws_getCoefficients(matrix), full, sws_getCoefficients(SWS_CS_ITU709), 0, 0,
                             1 << 16, 1 << 16);
}

} // namespace

// The writer thread's encoders and file. Every FFmpeg failure throws the
// media write error, which the thread turns into the segment's own.
struct SegmentWriter::State {
    struct Track {
        media::CodecPtr encoder;
        AVStream* stream = nullptr;
        media::FramePtr frame;
        std::vector<float> fifo; // interleaved, not yet encoded
        int64_t encoded = 0; // timeline sample where the next encoder frame starts
        int64_t position = 0; // timeline sample at the end of the fifo
        bool aligned = false;
        std::deque<int64_t> deviations; // stamp minus position of the latest fragments, in samples
    };

    explicit State(const Options& options);
    ~State();

    Options options;
    media::FormatOutput output;
    media::CodecPtr video;
    AVStream* videoStream = nullptr;
    media::FramePtr yuv;
    media::PacketPtr packet;
    SwsContext* scaler = nullptr;
    SwsContext* bandScaler = nullptr; // the rows that changed, unscaled
    bool converted = false; // `yuv` holds the last frame, unscaled
    int scalerWidth = 0, scalerHeight = 0, scalerFormat = -1;
    QRect fitted;
    std::vector<Track> tracks;
    std::deque<AudioChunk> early; // audio before the first frame
    std::optional<uint64_t> origin;
    int64_t lastPts = -1;
    int64_t lastKeyPts = 0;
    bool reportedStart = false;
    bool headerWritten = false;

    void check(int result) const { output.check(result); }
    AVStream* addStream(const AVCodecContext* encoder);
    void openTrack(bool globalHeader);
    void openFile();
    void encodeVideo(const CapturedFrame& frame, bool last);
    void fitPicture(const CapturedFrame& frame);
    void fillBorders();
    void convert(const CapturedFrame& frame);
    void placeAudio(AudioChunk& chunk);
    // Where the sound placed on the track so far ends on the capture clock.
    uint64_t placedUntil(const Track& track) const
    {
        return *origin + uint64_t(track.position) * 1'000'000'000ull / sampleRate;
    }
    void encodeAudio(Track& track, bool flush);
    void send(AVCodecContext* encoder, AVStream* stream, const AVFrame* frame);
    void close();
    int ticksPerSecond() const { return options.timeScale > 0 ? options.timeScale : options.framesPerSecond; }
    static int sourceFormat(const CapturedFrame& frame) { return frame.picture ? frame.picture->format : AV_PIX_FMT_BGRA; }
};

SegmentWriter::State::State(const Options& options)
    : options(options)
    , output(options.file, options.container, {})
{
    const bool globalHeader = output.context()->oformat->flags & AVFMT_GLOBALHEADER;
    int result = 0;
    video = media::openVideoEncoder(liveVideo(options.codec, options.size, options.framesPerSecond, options.timeScale),
                                    globalHeader, result);
    if (!video)
        throw Error(QStringLiteral("Der Video-Encoder für %1 × %2 konnte nicht geöffnet werden.")
                        .arg(options.size.width())
                        .arg(options.size.height()));
    videoStream = addStream(video.get());
    for (int i = 0; i < options.audioTracks; ++i)
        openTrack(globalHeader);
    yuv.reset(av_frame_alloc());
    packet.reset(av_packet_alloc());
    if (!yuv || !packet)
        check(AVERROR(ENOMEM));
    yuv->format = AV_PIX_FMT_YUV420P;
    yuv->width = options.size.width();
    yuv->height = options.size.height();
    check(av_frame_get_buffer(yuv.get(), 0));
}

SegmentWriter::State::~State()
{
    sws_freeContext(scaler);
    sws_freeContext(bandScaler);
}

AVStream* SegmentWriter::State::addStream(const AVCodecContext* encoder)
{
    AVStream* stream = avformat_new_stream(output.context(), nullptr);
    if (!stream)
        check(AVERROR(ENOMEM));
    check(avcodec_parameters_from_context(stream->codecpar, encoder));
    stream->time_base = encoder->time_base;
    return stream;
}

void SegmentWriter::State::openTrack(bool globalHeader)
{
    Track track;
    int result = 0;
    track.encoder = media::openAudioEncoder(media::AudioStreamFormat{media::AudioCodec::aac, sampleRate, channels, 160000},
                                            globalHeader, result);
    check(result);
    // The encoder's priming samples come first, and the fragments (which
    // carry no edit list) play them from the picture's start: the sound
    // taken there begins after them, so it plays with its picture.
    track.encoded = track.position = track.encoder->initial_padding;
    track.stream = addStream(track.encoder.get());
    track.frame.reset(av_frame_alloc());
    if (!track.frame)
        check(AVERROR(ENOMEM));
    track.frame->format = AV_SAMPLE_FMT_FLTP;
    track.frame->sample_rate = sampleRate;
    track.frame->nb_samples = track.encoder->frame_size;
    check(av_channel_layout_copy(&track.frame->ch_layout, &track.encoder->ch_layout));
    check(av_frame_get_buffer(track.frame.get(), 0));
    tracks.push_back(std::move(track));
}

// Creates the file and writes its header; only once a first frame is
// there, so a capture that never ran leaves no file behind.
void SegmentWriter::State::openFile()
{
    // Fragments that stand alone, each flushed to disk as soon as it is whole.
    output.context()->flush_packets = 1;
    AVDictionary* muxOptions = nullptr;
    av_dict_set(&muxOptions, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    output.open(muxOptions);
    headerWritten = true;
    avio_flush(output.context()->pb);
}

void SegmentWriter::State::encodeVideo(const CapturedFrame& frame, bool last)
{
    if (!headerWritten)
        openFile();
    if (!origin)
        origin = frame.stamp;
    const int ticks = ticksPerSecond();
    const double seconds = double(int64_t(frame.stamp - *origin)) / 1e9;
    int64_t pts = std::max<int64_t>(0, std::llround(seconds * ticks));
    if (pts <= lastPts) {
        if (!last) {
            converted = false; // its changed rows are not in `yuv`
            return; // two captures in one frame slot: the first one stands
        }
        pts = lastPts + 1;
    }
    if (av_frame_make_writable(yuv.get()) < 0)
        check(AVERROR(ENOMEM));
    if (!scaler || frame.width != scalerWidth || frame.height != scalerHeight || sourceFormat(frame) != scalerFormat)
        fitPicture(frame);
    if (fitted.size() != options.size)
        fillBorders();
    convert(frame);
    yuv->pts = pts;
    // Keyframes at least once a second, also while the screen is idle.
    const bool key = lastPts < 0 || pts - lastKeyPts >= ticks;
    yuv->pict_type = key ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (key)
        lastKeyPts = pts;
    lastPts = pts;
    send(video.get(), videoStream, yuv.get());
}

// Fits the picture into the movie, keeping its aspect ratio.
void SegmentWriter::State::fitPicture(const CapturedFrame& frame)
{
    const int W = options.size.width(), H = options.size.height();
    const double scale = std::min(double(W) / frame.width, double(H) / frame.height);
    const int w = std::clamp(int(std::lround(frame.width * scale / 2)) * 2, 2, W);
    const int h = std::clamp(int(std::lround(frame.height * scale / 2)) * 2, 2, H);
    fitted = QRect(((W - w) / 2) & ~1, ((H - h) / 2) & ~1, w, h);
    sws_freeContext(scaler);
    scalerFormat = sourceFormat(frame);
    scaler = sws_getContext(frame.width, frame.height, AVPixelFormat(scalerFormat), w, h, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                            nullptr, nullptr, nullptr);
    if (!scaler)
        check(AVERROR(EINVAL));
    if (frame.picture)
        cameraToBt709(scaler, *frame.picture);
    else
        toBt709(scaler);
    scalerWidth = frame.width;
    scalerHeight = frame.height;
    converted = false;
}

// Black around a picture that does not fill the movie.
void SegmentWriter::State::fillBorders()
{
    for (int y = 0; y < yuv->height; ++y)
        std::fill_n(yuv->data[0] + y * yuv->linesize[0], yuv->width, uint8_t(16));
    for (int p = 1; p < 3; ++p)
        for (int y = 0; y < yuv->height / 2; ++y)
            std::fill_n(yuv->data[p] + y * yuv->linesize[p], yuv->width / 2, uint8_t(128));
}

// Unscaled, only the rows that changed since the last converted frame are
// converted again (the converted picture stays in `yuv`).
void SegmentWriter::State::convert(const CapturedFrame& frame)
{
    if (frame.picture) {
        const int x = fitted.x(), y = fitted.y();
        uint8_t* planes[3] = {yuv->data[0] + y * yuv->linesize[0] + x, yuv->data[1] + y / 2 * yuv->linesize[1] + x / 2,
                              yuv->data[2] + y / 2 * yuv->linesize[2] + x / 2};
        sws_scale(scaler, frame.picture->data, frame.picture->linesize, 0, frame.height, planes, yuv->linesize);
        converted = false;
        return;
    }
    const bool unscaled = fitted.size() == QSize(frame.width, frame.height) && fitted.size() == options.size;
    int top = 0, bottom = frame.height;
    if (unscaled && frame.changedRows && converted) {
        top = std::clamp(frame.changedRows->first & ~1, 0, frame.height);
        bottom = std::clamp((frame.changedRows->second + 1) & ~1, top, frame.height);
    }
    const int sourceStride[1] = {frame.stride};
    if (top == 0 && bottom == frame.height) {
        const int x = fitted.x(), y = fitted.y();
        uint8_t* planes[3] = {yuv->data[0] + y * yuv->linesize[0] + x, yuv->data[1] + y / 2 * yuv->linesize[1] + x / 2,
                              yuv->data[2] + y / 2 * yuv->linesize[2] + x / 2};
        const uint8_t* source[1] = {frame.pixels.data()};
        sws_scale(scaler, source, sourceStride, 0, frame.height, planes, yuv->linesize);
    } else if (bottom > top) {
        const int rows = bottom - top;
        bandScaler = sws_getCachedContext(bandScaler, frame.width, rows, AV_PIX_FMT_BGRA, frame.width, rows,
                                          AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!bandScaler)
            check(AVERROR(EINVAL));
        toBt709(bandScaler);
        uint8_t* planes[3] = {yuv->data[0] + top * yuv->linesize[0], yuv->data[1] + top / 2 * yuv->linesize[1],
                              yuv->data[2] + top / 2 * yuv->linesize[2]};
        const uint8_t* source[1] = {frame.pixels.data() + size_t(top) * size_t(frame.stride)};
        sws_scale(bandScaler, source, sourceStride, 0, rows, planes, yuv->linesize);
    }
    converted = unscaled;
}

// The first fragment is placed by its stamp; later ones follow by sample
// count. Drift beyond 10 ms is closed with silence or by leaving samples out
// once the median of the latest second of stamps shows it: a reader held up
// for a moment stamps a few fragments late, and that must not cut the sound.
void SegmentWriter::State::placeAudio(AudioChunk& chunk)
{
    constexpr size_t driftWindow = 101; // fragments, about a second
    if (chunk.track < 0 || size_t(chunk.track) >= tracks.size())
        return;
    Track& track = tracks[size_t(chunk.track)];
    std::vector<float>& samples = chunk.samples;
    const int64_t expected = std::llround(double(int64_t(chunk.stamp - *origin)) * sampleRate / 1e9);
    int64_t deviation = expected - track.position;
    if (track.aligned) {
        track.deviations.push_back(deviation);
        if (track.deviations.size() > driftWindow)
            track.deviations.pop_front();
        deviation = 0;
        if (track.deviations.size() == driftWindow) {
            std::vector<int64_t> sorted(track.deviations.begin(), track.deviations.end());
            std::nth_element(sorted.begin(), sorted.begin() + driftWindow / 2, sorted.end());
            if (std::abs(sorted[driftWindow / 2]) > sampleRate / 100) {
                deviation = sorted[driftWindow / 2];
                for (int64_t& kept : track.deviations)
                    kept -= deviation;
            }
        }
    }
    if (deviation > 0) {
        track.fifo.insert(track.fifo.end(), size_t(deviation) * channels, 0.f);
        track.position += deviation;
    } else if (deviation < 0) {
        const size_t drop = std::min(samples.size(), size_t(-deviation) * channels);
        samples.erase(samples.begin(), samples.begin() + ptrdiff_t(drop));
    }
    if (samples.empty())
        return;
    track.aligned = true;
    track.fifo.insert(track.fifo.end(), samples.begin(), samples.end());
    track.position += int64_t(samples.size() / channels);
    encodeAudio(track, false);
}

// Encodes every whole encoder frame of the fifo; `flush` pads the rest with silence.
void SegmentWriter::State::encodeAudio(Track& track, bool flush)
{
    const int size = track.encoder->frame_size;
    size_t offset = 0;
    while (track.fifo.size() - offset >= size_t(size) * channels || (flush && track.fifo.size() > offset)) {
        const size_t available = (track.fifo.size() - offset) / channels;
        const int count = int(std::min<size_t>(available, size_t(size)));
        AVFrame* frame = track.frame.get();
        if (av_frame_make_writable(frame) < 0)
            check(AVERROR(ENOMEM));
        auto* left = reinterpret_cast<float*>(frame->data[0]);
        auto* right = reinterpret_cast<float*>(frame->data[1]);
        for (int i = 0; i < size; ++i) {
            const bool real = i < count;
            left[i] = real ? track.fifo[offset + size_t(i) * 2] : 0.f;
            right[i] = real ? track.fifo[offset + size_t(i) * 2 + 1] : 0.f;
        }
        offset += size_t(count) * channels;
        frame->pts = track.encoded;
        track.encoded += size;
        send(track.encoder.get(), track.stream, frame);
    }
    track.fifo.erase(track.fifo.begin(), track.fifo.begin() + ptrdiff_t(offset));
}

// Sends the frame (null: the end) and writes every packet the encoder has ready.
void SegmentWriter::State::send(AVCodecContext* encoder, AVStream* stream, const AVFrame* frame)
{
    check(avcodec_send_frame(encoder, frame));
    for (;;) {
        const int result = avcodec_receive_packet(encoder, packet.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return;
        check(result);
        if (packet->duration <= 0 && encoder->codec_type == AVMEDIA_TYPE_VIDEO) // the last frame shows until the stop
            packet->duration = std::max(1, ticksPerSecond() / std::max(1, options.framesPerSecond));
        av_packet_rescale_ts(packet.get(), encoder->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // Each track's packets arrive in order; the fragments need no
        // interleaving, and waiting for it would keep them off the disk.
        const int written = av_write_frame(output.context(), packet.get());
        av_packet_unref(packet.get());
        check(written);
    }
}

// Flushes the encoders, sound first, and writes the trailer.
void SegmentWriter::State::close()
{
    for (Track& track : tracks) {
        encodeAudio(track, true);
        send(track.encoder.get(), track.stream, nullptr);
    }
    send(video.get(), videoStream, nullptr);
    output.finish();
}

bool SegmentWriter::canEncode(CaptureCodec codec, QSize size)
{
    if (size.width() < 2 || size.height() < 2)
        return false;
    int error = 0;
    return media::openVideoEncoder(liveVideo(codec, size, 30), false, error) != nullptr;
}

SegmentWriter::SegmentWriter(const Options& options, Listener listener)
    : listener_(std::move(listener))
{
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_ERROR); });
    frameNanoseconds_ = 1'000'000'000ull / uint64_t(std::max(1, options.framesPerSecond));
    sound_.resize(size_t(std::max(0, options.audioTracks)));
    try {
        state_ = std::make_unique<State>(options);
    } catch (const media::WriteError& error) {
        throw writeError(error.code());
    }
    thread_ = std::thread([this] { run(); });
}

SegmentWriter::~SegmentWriter()
{
    {
        std::lock_guard lock(mutex_);
        discarded_ = !finishing_;
    }
    finish();
}

void SegmentWriter::pushVideo(std::shared_ptr<CapturedFrame> frame)
{
    lastStamp_ = std::max(lastStamp_.load(), frame->stamp);
    {
        std::lock_guard lock(mutex_);
        if (finishing_)
            return;
        if (video_.size() >= 3) {
            ++dropped_;
            // Its changed rows are lost with it: the next one is converted whole.
            wholeNext_ = true;
            return;
        }
        if (std::exchange(wholeNext_, false))
            frame->changedRows.reset();
        video_.push_back(std::move(frame));
    }
    wake_.notify_one();
}

void SegmentWriter::pushPicture(std::shared_ptr<const AVFrame> picture, uint64_t stamp)
{
    auto frame = std::make_shared<CapturedFrame>();
    frame->width = picture->width;
    frame->height = picture->height;
    frame->stamp = stamp;
    frame->picture = std::move(picture);
    pushVideo(std::move(frame));
}

void SegmentWriter::pushAudio(int track, std::vector<float> samples, uint64_t stamp)
{
    {
        std::lock_guard lock(mutex_);
        if (finishing_)
            return;
        if (track >= 0 && size_t(track) < sound_.size())
            sound_[size_t(track)].handed = true;
        audio_.push_back(AudioChunk{track, std::move(samples), stamp});
    }
    wake_.notify_one();
}

std::optional<uint64_t> SegmentWriter::videoEnd() const
{
    const uint64_t last = lastStamp_.load();
    return last ? std::optional<uint64_t>(last + frameNanoseconds_) : std::nullopt;
}

bool SegmentWriter::waitForSound(uint64_t until, std::chrono::milliseconds limit)
{
    std::unique_lock lock(mutex_);
    return soundPlaced_.wait_for(lock, limit, [&] {
        return failed_.load() || std::all_of(sound_.begin(), sound_.end(), [&](const TrackSound& track) {
                   return !track.handed || track.placedUntil >= until;
               });
    });
}

bool SegmentWriter::finish()
{
    {
        std::lock_guard lock(mutex_);
        finishing_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
    return !failed_.load();
}

void SegmentWriter::run()
{
    try {
        while (writeQueued()) {
        }
        if (!state_->headerWritten) {
            // Ended before its first frame: no file, and nothing to report
            // while the stream that owns the writer is still being built.
            if (!discarded_)
                fail(Error(QStringLiteral("Die Aufnahme endete vor ihrem ersten Bild.")));
            return;
        }
        state_->close();
    } catch (const media::WriteError& error) {
        fail(writeError(error.code()));
    }
}

bool SegmentWriter::writeQueued()
{
    State& s = *state_;
    std::deque<std::shared_ptr<CapturedFrame>> frames;
    std::deque<AudioChunk> chunks;
    bool finishing = false;
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return finishing_ || !video_.empty() || !audio_.empty(); });
        frames.swap(video_);
        chunks.swap(audio_);
        finishing = finishing_;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        s.encodeVideo(*frames[i], finishing && i + 1 == frames.size());
        // The take records from its first frame on. Its fragment reaches the
        // disk with the next keyframe, at most a second later: only then is
        // the frame's duration known.
        if (!std::exchange(s.reportedStart, true) && listener_.started)
            listener_.started(*s.origin);
    }
    frames.clear(); // back to the pool before the next grab
    for (AudioChunk& chunk : chunks)
        s.early.push_back(std::move(chunk));
    // Sound is placed against the first frame's stamp, so it waits for it.
    bool placed = false;
    while (s.origin && !s.early.empty()) {
        s.placeAudio(s.early.front());
        s.early.pop_front();
        placed = true;
    }
    if (placed) {
        {
            std::lock_guard lock(mutex_);
            for (size_t i = 0; i < s.tracks.size() && i < sound_.size(); ++i)
                sound_[i].placedUntil = s.placedUntil(s.tracks[i]);
        }
        soundPlaced_.notify_all();
    }
    return !finishing;
}

void SegmentWriter::fail(const Error& error)
{
    bool first = false;
    {
        std::lock_guard lock(mutex_); // a waiter for sound sees the failure
        first = !failed_.exchange(true);
    }
    soundPlaced_.notify_all();
    if (first && listener_.failed)
        listener_.failed(error);
}

} // namespace vido
