#pragma once
#include "tests/CrossPlatform/datapanel/SensorsPageFixture.h"
#include "tests/support/video/FakeVideoSensor.h"
#include "tests/support/videoanalysis/TestTrackedObject.h"
#include "tests/support/videoanalysis/TestVideoOverlay.h"

#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IAnalysisObjectInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IVideoAnalysisMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "video/services/datasources/ZVideoDataSource.h"

#include <QStringList>
#include <QTreeWidgetItem>
#include <QUndoStack>

#include <memory>

// A movie source recorded with the given camera (none for a movie without camera).
class CameraMovieSource : public ZVideoDataSource
{
public:
    explicit CameraMovieSource(Korvel::IVideoSensor* sensor)
        : ZVideoDataSource(QUuid::createUuid())
        , mSensor(sensor)
    {
    }
    Korvel::IVideoSensor* GetVideoSensor() const override { return mSensor; }

private:
    Korvel::IVideoSensor* mSensor;
};

// A tracked object of the overlay that is also the data panel's face of it.
class AnalysedObject : public TestTrackedObject, public ZData::IAnalysisObjectInfo
{
public:
    AnalysedObject(QGraphicsObject* overlay, int id, const QString& name)
        : TestTrackedObject(overlay)
    {
        // Id and name live in the TestTrackedObject part alone, so a rename through either base
        // class is seen through both.
        SetId(id);
        TestTrackedObject::SetName(name);
    }
    // GetId() is called on a non-const object, hence the cast; the const GetName() below does the
    // same.
    int GetObjectId() const override { return const_cast<AnalysedObject*>(this)->GetId(); }
    QString GetName() const override
    {
        return const_cast<AnalysedObject*>(this)->TestTrackedObject::GetName();
    }
    QString GetName() override { return TestTrackedObject::GetName(); }
    // The qualified call matters: a plain SetName(name) here would call itself without end.
    void SetName(const QString& name) override { TestTrackedObject::SetName(name); }
};

// An overlay that lists the objects the test gives it.
class ListingOverlay : public TestVideoOverlay
{
public:
    QList<IOverlayTrackedObject*> GetTrackedObjects() override { return mObjects; }
    QList<IOverlayTrackedObject*> mObjects;
};

class VideoPageTest : public SensorsPageFixture
{
protected:
    void SetUp() override
    {
        SensorsPageFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // page would be built on a half-made fixture. Derived fixtures repeat the check after
        // calling this one.
        if (HasFatalFailure())
            return;
        LoadShippedTexts();
        mVideo = std::make_unique<ExperimentDataVideoAnalysis>(nullptr);
        mVideo->resize(300, 600);
        mCamera.mCameraName = QStringLiteral("Desk camera");
    }
    void TearDown() override
    {
        // The page has to go first: mCamera is declared after mVideo and would otherwise be
        // destroyed before it.
        mVideo.reset();
        SensorsPageFixture::TearDown();
    }

    CameraMovieSource* AddMovie(Korvel::IVideoSensor* sensor, const QString& name)
    {
        auto* movie = new CameraMovieSource(sensor);
        movie->SetLongName(name);
        ZDataRepository::Instance()->AddDataSource(movie);
        return movie;
    }
    ZData::IVideoAnalysisMeasurement* AddMeasurement(const QString& name, Korvel::IVideoSensor* sensor,
        ZData::IAnalysisObjectInfo* object, const QString& objectName)
    {
        ZDataRepository* repository = ZDataRepository::Instance();
        const ZDataToken token
            = repository->CreateVideoAnalysisMeasurement(6, name, objectName, 1, sensor, object);
        // Gives nullptr if the repository finds nothing or something of another type, so callers
        // assert on the result before using it.
        return dynamic_cast<ZData::IVideoAnalysisMeasurement*>(
            repository->GetVideoAnalysisMeasurement(token.GetEUID()));
    }

    // Top-level rows and their children: type and text, hidden rows as "-type".
    QString Rows() const
    {
        QStringList rows;
        for (int i = 0; i < mVideo->topLevelItemCount(); ++i)
            Row(mVideo->topLevelItem(i), 0, rows);
        return rows.join(QStringLiteral(" | "));
    }
    // Adds the row before its children, one '>' for each level: a child of type 1015 named "Movie
    // A" gives ">1015 Movie A". A hidden row ends the walk there, so its children don't appear at
    // all.
    void Row(QTreeWidgetItem* row, int depth, QStringList& rows) const
    {
        const QString indent(depth, QLatin1Char('>'));
        if (row->isHidden()) {
            rows << indent + QStringLiteral("-%1").arg(row->type());
            return;
        }
        // A row without text gives its bare type, with no blank after it.
        if (row->text(0).isEmpty())
            rows << indent + QString::number(row->type());
        else
            rows << indent + QStringLiteral("%1 %2").arg(row->type()).arg(row->text(0));
        for (int i = 0; i < row->childCount(); ++i)
            Row(row->child(i), depth + 1, rows);
    }

    static QUndoStack* MainStack()
    {
        // Found by object name; findChild gives nullptr if no child stack has it.
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    std::unique_ptr<ExperimentDataVideoAnalysis> mVideo;
    FakeVideoSensor mCamera;
};
