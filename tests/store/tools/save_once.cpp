// Saves version N of the test project into a package once, without a
// baseline: the process whose system calls the order check traces. With
// "fat" the package's file system reports itself as FAT (no file lock, so
// no exchange).
#include "store/ProjectSave.h"
#include "store/StoreFixtures.h"
#include "support/fs/FaultyFileSystem.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s PACKAGE VERSION [fat]\n", argv[0]);
        return 2;
    }
    vido::test::FaultyFileSystem fs;
    if (argc == 4 && std::string_view(argv[3]) == "fat")
        fs.pretendMagic(0x4D44);
    try {
        const vido::EditingProject project = vido::test::grownProject(std::atoi(argv[2]));
        vido::ProjectMetadata::writePackage(project, QString::fromLocal8Bit(argv[1]), std::nullopt, fs);
    } catch (const vido::Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
