// Files whose lengths lie: each is refused at once, within the compartment's bytes and the file's,
// without reading or allocating what the lengths claim.
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ZString.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Opens the bytes and walks down child 1 as far as the reader goes; the status where it stopped.
int32_t OpenAndDescend(const QByteArray& bytes)
{
    auto c = std::make_unique<Compartment>();
    if (c->OpenFromMemory(bytes.constData(), uint32_t(bytes.size())) != Compartment::Ok)
        return c->GetStatus();
    for (;;) {
        char buffer[64];
        ZString text;
        c->GetBytes(1, sizeof buffer, buffer);
        c->GetText(1, &text);
        c->SetStatus(0);
        std::unique_ptr<Compartment> child;
        const int32_t result = c->GetChild(1, child);
        if (result == Compartment::NoSuchId)
            return 0;
        if (result != Compartment::Ok)
            return result;
        c = std::move(child);
    }
}

// The address space of this process in bytes, as the kernel counts it against an address limit.
uint64_t AddressSpace()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(0).toULongLong() * uint64_t(::sysconf(_SC_PAGESIZE));
}

// Runs the step in a child process that may grow its address space by about 1 GB beyond what it holds
// when it starts; true when the step answered true there. The budget is counted from the child's own
// address space, as the sanitizers reserve terabytes for their shadow before main; there an allocation
// past the budget ends the child with the sanitizer's report, which fails the step too.
bool WithinAddressLimit(const std::function<bool()>& step)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlim_t budget = rlim_t(AddressSpace()) + 1000000 * 1024ul;
        const rlimit limit { budget, budget };
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file of compartments nested that deep around one record of that many bytes, each level declaring
// the whole length below it, written without building the levels one by one.
bool WriteNested(const QString& path, int depth, uint32_t innerBytes)
{
    std::vector<uint32_t> lengths(size_t(depth) + 1);
    lengths[size_t(depth)] = 5 + 8 + innerBytes;
    for (int level = depth - 1; level >= 0; --level)
        lengths[size_t(level)] = 5 + 8 + lengths[size_t(level) + 1];
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int level = 0; level < depth; ++level)
        file.write(CompartmentWriter::Header(lengths[size_t(level)])
            + CompartmentWriter::RecordHeader(lengths[size_t(level) + 1], Compartment::TypeChild, 1));
    file.write(CompartmentWriter::Header(lengths[size_t(depth)])
        + CompartmentWriter::RecordHeader(innerBytes, Compartment::TypeBytes, 2));
    const QByteArray chunk(1 << 20, 'n');
    for (uint32_t written = 0; written < innerBytes; written += uint32_t(chunk.size()))
        file.write(chunk.constData(), std::min<qint64>(chunk.size(), innerBytes - written));
    return file.error() == QFile::NoError;
}

TEST(CompartmentHostileTest, TheAddressBudgetRefusesWhatPassesIt)
{
    // The budget is real in this build too: 3 GB cannot be had in it, a few megabytes can.
    EXPECT_FALSE(WithinAddressLimit([] {
        std::vector<char> room;
        room.reserve(size_t(3) << 30);
        return true;
    }));
    EXPECT_TRUE(WithinAddressLimit([] {
        std::vector<char> room;
        room.reserve(size_t(8) << 20);
        return true;
    }));
}

TEST(CompartmentHostileTest, AFileOfNestedCompartmentsIsIndexedByWhatItHoldsAtEveryLevel)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("nested.hvx"));
    constexpr int Depth = 8;
    constexpr uint32_t InnerBytes = 40u << 20;
    ASSERT_TRUE(WriteNested(path, Depth, InnerBytes));
    const auto descend = [&path](uint64_t* grown) {
        const uint64_t before = AddressSpace();
        // Every level stays open while the next is read, as the importers hold their parents.
        std::vector<std::unique_ptr<Compartment>> levels;
        levels.push_back(std::make_unique<Compartment>());
        if (levels.back()->OpenPath(path, false) != Compartment::Ok)
            return false;
        for (int level = 0; level < Depth; ++level) {
            std::unique_ptr<Compartment> child;
            if (levels.back()->GetChild(1, child) != Compartment::Ok)
                return false;
            levels.push_back(std::move(child));
        }
        char first[16] = {};
        const bool read = levels.back()->GetBytes(2, sizeof first, first) == Compartment::BufferTooSmall
            || first[0] == 'n';
        if (grown)
            *grown = AddressSpace() - before;
        return read;
    };
    uint64_t grown = 0;
    ASSERT_TRUE(descend(&grown));
    // The levels hold a few records each: their indexes cost kilobytes, not what the lengths declare.
    EXPECT_LT(grown, uint64_t(64) << 20) << "address space grown by " << (grown >> 20) << " MB";
    EXPECT_TRUE(WithinAddressLimit([&descend] { return descend(nullptr); }));
}

TEST(CompartmentHostileTest, LyingLengthsAreRefusedAtOnce)
{
    const char* recipes[]
        = { "huge-record", "short-length", "overlong-child", "child-passes-record", "deep" };
    for (const char* recipe : recipes) {
        SCOPED_TRACE(recipe);
        const QByteArray bytes
            = ImportFixtureRecipes::Make(QStringLiteral("container"), QLatin1String(recipe));
        ASSERT_FALSE(bytes.isEmpty());
        EXPECT_TRUE(WithinAddressLimit([&bytes] {
            QElapsedTimer timer;
            timer.start();
            const int32_t result = OpenAndDescend(bytes);
            // Far below what reading a lying length would take, with room for a loaded machine.
            return result == Compartment::ReadFailed && timer.elapsed() < 1000;
        }));
    }
}

TEST(CompartmentHostileTest, NestingStopsAtTheDepthCap)
{
    auto c = std::make_unique<Compartment>();
    const QByteArray bytes = ImportFixtureRecipes::Make(QStringLiteral("container"), QStringLiteral("deep"));
    ASSERT_EQ(c->OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), 0);
    int depth = 0;
    for (;; ++depth) {
        std::unique_ptr<Compartment> child;
        if (c->GetChild(1, child) != Compartment::Ok)
            break;
        c = std::move(child);
        int32_t value = 0;
        ASSERT_EQ(c->GetInt32(2, value), 0);
        ASSERT_EQ(value, depth + 1);
    }
    EXPECT_EQ(depth, Compartment::MaximumDepth);
    EXPECT_EQ(c->GetStatus(), Compartment::ReadFailed);
}

TEST(CompartmentHostileTest, HeadersCutOrEmptyRecordsFailTheIndex)
{
    const QByteArray cut = CompartmentWriter::Header(20) + CompartmentWriter::RecordHeader(4, 2, 1).left(5);
    const QByteArray empty = CompartmentWriter::Header(5 + 8) + CompartmentWriter::RecordHeader(0, 2, 1);
    const QByteArray header = QByteArray("\x05\x00", 2);
    for (const QByteArray& bytes : { cut, empty, header }) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        Compartment c;
        EXPECT_EQ(c.OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), Compartment::ReadFailed);
        int32_t value = 0;
        EXPECT_EQ(c.GetInt32(1, value), Compartment::ReadFailed);
        EXPECT_EQ(c.GetText(1, nullptr), Compartment::ReadFailed);
    }
}

TEST(CompartmentHostileTest, RequestsLargerThanTheRecordAllocateNothing)
{
    const QByteArray bytes = CompartmentWriter().Int(1, 5).Bytes();
    EXPECT_TRUE(WithinAddressLimit([&bytes] {
        Compartment c;
        if (c.OpenFromMemory(bytes.constData(), uint32_t(bytes.size())) != 0)
            return false;
        std::vector<int32_t> one(1);
        const bool refused = c.GetInt32Array(1, 0x30000000u, one.data()) == Compartment::TypeMismatch;
        c.SetStatus(0);
        return refused && c.GetDoubleArray(1, 0x10000000u, nullptr) == Compartment::TypeMismatch;
    }));
}

TEST(CompartmentHostileTest, TextsAboveTheCapAreNotRead)
{
    CompartmentWriter writer;
    writer.Text(1, QString(int(Compartment::MaximumTextLength / 2), QChar(u'x')));
    writer.Text(2, QString(int(Compartment::MaximumTextLength / 2) - 1, QChar(u'y')));
    auto c = std::make_unique<Compartment>();
    const QByteArray bytes = writer.Bytes();
    ASSERT_EQ(c->OpenFromMemory(bytes.constData(), uint32_t(bytes.size())), 0);
    ZString text;
    EXPECT_EQ(c->GetText(1, &text), Compartment::BufferTooSmall);
    EXPECT_TRUE(text.GetText().isEmpty());
    EXPECT_EQ(c->GetText(2, &text), 0);
    EXPECT_EQ(text.GetText().size(), int(Compartment::MaximumTextLength / 2) - 1);
}

} // namespace
