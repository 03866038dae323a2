#pragma once

#include <QString>

namespace vido {

// One recording in the export queue, shared by the requests of one export action.
class BatchExportSource {
public:
    explicit BatchExportSource(QString file)
        : file_(std::move(file))
    {
    }

    const QString& file() const { return file_; }

private:
    QString file_;
};

} // namespace vido
