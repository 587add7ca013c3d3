#pragma once
#include "tests/_OrvikGUILib/CrossPlatform/widgets/DataSelectorFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZDataBundleDeletedEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextEdit.h"
#include "framework/constants/DisplayConstants.h"

#include <QApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

// Widget data selectors over sensor measurements of a repository, with the shared prompts and label
// templates of the program in English.

constexpr int32_t SelectorCelsius = 0x0200;
constexpr int32_t SelectorKilopascal = 0x0300;

// Counts the deletion notices of the bundles it watches: the repository raises one just before it
// deletes a bundle on its timer.
class BundleDeletionWatch : public ZEventHandlerHost
{
public:
    void Watch(ZData::IDataBundle& bundle)
    {
        bundle.BundleDeleted.AddHandler(ZTwoArgDelegate(this, &BundleDeletionWatch::OnDeleted));
    }
    int mDeleted = 0;

private:
    void OnDeleted(ZData::IDataBundle&, ZData::ZDataBundleDeletedEventArgs&) { ++mDeleted; }
};

// Reaches the selector's protected parts for the tests.
class SelectorWidgetProbe : public ZDataSelector
{
public:
    using ZDataSelector::BeginEditing;
    using ZDataSelector::ZDataSelector;
};

class WidgetSelectorTest : public DataSelectorTest
{
protected:
    void SetUp() override
    {
        DataSelectorTest::SetUp();
        for (int i = 0; i < DisplayTexts::DataSelectorTextCount; ++i)
            mSavedTexts[i] = DisplayTexts::DataSelectorTexts[i];
        DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorFirstText] = QStringLiteral("No data set");
        DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorSecondText] = QStringLiteral("No measurement");
        DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorThirdText] = QStringLiteral("No parameter");
        DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorPattern] = QStringLiteral("(%1)");
    }
    void TearDown() override
    {
        // Each hands its bundle to the repository, which must still be there.
        mSelectors.clear();
        mWindow.reset();
        for (int i = 0; i < DisplayTexts::DataSelectorTextCount; ++i)
            DisplayTexts::DataSelectorTexts[i] = mSavedTexts[i];
        DataSelectorTest::TearDown();
    }

    ZSensorMeasurement* AddTemperature(const QString& name = QStringLiteral("Temperature"))
    {
        ZSensorMeasurement* source = AddPosition(SelectorCelsius, name);
        source->SetShortName(QStringLiteral("Temp"));
        source->SetSymbolName(QStringLiteral("T"));
        return source;
    }
    ZSensorMeasurement* AddPressure() { return AddPosition(SelectorKilopascal, QStringLiteral("Pressure")); }

    // A bundle of the repository reading the source, or nothing; the selector bound to it owns it.
    ZData::IDataBundle* NewBundle(ZData::IDataSource* source)
    {
        ZData::IDataBundle* bundle = mRepository->CreateBundle1D(nullptr);
        if (source)
            bundle->SetInput(0, source->GetDataToken());
        return bundle;
    }

    template <class Selector = ZDataSelector> Selector* NewSelector(int menuFlags = 0)
    {
        auto* selector = new Selector(mWindow.get(), menuFlags);
        mSelectors.emplace_back(selector);
        return selector;
    }

    ZDataSelector* BoundSelector(ZData::IDataSource* source)
    {
        ZDataSelector* selector = NewSelector();
        selector->SetDataBundle(0, NewBundle(source));
        return selector;
    }

    // A shown, active window to hold the selectors made after it, so that keys and repaints reach them.
    void ShowWindow()
    {
        mWindow = std::make_unique<QWidget>();
        mWindow->resize(400, 200);
        mWindow->show();
        mWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(mWindow.get()));
    }

    static void MoveTo(ZDataSelector* selector, const QPoint& at, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(selector, &move);
    }

    static bool PressAt(ZDataSelector* selector, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
        press.ignore();
        QApplication::sendEvent(selector, &press);
        return press.isAccepted();
    }

    // A point inside the measurement name and one inside the units, halfway down.
    static QPoint NameAt(ZDataSelector* selector)
    {
        return QPoint(selector->GetMeasurementRect().left() + 6, selector->height() / 2);
    }
    static QPoint UnitsAt(ZDataSelector* selector) { return selector->GetUnitRect().center(); }

    // Lets the repository's deferred deletions run: a bundle deleted now goes on the same turn as any
    // deleted before it.
    void RunDeferredDeletions()
    {
        BundleDeletionWatch watch;
        ZData::IDataBundle* marker = mRepository->CreateBundle1D(nullptr);
        watch.Watch(*marker);
        mRepository->DeleteBundle(marker);
        ASSERT_TRUE(QTest::qWaitFor([&watch] { return watch.mDeleted == 1; }, 2000));
    }

    std::unique_ptr<QWidget> mWindow;
    std::vector<std::unique_ptr<ZDataSelector>> mSelectors;
    QString mSavedTexts[DisplayTexts::DataSelectorTextCount];
};
