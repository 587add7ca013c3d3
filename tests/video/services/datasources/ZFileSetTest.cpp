#include "tests/support/LogCapture.h"
#include "tests/video/services/datasources/VideoSourceFixture.h"

#include "framework/constants/DataModelIdentifiers.h"

#include <QDir>
#include <QDomDocument>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

class ZFileSetTest : public VideoSourceTest
{
protected:
    void SetUp() override
    {
        VideoSourceTest::SetUp();
        mOwner = std::make_unique<ZVideoDataSource>(QUuid::createUuid());
    }
    void TearDown() override
    {
        mOwner.reset();
        VideoSourceTest::TearDown();
    }
    std::unique_ptr<ZFileSet> MakeSet(const QUuid& runId = QUuid::createUuid(), int32_t runNumber = 1)
    {
        return std::make_unique<ZFileSet>(runId, runNumber, ZFileSet::DataGroupRun, false, mOwner.get());
    }
    // A set loaded from a "FileSet" element with the given attributes.
    std::unique_ptr<ZFileSet> Loaded(const QString& attributes)
    {
        QDomDocument document;
        EXPECT_TRUE(document.setContent(QStringLiteral("<FileSet %1/>").arg(attributes)));
        QDomElement element = document.documentElement();
        std::unique_ptr<ZFileSet> set = MakeSet(QUuid(), 0);
        set->Load(element);
        return set;
    }
    static QDomElement Saved(ZFileSet& set, QDomDocument& document)
    {
        QDomElement element = document.createElement(QStringLiteral("FileSet"));
        document.appendChild(element);
        set.Save(element);
        return element;
    }

    std::unique_ptr<ZVideoDataSource> mOwner;
};

TEST_F(ZFileSetTest, DestroyingASetDeletesItsMovieOnlyInsideVideos)
{
    const QString inside = VideoFile(QStringLiteral("TempFname"));
    WriteFile(inside, "movie");
    std::unique_ptr<ZFileSet> set = MakeSet();
    EXPECT_EQ(set->GetFileName(), inside);
    EXPECT_EQ(
        set->GetStoredFileName(), QStringLiteral("videos") + QDir::separator() + QStringLiteral("TempFname"));
    set.reset();
    EXPECT_FALSE(QFileInfo::exists(inside));

    // A missing movie is only logged.
    {
        LogCapture log;
        set = MakeSet();
        set.reset();
        EXPECT_TRUE(log.Contains(QStringLiteral("Failed deleting file %1 during destruction").arg(inside)));
    }

    // "videos" itself a link to a folder outside: the movie there stays.
    const QString outside = mOutside.path() + QStringLiteral("/TempFname");
    WriteFile(outside, "elsewhere");
    ASSERT_TRUE(QDir(VideosFolder()).removeRecursively());
    ASSERT_TRUE(QFile::link(mOutside.path(), VideosFolder()));
    set = MakeSet();
    set.reset();
    EXPECT_TRUE(QFileInfo::exists(outside));
}

TEST_F(ZFileSetTest, AMoviePathOutsideVideosIsRefusedAndTheSavedNameStays)
{
    std::unique_ptr<ZFileSet> set = MakeSet();
    const QString stored = set->GetStoredFileName();
    const QString refused[] = {
        mOutside.path() + QStringLiteral("/take.avi"),
        DataFile(QStringLiteral("take.avi")),
        VideosFolder() + QStringLiteral("/sub/take.avi"),
        VideosFolder() + QStringLiteral("/../take.avi"),
        VideosFolder(),
        QString(),
    };
    for (const QString& path : refused) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(set->SetFileName(path));
        EXPECT_EQ(set->GetStoredFileName(), stored);
    }
    QDomDocument document;
    EXPECT_EQ(Saved(*set, document).attribute(QStringLiteral("FileName")), stored);

    EXPECT_TRUE(set->SetFileName(VideoFile(QStringLiteral("take.avi"))));
    EXPECT_EQ(set->GetFileName(), VideoFile(QStringLiteral("take.avi")));
    EXPECT_EQ(set->GetStoredFileName(), QStringLiteral("videos/take.avi"));
}

TEST_F(ZFileSetTest, StoredMovieNamesAreReadOnlyAsOneFileInVideos)
{
    const struct
    {
        const char* mStored;
        const char* mFile; // empty: missing
    } cases[] = {
        { "videos/a.avi", "a.avi" },
        { "videos\\a.avi", "a.avi" },
        { "videos/./a.avi", "a.avi" },
        { "videos/../data/x.cache", "" },
        { "videos/sub/a.avi", "" },
        { "/tmp/a.avi", "" },
        { "images/a.png", "" },
        { "a.avi", "" },
        { "videos/", "" },
        { "C:/videos/a.avi", "" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mStored);
        LogCapture log;
        std::unique_ptr<ZFileSet> set
            = Loaded(QStringLiteral("FileName=\"%1\"").arg(QString::fromLatin1(c.mStored).toHtmlEscaped()));
        const QString file = QString::fromLatin1(c.mFile);
        EXPECT_EQ(set->IsMovieMissing(), file.isEmpty());
        EXPECT_EQ(set->GetFileName(), file.isEmpty() ? QString() : VideoFile(file));
        EXPECT_EQ(log.Lines().isEmpty(), !file.isEmpty());
    }
}

TEST_F(ZFileSetTest, SaveAndLoadKeepTheRunTheMovieAndTheOffset)
{
    const QUuid runId = QUuid::createUuid();
    std::unique_ptr<ZFileSet> set = MakeSet(runId, 4);
    ASSERT_TRUE(set->SetFileName(VideoFile(QStringLiteral("run4.avi"))));
    set->SetSyncOffset(-0.375);
    QDomDocument document;
    QDomElement element = Saved(*set, document);
    EXPECT_EQ(element.attribute(QStringLiteral("FileSetID")), runId.toString());
    EXPECT_EQ(element.attribute(QStringLiteral("FileSetDataGroupNumber")), QStringLiteral("4"));
    EXPECT_EQ(element.attribute(QStringLiteral("FileName")), QStringLiteral("videos/run4.avi"));
    EXPECT_EQ(element.attribute(QStringLiteral("FileSetReadOnly")), QStringLiteral("FALSE"));
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("DataSymbol")).isNull());

    std::unique_ptr<ZFileSet> loaded = MakeSet(QUuid(), 0);
    loaded->Load(element);
    EXPECT_EQ(loaded->GetID(), runId);
    EXPECT_EQ(loaded->GetDataGroupNumber(), 4u);
    EXPECT_EQ(loaded->GetFileName(), set->GetFileName());
    EXPECT_DOUBLE_EQ(loaded->GetSyncOffset(), -0.375);
    EXPECT_TRUE(loaded->GetSymbol() == set->GetSymbol());
    EXPECT_FALSE(loaded->IsReadOnly());
    EXPECT_TRUE(Loaded(QStringLiteral("FileSetReadOnly=\"TRUE\""))->IsReadOnly());
    // Both name the same movie; only one may delete it.
    loaded->KeepFileOnDestruction();
}

TEST_F(ZFileSetTest, OffsetsThatAreZeroNotFiniteOrUnbelievableAreNotKept)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        const char* mName;
        double mSet;
        bool mWritten;
        bool mSuspicious;
    } saves[] = {
        { "zero", 0.0, false, false },
        { "a NaN", nan, false, false },
        { "infinity", inf, false, false },
        { "beyond the limit", 2e12, true, true },
        { "within it", -1e11, true, false },
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<ZFileSet> set = MakeSet();
        set->SetSyncOffset(c.mSet);
        EXPECT_TRUE(std::isfinite(set->GetSyncOffset()));
        LogCapture log;
        QDomDocument document;
        QDomElement element = Saved(*set, document);
        EXPECT_EQ(element.hasAttribute(QStringLiteral("FileSetSyncOffset")), c.mWritten);
        EXPECT_EQ(log.Contains(QStringLiteral("Suspicious Sync offset in ZFileSet::Save!!!")), c.mSuspicious);
    }
    const struct
    {
        const char* mSaved;
        double mLoaded;
    } loads[] = {
        { "", 0.0 },
        { "FileSetSyncOffset=\"-1.5\"", -1.5 },
        { "FileSetSyncOffset=\"2e12\"", 0.0 },
        { "FileSetSyncOffset=\"-2e12\"", 0.0 },
        { "FileSetSyncOffset=\"nan\"", 0.0 },
        { "FileSetSyncOffset=\"inf\"", 0.0 },
        { "FileSetSyncOffset=\"soon\"", 0.0 },
    };
    for (const auto& c : loads) {
        SCOPED_TRACE(c.mSaved);
        EXPECT_EQ(Loaded(QString::fromLatin1(c.mSaved))->GetSyncOffset(), c.mLoaded);
    }
}

TEST_F(ZFileSetTest, ARunsMovieIsNamedAndRenamedThroughTheRunsName)
{
    RecordRun(1);
    const QUuid runId = RunId(1);
    std::unique_ptr<ZFileSet> set = MakeSet(runId, 1);
    EXPECT_EQ(set->GetName(), QStringLiteral("Run 1"));
    QStringList names;
    struct Listener : ZEventHandlerHost
    {
        void OnName(ZData::IDataInfo&, ZData::ZDataSetNameChangedEventArgs& args) { mNames << args.mName; }
        void OnSymbol(ZData::IDataInfo&, ZData::ZDataSymbolChangedEventArgs&) { ++mSymbols; }
        QStringList mNames;
        int mSymbols = 0;
    } listener;
    set->NameChanged.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnName));
    set->SymbolChanged.AddHandler(ZTwoArgDelegate(&listener, &Listener::OnSymbol));
    set->SetName(QStringLiteral("Falling ball"));
    EXPECT_EQ(listener.mNames, QStringList { "Falling ball" });
    EXPECT_EQ(set->GetName(), QStringLiteral("Falling ball"));

    set->SetSymbol(set->GetSymbol());
    EXPECT_EQ(listener.mSymbols, 0);
    ZDataSymbol other = set->GetSymbol();
    other.NextShape();
    set->SetSymbol(other);
    EXPECT_EQ(listener.mSymbols, 1);

    const ZDataToken token = set->GetToken();
    EXPECT_EQ(token.GetEUID(), mOwner->GetEUID());
    EXPECT_EQ(token.GetDataSetID(), runId);
    EXPECT_TRUE(set->MatchesToken(token));
    EXPECT_TRUE(set->IsRunData());
}

} // namespace
