// A file whose index needs more memory than the process may have. Built without the sanitizers, whose
// allocator ends the process where the program's own allocation would throw.
#include "CrossPlatform/import/container/Compartment.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uint32_t RecordCount = 4u << 20;
constexpr uint32_t RecordBytes = 8 + 4;

QStringList& Warnings()
{
    static QStringList warnings;
    return warnings;
}

void KeepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        Warnings().append(text);
}

uint64_t AddressSpace()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(0).toULongLong() * uint64_t(::sysconf(_SC_PAGESIZE));
}

// Millions of int32 records of alternating ids, so that no two neighbours fold into one array entry:
// each costs the index its own entry.
bool WriteManyRecords(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray header(5, 0);
    qToLittleEndian<quint32>(5 + RecordCount * RecordBytes, header.data());
    file.write(header);
    QByteArray block(int(RecordBytes) * 4096, 0);
    for (uint32_t written = 0; written < RecordCount; written += 4096) {
        for (uint32_t i = 0; i < 4096; ++i) {
            uchar* record = reinterpret_cast<uchar*>(block.data()) + i * RecordBytes;
            qToLittleEndian<quint32>(4, record);
            qToLittleEndian<quint16>(Compartment::TypeInt32, record + 4);
            qToLittleEndian<quint16>(quint16(1 + (i & 1)), record + 6);
            qToLittleEndian<quint32>(written + i, record + 8);
        }
        file.write(block);
    }
    return file.error() == QFile::NoError;
}

// Opens the file in a child process that may grow its address space by that many bytes; the child's
// exit code is 0 when the open went as expected (a refusal with the reader's status and a line saying
// why), 1 when it did not, 3 when the allocation failure escaped the reader.
int OpenWithin(const QString& path, uint64_t extra, bool expectRefusal)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        qInstallMessageHandler(KeepWarning);
        Warnings().reserve(16);
        const rlim_t budget = rlim_t(AddressSpace() + extra);
        const rlimit limit { budget, budget };
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        try {
            Compartment c;
            const int32_t result = c.OpenPath(path, false);
            if (!expectRefusal)
                ::_exit(result == Compartment::Ok ? 0 : 1);
            const bool told = Warnings().filter(QStringLiteral("not enough memory")).size() == 1;
            ::_exit(result == Compartment::ReadFailed && c.GetStatus() == Compartment::ReadFailed && told
                    ? 0
                    : 1);
        } catch (...) {
            ::_exit(3);
        }
    }
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(CompartmentMemoryTest, AnIndexPastTheAddressLimitIsAReadFailureThatSaysSo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("many.hvx"));
    ASSERT_TRUE(WriteManyRecords(path));
    // The file is sound: with room it opens.
    EXPECT_EQ(OpenWithin(path, uint64_t(1) << 30, false), 0);
    // Its index (some 16 bytes a record) cannot be had in 24 MB: refused, with the reader's status
    // and a line saying why.
    EXPECT_EQ(OpenWithin(path, uint64_t(24) << 20, true), 0);
}

} // namespace
