/*
 * Checks what a ZDataSet does when a thread that already holds its read lock asks it to write. A
 * table pairs write calls with the operation name that the lock and the log are expected to
 * report, and one loop runs each pair against a fresh data set. RefusalRecorder takes the place of
 * the lock's refusal handler during the call, since the handler otherwise in place stops a debug
 * build, which the last test confirms in a child process.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/dataset/EditFixtures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/locks/ZRecursiveReadWriteLock.h"

#include <QByteArray>

#include <functional>
#include <vector>

using namespace ZData;

namespace {

// Records refused writes in place of the debug stop, for as long as it lives.
class RefusalRecorder
{
public:
    // Installing a handler returns the one it replaces, which the destructor puts back. Recorders
    // must therefore end in the reverse order of their creation.
    RefusalRecorder()
        : mPrevious(ZRecursiveReadWriteLock::SetRefusedWriteHandler(&RefusalRecorder::Record))
    {
        Operations().clear();
    }
    ~RefusalRecorder() { ZRecursiveReadWriteLock::SetRefusedWriteHandler(mPrevious); }
    // The handler is a static function with no object to write to, so the names go to one list
    // shared by the whole program. The constructor empties it, which keeps refusals of an earlier
    // case out of the next.
    static QStringList& Operations()
    {
        static QStringList operations;
        return operations;
    }

private:
    static void Record(const char* operation) { Operations().append(QString::fromLatin1(operation)); }
    ZRecursiveReadWriteLock::RefusedWriteHandler mPrevious;
};

// Stands in as the result of write calls that return nothing; the loop then skips the check of the
// return code.
constexpr uint32_t NoResult = 0xFFFFFFFFu;

// The name is that of the operation that asks for the lock, not always that of the public call:
// AppendValue and AppendValues both report AppendThrough.
struct WriteCase
{
    const char* mOperation;
    std::function<uint32_t(ZDataSet&)> mWrite;
};

QVector<ZDataValue> Set(std::initializer_list<double> values)
{
    QVector<ZDataValue> out;
    for (double value : values)
        out.append(ZDataValue::MakeSet(value));
    return out;
}

} // namespace

class ZDataSetLockTest : public StagingFolderTest
{
};

// A thread that reads the data set and then asks it to write is refused the write lock. Every write
// path then returns InvalidOperation with a log line, reports the refusal, and changes nothing.
TEST_F(ZDataSetLockTest, ARefusedWriteLockChangesNothing)
{
    // Where a call takes an edit policy it is Forced, so that a read-only check cannot turn the
    // call away before it asks for the lock.
    const std::vector<WriteCase> cases = {
        { "AppendThrough",
            [](ZDataSet& d) {
                return d.AppendValue(SetValue(9), SetValue(90), ZDataSet::EditPolicy::Forced);
            } },
        { "AppendThrough",
            [](ZDataSet& d) {
                return d.AppendValues(Set({ 9 }), Set({ 90 }), ZDataSet::EditPolicy::Forced);
            } },
        { "WriteThrough",
            [](ZDataSet& d) {
                return d.WriteValueAt(2, SetValue(2.5), SetValue(25), ZDataSet::EditPolicy::Forced);
            } },
        { "ReplaceThrough",
            [](ZDataSet& d) {
                return d.ReplaceValueAt(2, SetValue(2), SetValue(99), ZDataSet::EditPolicy::Forced);
            } },
        { "WriteBlocks",
            [](ZDataSet& d) {
                return d.WriteBlocks(1, Set({ 1 }), Set({ 11 }), ZDataSet::EditPolicy::Forced);
            } },
        { "WriteValues",
            [](ZDataSet& d) {
                return d.WriteValues(0, Set({ 0, 1 }), Set({ 7, 8 }), true, ZDataSet::EditPolicy::Forced);
            } },
        { "ClearValueAt", [](ZDataSet& d) { return d.ClearValueAt(1, ZDataSet::EditPolicy::Forced); } },
        { "ClearRange", [](ZDataSet& d) { return d.ClearRange(1, 3, ZDataSet::EditPolicy::Forced); } },
        { "Clear", [](ZDataSet& d) { return d.Clear(); } },
        { "DeleteValueAt", [](ZDataSet& d) { return d.DeleteValueAt(0, ZDataSet::EditPolicy::Forced); } },
        { "DeleteData",
            [](ZDataSet& d) {
                QUuid id;
                return d.DeleteData(id, 1, 2, true, false);
            } },
        { "ChangeExclusion",
            [](ZDataSet& d) {
                QUuid id;
                return d.ExcludeRange(id, 0, 1, false);
            } },
        { "ChangeOffset", [](ZDataSet& d) { return d.SetDependentOffset(5.0, false); } },
        { "WriteEncodedBlock",
            [](ZDataSet& d) {
                const QByteArray record(12, '\0');
                // One row with its time is two records of 12 bytes, 24 bytes or 32 characters. The
                // shape has to be right, because a misshapen block is also answered with
                // InvalidOperation, without showing anything about the lock.
                const QByteArray text = (record + record).toBase64();
                return d.WriteEncodedBlock(0, 1, true, text.constData());
            } },
        { "CopyFrom",
            [](ZDataSet& d) {
                // The source is a separate data set that nobody has locked, so the refusal can
                // only come from the target.
                auto other = MakeDataSet(MakeCache({ 5 }), MakeCache({ 50 }), nullptr);
                return d.CopyFrom(*other, QUuid::createUuid(), true, true, true);
            } },
        { "AppendSegment",
            [](ZDataSet& d) {
                d.AppendSegment(MakeCache({ 1 }), MakeCache({ 1 }));
                return NoResult;
            } },
        { "ReplaceStorage",
            [](ZDataSet& d) {
                d.ReplaceStorage(MakeCache({ 1 }), MakeCache({ 1 }));
                return NoResult;
            } },
        { "RemoveEmptySegments",
            [](ZDataSet& d) {
                d.RemoveEmptySegments();
                return NoResult;
            } },
        { "CommitPreview",
            [](ZDataSet& d) {
                d.CommitPreview();
                return NoResult;
            } },
    };
    EditContainer container;
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.mOperation);
        auto dataSet = MakeDataSet(MakeCache({ 0, 1, 2, 3 }), MakeCache({ 0, 10, 20, 30 }), &container);
        EditListener listener(*dataSet);
        const QByteArray before = StoredBits(*dataSet);
        const int segmentsBefore = dataSet->GetSegmentCount();
        const QUuid idBefore = dataSet->GetID();
        // Has to be in place before the write, or a debug build would stop there.
        RefusalRecorder refusals;
        LogCapture log;
        {
            // The same thread holds the read lock while it calls the write. Granting the write
            // lock would mean waiting for its own read to end, so the request has to be refused
            // instead of blocking.
            ZRecursiveReadWriteLock::ReadLocker reading(dataSet->GetLock());
            const uint32_t result = c.mWrite(*dataSet);
            if (result != NoResult) {
                EXPECT_EQ(result, InvalidOperation);
            }
        }
        // Exactly one name: the call gives up after the first refusal and does not go on to
        // another locked step.
        EXPECT_EQ(RefusalRecorder::Operations(), QStringList { QString::fromLatin1(c.mOperation) });
        EXPECT_TRUE(
            log.Contains(QStringLiteral("ZDataSet::%1 : the write lock was refused").arg(c.mOperation)));
        EXPECT_EQ(StoredBits(*dataSet), before);
        EXPECT_EQ(dataSet->GetSegmentCount(), segmentsBefore);
        EXPECT_EQ(dataSet->GetID(), idBefore);
        // These three cover ChangeOffset, ChangeExclusion and DeleteData, whose effects need not
        // show in the stored values.
        EXPECT_EQ(dataSet->GetDependentOffset(), 0.0);
        EXPECT_FALSE(dataSet->HasExclusions());
        EXPECT_EQ(dataSet->GetTransactionCount(), 0);
        EXPECT_TRUE(listener.TakeChanges().isEmpty());
        // A refused lock is not a storage failure, so the container hears nothing of it.
        EXPECT_TRUE(container.mFailures.isEmpty());
    }
}

// Without a recorder in place a debug build stops at the refusal.
TEST_F(ZDataSetLockTest, ARefusedWriteStopsADebugBuild)
{
#ifdef NDEBUG
    GTEST_SKIP() << "release builds only log the refusal";
#else
    EditContainer container;
    auto dataSet = MakeDataSet(MakeCache({ 0 }), MakeCache({ 0 }), &container);
    // The statement runs in a child process, and the text is matched against what it writes to
    // stderr. The read lock is taken inside the statement, so it is held only in the child.
    EXPECT_DEATH(
        {
            ZRecursiveReadWriteLock::ReadLocker reading(dataSet->GetLock());
            dataSet->AppendValue(SetValue(1), SetValue(1), ZDataSet::EditPolicy::Forced);
        },
        "write lock refused");
#endif
}
