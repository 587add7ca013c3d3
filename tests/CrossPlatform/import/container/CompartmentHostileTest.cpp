// Files whose lengths lie: each is refused at once, within the compartment's bytes and the file's,
// without reading or allocating what the lengths claim.
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/container/ZString.h"
#include "tests/support/import/CompartmentWriter.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELMARIN_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELMARIN_SANITIZED 1
#endif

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

// Runs the step in a child process whose address space is limited to about 1 GB; true when the step
// answered true there. Sanitizers reserve more than that before main, so there the step runs here.
bool WithinAddressLimit(const std::function<bool()>& step)
{
#ifdef VELMARIN_SANITIZED
    return step();
#else
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit { 1000000 * 1024ul, 1000000 * 1024ul };
        ::setrlimit(RLIMIT_AS, &limit);
        ::_exit(step() ? 0 : 1);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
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
