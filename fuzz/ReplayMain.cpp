// Runs a fuzz target over every file of its corpus folder, as CTest does in the normal test run, and
// holds each target to the rules of a harness: Qt's messages stay quiet, and an input leaves no file
// behind in the staging folder for the next one to find.
#include "framework/core/paths/ProgramPaths.h"
#include "fuzz/FuzzApplication.h"
#include "fuzz/QuietMessages.h"
#include "tests/support/PrivateRuntimeFolder.h"

#include <QDirIterator>
#include <QFile>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

QStringList StagedFiles()
{
    QStringList files;
    if (!HasStagingDir())
        return files;
    QDirIterator it(GetContentFolder(ContentRoot).path(), QDir::Files | QDir::System | QDir::Hidden,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    // Goes after the application object, which may keep files in it until its end.
    const std::unique_ptr<QTemporaryDir> runtime = MakePrivateRuntimeFolder();
    if (!runtime)
        return 1;
    const std::unique_ptr<QCoreApplication> application = MakeFuzzApplication(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    int replayed = 0;
    QDirIterator it(QString::fromLocal8Bit(argv[1]), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        LLVMFuzzerTestOneInput(
            reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
        ++replayed;
        const QStringList left = StagedFiles();
        if (!left.isEmpty()) {
            std::fprintf(stderr, "%s left files behind for the next input: %s\n", qPrintable(file.fileName()),
                qPrintable(left.join(QStringLiteral(", "))));
            return 1;
        }
        const QtMessageHandler handler = qInstallMessageHandler(QuietMessageHandler);
        if (handler != QuietMessageHandler) {
            std::fprintf(stderr, "the target replaced the quiet message handler\n");
            return 1;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
