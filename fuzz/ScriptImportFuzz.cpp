// A script file imported into the script studio, as plain text, Markdown and RTF.
#include "FuzzFile.h"
#include "teleprompter/ScriptImport.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vido;
    for (const char* name : {"Skript.txt", "Skript.md", "Skript.rtf"}) {
        const QString path = fuzz::writeFile(QString::fromLatin1(name), data, size);
        fuzz::guarded([&] {
            if (ScriptImport::text(path).contains(QChar(0))) {
                std::fprintf(stderr, "a script with U+0000\n");
                std::abort();
            }
        });
    }
    return 0;
}
