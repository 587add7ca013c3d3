#pragma once
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikGUILib/CrossPlatform/widgets/LabelTemplateScope.h"
#include "tests/support/repository/FakeConnectedSensors.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle1D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ITrialInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextItemWidget.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextCursor>

#include <memory>

// Data selectors in a scene over sensor measurements of a repository, with the texts they show.

constexpr int32_t SelectorMetres = 1280;

// A trial's record as the data model hands it to run selectors.
class SelectorTrialRecord : public ZDataSet, public ZData::ITrialInfo
{
public:
    SelectorTrialRecord()
        : ZDataSet(nullptr)
    {
    }
    int GetInfoType() const override { return ZData::ITrialInfo::InfoType; }
    ZData::ITrialMeasurement* GetTrialMeasurement() override { return nullptr; }
    bool ContainsRun(uint32_t) override { return false; }
    bool HasValue() override { return false; }
};

// Reaches the selector's subscription to a source and its connection test.
class SelectorProbe : public ZDataSelectorGraphicsItem
{
public:
    SelectorProbe()
        : ZDataSelectorGraphicsItem(nullptr, 0)
    {
    }
    using ZDataSelectorGraphicsItem::IsDisconnectedSource;
    using ZDataSelectorGraphicsItem::SubscribeSource;
    using ZDataSelectorGraphicsItem::UnsubscribeSource;
};

class DataSelectorTest : public SensorRepositoryTest
{
protected:
    void SetUp() override
    {
        SensorRepositoryTest::SetUp();
        ZDataSelectorGraphicsItem::UnitBracketTemplate = QStringLiteral("(%1)");
        ZDataSelectorGraphicsItem::NoDataText = QStringLiteral("No data");
        ZDataSelectorGraphicsItem::NoRunText = QStringLiteral("No run");
    }
    void TearDown() override
    {
        mView.reset();
        delete mScene;
        if (mBundle)
            mRepository->DeleteBundle(mBundle);
        ZDataSelectorGraphicsItem::UnitBracketTemplate.clear();
        ZDataSelectorGraphicsItem::NoDataText.clear();
        ZDataSelectorGraphicsItem::NoRunText.clear();
        SensorRepositoryTest::TearDown();
    }

    // A sensor measurement named Position, in the given units; the user-configurable one takes units
    // typed by the user.
    ZSensorMeasurement* AddPosition(int32_t unit = SelectorMetres,
        const QString& name = QStringLiteral("Position"), bool userConfigurable = false)
    {
        FakeSensorHardware::FakeSensor& sensor
            = mHardware.AddSensor(userConfigurable ? ZSensorMeasurement::UserConfigurableSensorId : 1);
        // Listed as connected, so that the data summaries of the menus show it.
        mConnectedSensors.Add(name, 0.1).mSensor = sensor.Handle();
        FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(
            &sensor, userConfigurable ? ZSensorMeasurement::UserConfigurableMeasurementId : 1);
        hardware.mFacts.mName = name;
        hardware.mFacts.mShortName = QStringLiteral("Pos");
        hardware.mFacts.mSymbol = QStringLiteral("x");
        hardware.mFacts.mGenericType = 3;
        hardware.mFacts.mBaseUnit = unit;
        hardware.mFacts.mDefaultUnit = unit;
        hardware.mFacts.mVisible = true;
        return RegisterSensorOf(hardware);
    }

    // The row of a run in the run parameters, through which a run data set is renamed.
    static ZDataParameterManager* AddRunRow(uint32_t number, const QString& name)
    {
        ZDataParameterManager* parameters = ZDataRepository::GetDataParameterManager();
        if (!parameters)
            return nullptr;
        const QUuid row = QUuid::createUuid();
        parameters->AddRunRow(row);
        parameters->SetRunRowValue(row, BuiltInParameterIds[RunNumberParameter], number, true, false);
        parameters->SetRunRowValue(row, BuiltInParameterIds[RunNameParameter], name, true, false);
        return parameters;
    }

    ZData::IDataBundle* BundleOf(ZData::IDataSource* source)
    {
        mBundle = mRepository->CreateBundle1D(nullptr);
        mBundle->SetInput(0, source->GetDataToken());
        return mBundle;
    }

    // A selector in a scene, sized as a layout would size it.
    ZDataSelectorGraphicsItem* MakeSelector(int flags = 5)
    {
        if (!mScene)
            mScene = new QGraphicsScene;
        auto* selector = new ZDataSelectorGraphicsItem(nullptr, flags);
        mScene->addItem(selector);
        return selector;
    }

    static void FitToText(ZDataSelectorGraphicsItem* selector, qreal extraWidth = 0)
    {
        const QSizeF hint = selector->effectiveSizeHint(Qt::PreferredSize);
        selector->setGeometry(QRectF(QPointF(0, 0), QSizeF(hint.width() + extraWidth, hint.height())));
    }

    // Moves the pointer to a point of the selector as the scene would, through its transform.
    void HoverAt(ZDataSelectorGraphicsItem* selector, const QPointF& itemPoint)
    {
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setScenePos(selector->mapToScene(itemPoint));
        move.setButtons(Qt::NoButton);
        QCoreApplication::sendEvent(mScene, &move);
    }

    // A bound, fitted selector with the pointer over its name.
    ZDataSelectorGraphicsItem* MenuSelectorOver(ZData::IDataSource* source, int flags = 5)
    {
        ZDataSelectorGraphicsItem* selector = MakeSelector(flags);
        selector->SetData(0, BundleOf(source));
        FitToText(selector, 40);
        HoverAt(selector, QPointF(6, selector->size().height() / 2));
        return selector;
    }

    // Each entry of the menu as "text" with " [x]" when checked, " (off)" when disabled.
    static QStringList Entries(const QMenu* menu)
    {
        QStringList entries;
        for (const QAction* action : menu->actions())
            entries << action->text() + (action->isChecked() ? " [x]" : "")
                    + (action->isEnabled() ? "" : " (off)");
        return entries;
    }

    // Sends a drag event of the kind with the payload to the selector; whether it was accepted.
    bool Drag(ZDataSelectorGraphicsItem* selector, QEvent::Type type, const QMimeData& mime)
    {
        QGraphicsSceneDragDropEvent event(type);
        event.setMimeData(&mime);
        event.setScenePos(selector->mapToScene(QPointF(6, 6)));
        event.ignore();
        mScene->sendEvent(selector, &event);
        return event.isAccepted();
    }

    // A selector over the source in a shown, active view, so that typed keys reach its text.
    ZDataSelectorGraphicsItem* EditableSelectorOver(ZData::IDataSource* source)
    {
        ZDataSelectorGraphicsItem* selector = MakeSelector();
        selector->SetData(0, BundleOf(source));
        FitToText(selector, 40);
        mView = std::make_unique<QGraphicsView>(mScene);
        mView->show();
        mView->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(mView.get()));
        return selector;
    }

    static void StartEditing(ZDataSelectorGraphicsItem* selector)
    {
        QMetaObject::invokeMethod(selector, "EditTriggered");
    }

    // The selected text of the editor, and the cursor's position.
    static QString Selected(ZDataSelectorGraphicsItem* selector)
    {
        return selector->GetTextItem()->GetTextCursor().selectedText();
    }

    void Type(const QString& text) { QTest::keyClicks(mView.get(), text); }
    void Press(Qt::Key key) { QTest::keyClick(mView.get(), key); }

    std::unique_ptr<QGraphicsView> mView;
    FakeConnectedSensors mConnectedSensors;
    ZData::IDataBundle* mBundle = nullptr;
    QGraphicsScene* mScene = nullptr;
    LabelTemplateScope mTemplates;
};
