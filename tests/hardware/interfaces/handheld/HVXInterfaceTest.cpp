#include "hardware/interfaces/handheld/HVXInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "tests/support/LogCapture.h"
#include "tests/support/hardware/StarterCatalogFixture.h"
#include "tests/support/usb/SimulatedHandheldStorage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

const QString HandheldRun = QStringLiteral("\\\\Main\\experiments\\Run1");

QByteArray HandheldEntry(quint32 size, const QString& name)
{
    QByteArray entry(540, '\0');
    qToLittleEndian<quint32>(size, entry.data() + 12);
    for (int i = 0; i < name.size(); ++i)
        qToLittleEndian<quint16>(name.at(i).unicode(), entry.data() + 28 + 2 * i);
    return entry;
}

QByteArray HandheldBytes(int count)
{
    QByteArray bytes(count, '\0');
    for (int i = 0; i < count; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

class HandheldFiles : public StarterCatalogFixture
{
protected:
    void SetUp() override
    {
        StarterCatalogFixture::SetUp();
        mHub = &CreateHardware();
        ASSERT_TRUE(mLocal.isValid());
        mStorage = std::make_shared<SimulatedHandheldStorage>(Maker(), TolvaneInterface::HandheldProduct, 8);
        mDriver = Attach(mStorage);
        mHandheld = new HVXInterface;
        mHub->AppendInterface(mHandheld);
        ASSERT_TRUE(mHandheld->SetUsbDriver(mDriver.get()));
        mStorage->ClearRequests();
    }
    void TearDown() override
    {
        mHandheld->SetUsbDriver(nullptr);
        StarterCatalogFixture::TearDown();
    }
    QString Local(const QString& name) const { return mLocal.filePath(name); }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The lengths of the file requests with this sub-command (144, value).
    QVector<int> FileRequestLengths(int value) const
    {
        QVector<int> lengths;
        for (const SimulatedUsbDevice::Request& request : mStorage->Requests()) {
            if (request.mRequest == 144 && request.mValue == value)
                lengths << (request.mIn ? request.mLength : request.mData.size());
        }
        return lengths;
    }

    OrvikHardware* mHub = nullptr;
    QTemporaryDir mLocal;
    std::shared_ptr<SimulatedHandheldStorage> mStorage;
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    HVXInterface* mHandheld = nullptr;
};

TEST_F(HandheldFiles, ListsTheStoragesExperimentsAndClosesTheFolder)
{
    mStorage->SetFile(HandheldRun, "a");
    mStorage->SetFile(QStringLiteral("\\\\Main\\experiments\\Run2"), "b");
    mStorage->SetFile(QStringLiteral("\\\\Main\\pictures\\Photo"), "c");
    mStorage->SetFile(QStringLiteral("\\\\Card\\experiments\\Other"), "d");
    QStringList names { QStringLiteral("kept") };

    EXPECT_TRUE(mHandheld->ListHandheldExperiments(QStringLiteral("Main"), names));
    EXPECT_EQ(names, QStringList({ "kept", "Run1", "Run2" }));
    EXPECT_EQ(mStorage->OpenHandles(), 0);
    EXPECT_FALSE(mHandheld->ListHandheldExperiments(QStringLiteral("Missing"), names));
}

TEST_F(HandheldFiles, DownloadsInPiecesAndReplacesTheLocalFileWhole)
{
    const QByteArray experiment = HandheldBytes(2500);
    mStorage->SetFile(HandheldRun, experiment);
    // A longer old file: nothing of it may stay behind.
    Write(Local(QStringLiteral("Run1.hvx")), HandheldBytes(5000));

    EXPECT_TRUE(mHandheld->DownloadHandheldExperiment(QStringLiteral("Main"), QStringLiteral("Run1"),
        QDir::toNativeSeparators(mLocal.path()).replace('/', '\\'), true));
    EXPECT_EQ(Read(Local(QStringLiteral("Run1.hvx"))), experiment);
    EXPECT_EQ(FileRequestLengths(4), QVector<int>({ 1024, 1024, 452 }));
    EXPECT_EQ(mStorage->OpenHandles(), 0);

    // Without the add-name flag the local folder is the file.
    EXPECT_TRUE(mHandheld->DownloadHandheldExperiment(
        QStringLiteral("Main"), QStringLiteral("Run1"), Local(QStringLiteral("copy.bin")), false));
    EXPECT_EQ(Read(Local(QStringLiteral("copy.bin"))), experiment);
}

TEST_F(HandheldFiles, AFileOfSeveralMegabytesArrivesByteForByte)
{
    // Pieces gather into larger writes: the last one is partial and no block may shift.
    const QByteArray experiment = HandheldBytes(2 * 1024 * 1024 + 1000);
    mStorage->SetFile(HandheldRun, experiment);
    EXPECT_TRUE(mHandheld->DownloadHandheldExperiment(
        QStringLiteral("Main"), QStringLiteral("Run1"), mLocal.path(), true));
    EXPECT_TRUE(Read(Local(QStringLiteral("Run1.hvx"))) == experiment);
    EXPECT_EQ(mStorage->OpenHandles(), 0);
}

TEST_F(HandheldFiles, AFailedDownloadLeavesTheLocalFileAsItWas)
{
    const QByteArray old("the old experiment");
    Write(Local(QStringLiteral("Run1.hvx")), old);
    mStorage->SetFile(HandheldRun, HandheldBytes(3000));
    struct Case
    {
        const char* name;
        QString file;
        QList<QByteArray> answers;
    };
    const QList<Case> cases {
        { "short piece", QStringLiteral("Run1"),
            { HandheldEntry(3000, "Run1"), HandheldBytes(1024), HandheldBytes(9) } },
        { "failed piece", QStringLiteral("Run1"), { HandheldEntry(3000, "Run1"), QByteArray() } },
        { "empty file", QStringLiteral("Run1"), { HandheldEntry(0, "Run1") } },
        { "above 64 MiB", QStringLiteral("Run1"), { HandheldEntry(64 * 1024 * 1024 + 1, "Run1") } },
        { "missing file", QStringLiteral("Nothing"), {} },
        { "name of another folder", QStringLiteral("..\\Run1"), {} },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (!test.answers.isEmpty())
            mStorage->PushAnswers(144, mStorage->NextHandle(), test.answers);
        EXPECT_FALSE(
            mHandheld->DownloadHandheldExperiment(QStringLiteral("Main"), test.file, mLocal.path(), true));
        EXPECT_EQ(Read(Local(QStringLiteral("Run1.hvx"))), old);
        EXPECT_EQ(mStorage->OpenHandles(), 0);
    }
    EXPECT_EQ(QDir(mLocal.path()).entryList(QDir::Files), QStringList({ "Run1.hvx" }));
}

TEST_F(HandheldFiles, UploadsLineByLineOverTheOldHandheldFile)
{
    const QByteArray experiment = QByteArray("<a>\n<b>\n") + HandheldBytes(1500) + "\nend";
    Write(Local(QStringLiteral("Run1.hvx")), experiment);
    mStorage->SetFile(HandheldRun, "old contents that are longer");

    EXPECT_TRUE(mHandheld->UploadHandheldExperiment(
        QStringLiteral("Main"), QStringLiteral("Run1.hvx"), mLocal.path()));
    EXPECT_EQ(mStorage->File(HandheldRun), experiment);
    EXPECT_EQ(FileRequestLengths(5), QVector<int>({ 4, 4, 1023, 478, 3 }));
    EXPECT_EQ(FileRequestLengths(15).size(), 1);
    EXPECT_EQ(mStorage->OpenHandles(), 0);
}

TEST_F(HandheldFiles, AnUploadThatCannotReadItsSourceKeepsTheHandheldFile)
{
    mStorage->SetFile(HandheldRun, "kept");
    Write(Local(QStringLiteral("Run1.hvx")), QByteArray());
    Write(Local(QStringLiteral("Run1.txt")), "text");
    LogCapture log;

    EXPECT_FALSE(mHandheld->UploadHandheldExperiment(
        QStringLiteral("Main"), QStringLiteral("Run1.hvx"), mLocal.path()));
    EXPECT_FALSE(mHandheld->UploadHandheldExperiment(
        QStringLiteral("Main"), QStringLiteral("Run2.hvx"), mLocal.path()));
    EXPECT_FALSE(mHandheld->UploadHandheldExperiment(
        QStringLiteral("Main"), QStringLiteral("Run1.txt"), mLocal.path()));
    EXPECT_EQ(mStorage->File(HandheldRun), QByteArray("kept"));
    EXPECT_EQ(mStorage->Paths(), QStringList({ HandheldRun }));
    EXPECT_TRUE(log.Contains(QStringLiteral("nothing to send")));
}

TEST_F(HandheldFiles, PathsExistenceAndDeletion)
{
    mStorage->SetFile(HandheldRun, "x");
    EXPECT_EQ(mHandheld->GetHandheldExperimentPath(QStringLiteral("Main"), QStringLiteral("Run1.HVX")),
        HandheldRun);
    EXPECT_EQ(mHandheld->GetHandheldExperimentPath(QStringLiteral(""), QStringLiteral("a.hvx")),
        QStringLiteral("\\\\\\experiments\\a"));
    EXPECT_EQ(
        mHandheld->GetHandheldExperimentPath(QStringLiteral("Main"), QStringLiteral("Run1.txt")), QString());
    EXPECT_EQ(mHandheld->GetLocalExperimentPath(QStringLiteral("C:\\Data\\Lab"), QStringLiteral("Run1")),
        QStringLiteral("C:/Data/Lab/Run1.hvx"));
    EXPECT_TRUE(mHandheld->HandheldFileExists(HandheldRun));
    EXPECT_FALSE(mHandheld->HandheldFileExists(QString()));
    EXPECT_FALSE(mHandheld->HandheldFileExists(HandheldRun + QStringLiteral("x")));
    EXPECT_EQ(mStorage->OpenHandles(), 0);
    EXPECT_TRUE(mHandheld->DeleteHandheldExperiment(QStringLiteral("Main"), QStringLiteral("Run1")));
    EXPECT_FALSE(mStorage->HasFile(HandheldRun));

    // Without a device every operation answers false or empty.
    mHandheld->SetUsbDriver(nullptr);
    QStringList names;
    EXPECT_FALSE(mHandheld->ListHandheldExperiments(QStringLiteral("Main"), names));
    EXPECT_FALSE(mHandheld->HandheldFileExists(HandheldRun));
    EXPECT_FALSE(mHandheld->DeleteHandheldExperiment(QStringLiteral("Main"), QStringLiteral("Run1")));
    EXPECT_FALSE(mHandheld->DownloadHandheldExperiment(
        QStringLiteral("Main"), QStringLiteral("Run1"), mLocal.path(), true));
}

} // namespace
