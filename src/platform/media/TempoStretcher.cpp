#include "platform/media/TempoStretcher.h"

#include "base/Error.h"
#include "platform/media/AudioDecoder.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cstring>

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
}

namespace vido::media {

struct TempoStretcher::Graph {
    AVFilterGraph* graph = nullptr;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    AVFrame* frame = av_frame_alloc();
    std::vector<AVFilterContext*> stages; // the tempo filters, in order
    ~Graph()
    {
        av_frame_free(&frame);
        avfilter_graph_free(&graph);
    }
};

namespace {

// atempo takes 0.5 … 100 per instance, so slower rates need a second one;
// both are always there (atempo at 1 keeps the speed, though sound after
// silence may come up to half its window early), so a rate can change in the
// running graph.
std::vector<double> stageRates(double rate, TempoStretcher::Quality quality)
{
    if (quality == TempoStretcher::Quality::best)
        return {rate};
    const double first = std::max(rate, 0.5);
    return {first, rate / first};
}

QString tempoChain(double rate, TempoStretcher::Quality quality)
{
    const std::vector<double> rates = stageRates(rate, quality);
    if (quality == TempoStretcher::Quality::best)
        return QStringLiteral("rubberband=tempo=%1:pitchq=quality:transients=smooth").arg(rates[0], 0, 'g', 17);
    return QStringLiteral("atempo=%1,atempo=%2").arg(rates[0], 0, 'g', 17).arg(rates[1], 0, 'g', 17);
}

Error stretchError()
{
    return Error(QCoreApplication::translate("TempoStretcher", "Der Ton konnte nicht im Tempo angepasst werden."));
}

} // namespace

TempoStretcher::TempoStretcher(double rate, Quality quality)
    : graph_(std::make_unique<Graph>())
    , quality_(quality)
{
    rate = std::clamp(rate, 0.25, 4.0);
    graph_->graph = avfilter_graph_alloc();
    const QByteArray arguments = QByteArrayLiteral("sample_rate=48000:sample_fmt=flt:channel_layout=stereo:time_base=1/48000");
    if (!graph_->graph
        || avfilter_graph_create_filter(&graph_->source, avfilter_get_by_name("abuffer"), "in", arguments.constData(),
                                        nullptr, graph_->graph) < 0
        || avfilter_graph_create_filter(&graph_->sink, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr,
                                        graph_->graph) < 0)
        throw stretchError();
    const AVSampleFormat formats[] = {AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_NONE};
    const int rates[] = {AudioDecoder::sampleRate, -1};
    av_opt_set_int_list(graph_->sink, "sample_fmts", formats, AV_SAMPLE_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
    av_opt_set_int_list(graph_->sink, "sample_rates", rates, -1, AV_OPT_SEARCH_CHILDREN);
    av_opt_set(graph_->sink, "ch_layouts", "stereo", AV_OPT_SEARCH_CHILDREN);

    AVFilterInOut* outputs = avfilter_inout_alloc();
    AVFilterInOut* inputs = avfilter_inout_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = graph_->source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = graph_->sink;
    const QByteArray chain = (tempoChain(rate, quality) + QStringLiteral(",aformat=sample_fmts=flt:channel_layouts=stereo")).toUtf8();
    const int parsed = avfilter_graph_parse_ptr(graph_->graph, chain.constData(), &inputs, &outputs, nullptr);
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (parsed < 0 || avfilter_graph_config(graph_->graph, nullptr) < 0)
        throw stretchError();
    const char* stage = quality == Quality::best ? "rubberband" : "atempo";
    for (unsigned i = 0; i < graph_->graph->nb_filters; ++i)
        if (std::strcmp(graph_->graph->filters[i]->filter->name, stage) == 0)
            graph_->stages.push_back(graph_->graph->filters[i]);
}

void TempoStretcher::setRate(double rate)
{
    const std::vector<double> rates = stageRates(std::clamp(rate, 0.25, 4.0), quality_);
    if (rates.size() != graph_->stages.size())
        throw stretchError();
    for (size_t i = 0; i < rates.size(); ++i) {
        const QByteArray value = QByteArray::number(rates[i], 'g', 17);
        if (avfilter_process_command(graph_->stages[i], "tempo", value.constData(), nullptr, 0, 0) < 0)
            throw stretchError();
    }
}

TempoStretcher::~TempoStretcher() = default;

void TempoStretcher::push(const float* interleaved, int64_t frames)
{
    AVFrame* frame = av_frame_alloc();
    frame->format = AV_SAMPLE_FMT_FLT;
    frame->sample_rate = AudioDecoder::sampleRate;
    av_channel_layout_default(&frame->ch_layout, 2);
    frame->nb_samples = int(frames);
    frame->pts = pushed_;
    if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
        throw stretchError();
    }
    std::memcpy(frame->data[0], interleaved, size_t(frames) * 2 * sizeof(float));
    pushed_ += frames;
    const int result = av_buffersrc_add_frame(graph_->source, frame);
    av_frame_free(&frame);
    if (result < 0)
        throw stretchError();
}

void TempoStretcher::finish()
{
    if (av_buffersrc_add_frame(graph_->source, nullptr) < 0)
        throw stretchError();
}

void TempoStretcher::pull(std::vector<float>& out)
{
    while (av_buffersink_get_frame(graph_->sink, graph_->frame) >= 0) {
        const float* samples = reinterpret_cast<const float*>(graph_->frame->data[0]);
        out.insert(out.end(), samples, samples + graph_->frame->nb_samples * 2);
        av_frame_unref(graph_->frame);
    }
}

} // namespace vido::media
