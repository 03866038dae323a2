#pragma once

#include <QString>
#include <stop_token>

struct AVFormatContext;
struct AVDictionary;

namespace vido::media {

// A file being written by an FFmpeg muxer whose every blocking write checks
// the caller's stop token, so a cancelled job never hangs in I/O.
class FormatOutput {
public:
    // Throws the German write error.
    FormatOutput(const QString& path, const char* container, std::stop_token stop);
    ~FormatOutput();
    FormatOutput(const FormatOutput&) = delete;
    FormatOutput& operator=(const FormatOutput&) = delete;

    AVFormatContext* context() const { return context_; }

    // Throws the German write error for a negative FFmpeg result; once
    // stopped, the error says the job was cancelled.
    void check(int result) const;

    // Opens the file and writes the header with the muxer `options`, which are freed.
    void open(AVDictionary* options = nullptr);
    // Writes the trailer and closes the file.
    void finish();

private:
    static int interrupted(void* self);

    QString path_;
    std::stop_token stop_;
    AVFormatContext* context_ = nullptr;
};

} // namespace vido::media
