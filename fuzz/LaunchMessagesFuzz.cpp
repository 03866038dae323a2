// What a later launch sends the running application over its socket: one
// URL a line, read into messages and then into the files to open.
#include "FuzzFile.h"
#include "platform/instance/SingleInstance.h"

#include <QUrl>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const QString& message : vido::SingleInstance::messagesIn(vido::fuzz::bytes(data, size))) {
        if (message.isEmpty() || message.contains(QLatin1Char('\n'))) {
            std::fprintf(stderr, "a message that is no line\n");
            std::abort();
        }
        const QUrl url(message);
        if (url.isLocalFile())
            url.toLocalFile();
    }
    return 0;
}
