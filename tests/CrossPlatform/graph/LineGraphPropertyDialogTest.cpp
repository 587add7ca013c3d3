#include "tests/CrossPlatform/graph/LineGraphOnPage.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/ui/editors/ZColorEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/propertyadapters/PropertyColorPreferenceAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "tests/support/plot/ScenePicture.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>

namespace {

// A split property dialog on the objects the graph shows for its plot area, one recorded run drawn.
class LineGraphPropertyDialog : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        mRenderer = AddShownRun();
        // Drawn thin, so that the second choice is a change (new runs take the pane's default).
        mRenderer->GetBasicProperties().mLineThicknessSetting = 1;
        QList<QPair<QObject*, bool>> pairs;
        mGraph->PlotAreaPropertyObjects(PlotArea(0), pairs);
        QList<ObjectEntry> objects;
        for (const auto& pair : qAsConst(pairs))
            objects.append({ pair.first, pair.second });
        ShowDialogOn(objects);
    }
    void ShowDialogOn(const QList<ObjectEntry>& objects)
    {
        mDialog = std::make_unique<ZButtonPropertySplitDialog>(
            QString(), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        mDialog->SetObjects(objects);
        // Every group open and laid out, so that the rows have their places.
        QtButtonPropertyBrowser* buttons = mDialog->GetSplitBrowser()->GetButtonBrowser();
        for (QtBrowserItem* group : buttons->topLevelItems())
            buttons->setExpanded(group, true);
        // Tall enough for every row at its own height.
        mDialog->resize(480, 1400);
        mDialog->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        mDialog.reset();
        LineGraphOnPage::TearDown();
    }
    virtual ZTwoDimensionDataRender* AddShownRun() { return AddRun(PlotArea(0), AddMeasurement(), 1); }

    // The editor in the row of the renderer adapter's property, found where the row lies; the texts of
    // these rows need not be in the shipped table.
    template <class Editor> Editor* RowEditor(const QString& propertyName) const
    {
        QtButtonPropertyBrowser* buttons = mDialog->GetSplitBrowser()->GetButtonBrowser();
        QList<QtBrowserItem*> pending = buttons->topLevelItems();
        while (!pending.isEmpty()) {
            QtBrowserItem* place = pending.takeFirst();
            pending << place->children();
            if (place->property()->internalName() != propertyName)
                continue;
            const QRect row = buttons->itemRect(place);
            QWidget* at = row.isEmpty() ? nullptr : buttons->childAt(row.right() - 4, row.center().y());
            while (at && !qobject_cast<Editor*>(at))
                at = at->parentWidget();
            if (at)
                return qobject_cast<Editor*>(at);
        }
        return nullptr;
    }
    ZListTypeComboBox* Thickness() const
    {
        return RowEditor<ZListTypeComboBox>(QStringLiteral("LineThickness"));
    }
    QCheckBox* DataPoints() const
    {
        auto* edit = RowEditor<ZBoolEdit>(QStringLiteral("ShowDataPoints"));
        return edit ? edit->findChild<QCheckBox*>() : nullptr;
    }
    ZDataRenderBasicProperties& Drawn() const { return mRenderer->GetBasicProperties(); }
    static QUndoStack* MainStack()
    {
        return ZUndoStack::Instance()->findChild<QUndoStack*>(QStringLiteral("Main Undo Stack"));
    }

    ZTwoDimensionDataRender* mRenderer = nullptr;
    std::unique_ptr<ZButtonPropertySplitDialog> mDialog;
};

TEST_F(LineGraphPropertyDialog, AChosenThicknessIsOneUndoStepAndTheRowShowsTheUndoneValue)
{
    ScriptedAsker asker;
    ASSERT_EQ(Drawn().mLineThicknessSetting, 1);
    const int before = MainStack()->count();
    asker.AnswerDialog(QStringLiteral("ButtonPropertySplitDialog"), [this, before](QDialog& shown) {
        ZListTypeComboBox* thickness = Thickness();
        EXPECT_NE(thickness, nullptr);
        if (!thickness)
            return int(QDialog::Rejected);
        EXPECT_EQ(thickness->currentIndex(), 0);
        thickness->setCurrentIndex(1);
        EXPECT_EQ(Drawn().mLineThicknessSetting, 2);
        EXPECT_EQ(MainStack()->count(), before + 1);
        mDialog->GetButtonBox()->button(QDialogButtonBox::Ok)->click();
        return shown.result();
    });
    EXPECT_EQ(mDialog->Exec(), QDialog::Accepted);
    EXPECT_EQ(Drawn().mLineThicknessSetting, 2);
    EXPECT_EQ(MainStack()->count(), before + 1);

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Drawn().mLineThicknessSetting, 1);
    ASSERT_NE(Thickness(), nullptr);
    EXPECT_EQ(Thickness()->currentIndex(), 0);
}

TEST_F(LineGraphPropertyDialog, CancelAndEscapeGoBackToTheIndexTheDialogStartedAt)
{
    const std::function<void(ZButtonPropertySplitDialog&)> rejections[] = {
        [](ZButtonPropertySplitDialog& d) { d.GetButtonBox()->button(QDialogButtonBox::Cancel)->click(); },
        [](ZButtonPropertySplitDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
    };
    for (const auto& reject : rejections) {
        ScriptedAsker asker;
        const bool pointsBefore = Drawn().mShowDataPoints;
        const int index = MainStack()->index();
        asker.AnswerDialog(QStringLiteral("ButtonPropertySplitDialog"), [&](QDialog& shown) {
            EXPECT_TRUE(Thickness() && DataPoints());
            if (!Thickness() || !DataPoints())
                return int(QDialog::Accepted);
            Thickness()->setCurrentIndex(2);
            DataPoints()->click();
            EXPECT_EQ(Drawn().mLineThicknessSetting, 3);
            EXPECT_NE(Drawn().mShowDataPoints, pointsBefore);
            EXPECT_EQ(MainStack()->index(), index + 2);
            reject(*mDialog);
            return shown.result();
        });
        EXPECT_EQ(mDialog->Exec(), QDialog::Rejected);
        EXPECT_EQ(mDialog->GetUndoIndex(), index);
        EXPECT_EQ(MainStack()->index(), index);
        EXPECT_EQ(Drawn().mLineThicknessSetting, 1);
        EXPECT_EQ(Drawn().mShowDataPoints, pointsBefore);
        EXPECT_EQ(DataPoints()->isChecked(), pointsBefore);
    }
}

// A run flat at 5 from x = 1 to 9, drawn in one colour without points or antialiasing over axes from
// 0 to 10, its error bars given in percent.
class LineGraphRunAppearance : public LineGraphPropertyDialog
{
protected:
    void SetUp() override
    {
        // In English from the start, as the program has its texts before any graph exists.
        UseEnglishNumberTexts();
        LineGraphPropertyDialog::SetUp();
    }
    ZTwoDimensionDataRender* AddShownRun() override
    {
        ZDataSet* xs = AddMeasurement()->Add(1);
        ZDataSet* ys = AddMeasurement()->Add(1);
        for (int i = 1; i <= 9; ++i) {
            xs->AppendValue(
                ZDataValue::MakeSet(i * 0.1), ZDataValue::MakeSet(i), ZDataSet::EditPolicy::Forced);
            ys->AppendValue(
                ZDataValue::MakeSet(i * 0.1), ZDataValue::MakeSet(5), ZDataSet::EditPolicy::Forced);
        }
        ZTwoDimensionDataRender* renderer = AddRenderer(PlotArea(0), xs, ys);
        ZDataRenderBasicProperties& p = renderer->GetBasicProperties();
        p.mBaseColor = TraceColour;
        p.mApplyMasterOpacity = false;
        p.mAntialiasedDrawing = false;
        p.mShowDataPoints = false;
        p.mShowDataSymbol = false;
        renderer->SetDependentErrorUncertaintyType(1);
        PlotArea(0)->GetIndependentAxis()->SetRange(0, 10);
        PlotArea(0)->GetRenderSet(0)->GetDependentAxis()->SetRange(0, 10);
        return renderer;
    }

    // How many pixels of the trace's colour stand one above the other where the run passes x.
    int TraceWidthAt(double x)
    {
        mRenderer->ResetDrawing();
        QGraphicsScene* scene = PlotArea(0)->scene();
        const QRectF bounds = scene->itemsBoundingRect();
        const QImage image = ScenePicture(*scene, QSize(int(bounds.right()) + 1, int(bounds.bottom()) + 1));
        ZLinearAxis* horizontal = PlotArea(0)->GetIndependentAxis();
        ZLinearAxis* vertical = PlotArea(0)->GetRenderSet(0)->GetDependentAxis();
        const int column = int(horizontal->mapToScene(horizontal->ValueToPixel(x), 0).x());
        const int row = int(vertical->mapToScene(0, vertical->ValueToPixel(5)).y());
        int width = 0;
        for (int y = row - 8; y <= row + 8; ++y) {
            if (image.valid(column, y) && image.pixelColor(column, y) == TraceColour)
                ++width;
        }
        return width;
    }

    static inline const QColor TraceColour = QColor(200, 0, 100);
};

TEST_F(LineGraphRunAppearance, AThickLineIsDrawnThreePixelsWideAndUndoDrawsItThinAgain)
{
    ASSERT_EQ(TraceWidthAt(4.5), 1);
    const int before = MainStack()->count();
    ASSERT_NE(Thickness(), nullptr);
    Thickness()->setCurrentIndex(2);
    EXPECT_EQ(Drawn().mLineThicknessSetting, 3);
    EXPECT_EQ(MainStack()->count(), before + 1);
    EXPECT_EQ(TraceWidthAt(4.5), 3);

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Drawn().mLineThicknessSetting, 1);
    EXPECT_EQ(Thickness()->currentIndex(), 0);
    EXPECT_EQ(TraceWidthAt(4.5), 1);
}

// A typed minimum is stored negative; text and infinity are refused and the row shows the bound again.
TEST_F(LineGraphRunAppearance, ATypedMinimumPercentIsStoredNegativeAndRefusalsShowItAgain)
{
    const auto edit
        = [this] { return RowEditor<QLineEdit>(QStringLiteral("MinPercentDependentErrorUncertainty")); };
    ASSERT_NE(edit(), nullptr);
    const auto type = [&](const QString& text) {
        edit()->selectAll();
        QTest::keyClicks(edit(), text);
        QTest::keyClick(edit(), Qt::Key_Return);
    };
    type(QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(Drawn().GetMinPercentDependentErrorUncertainty(), -5.0);
    auto* adapter = qobject_cast<PropertyDataRendererAdapter*>(
        PlotArea(0)->GetRendererAdapter(mRenderer->GetUniqueId(), nullptr));
    ASSERT_NE(adapter, nullptr);
    const QString shown = adapter->GetMinPercentDependentErrorUncertainty();
    EXPECT_EQ(edit()->text(), shown);
    const int stack = MainStack()->count();
    for (const QString& refused : { QStringLiteral("abc"), QStringLiteral("inf") }) {
        SCOPED_TRACE(refused.toStdString());
        type(refused);
        EXPECT_DOUBLE_EQ(Drawn().GetMinPercentDependentErrorUncertainty(), -5.0);
        EXPECT_EQ(edit()->text(), shown);
        EXPECT_EQ(MainStack()->count(), stack);
    }
}

// The colour row pushes the measurement's own command: one undo entry, and the switch row follows.
TEST_F(LineGraphRunAppearance, AColourChosenInTheColourEditorIsOneUndoStep)
{
    ScriptedAsker asker;
    auto* measurement = AddMeasurement();
    const QColor before = QColor::fromRgba(QRgb(measurement->GetPreferredColor()));
    PropertyColorPreferenceAdapter adapter(measurement, true);
    ShowDialogOn({ { &adapter, true } });
    auto* editor = RowEditor<ZColorEditWidget>(QStringLiteral("PreferredColor"));
    ASSERT_NE(editor, nullptr);
    auto* button = editor->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    asker.AnswerDialog(QStringLiteral("QColorDialog"), [](QDialog& dialog) {
        static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0, 128, 255));
        return int(QDialog::Accepted);
    });
    const int stack = MainStack()->count();
    button->click();
    EXPECT_EQ(QColor::fromRgba(QRgb(measurement->GetPreferredColor())), QColor(0, 128, 255));
    EXPECT_TRUE(measurement->GetUsePreferredColor());
    EXPECT_EQ(MainStack()->count(), stack + 1);
    EXPECT_EQ(measurement->GetUseCount(), 1);
    auto* use = RowEditor<ZBoolEdit>(QStringLiteral("UsePreferredColor"));
    ASSERT_NE(use, nullptr);
    EXPECT_TRUE(use->findChild<QCheckBox*>()->isChecked());

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(QColor::fromRgba(QRgb(measurement->GetPreferredColor())), before);
    EXPECT_FALSE(measurement->GetUsePreferredColor());
    mDialog.reset();
}

// An adapter deleted with its dialog leaves its property changes on the stack; they skip it.
TEST_F(LineGraphRunAppearance, ChangesOfAnAdapterThatHasGoneUndoAndRedoWithoutTouchingIt)
{
    auto* adapter = new PropertyDataRendererAdapter(
        &Drawn(), PropertyDataRendererAdapter::ModeRenderer, QStringLiteral("Runs"));
    ShowDialogOn({ { adapter, true } });
    ASSERT_NE(DataPoints(), nullptr);
    const int stack = MainStack()->count();
    DataPoints()->click();
    ASSERT_EQ(MainStack()->count(), stack + 1);
    const bool shown = Drawn().mShowDataPoints;
    mDialog.reset();
    delete adapter;

    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(Drawn().mShowDataPoints, shown);
}

// The error-bar rows stand indented under their Show row; a picture of the dialog is kept to look at.
TEST_F(LineGraphRunAppearance, TheBoundRowsStandIndentedUnderTheirShowRow)
{
    QList<QPair<QObject*, bool>> pairs;
    mGraph->PlotAreaPropertyObjects(PlotArea(0), pairs);
    ASSERT_FALSE(pairs.isEmpty());
    ShowDialogOn({ { pairs.first().first, true } });
    QtButtonPropertyBrowser* buttons = mDialog->GetSplitBrowser()->GetButtonBrowser();
    QStringList names;
    QList<QtBrowserItem*> pending = buttons->topLevelItems();
    while (!pending.isEmpty()) {
        QtBrowserItem* item = pending.takeFirst();
        pending = item->children() + pending;
        // Rows of the other types are there but hidden.
        if (item->property()->isVisible())
            names << item->property()->internalName();
        const QString shown = item->property()->propertyName();
        const QString name = item->property()->internalName();
        if (name == QLatin1String("DependentErrorUncertaintyType")
            || name == QLatin1String("MaxPercentDependentErrorUncertainty")
            || name == QLatin1String("MinPercentDependentErrorUncertainty")) {
            EXPECT_TRUE(shown.startsWith(QLatin1String("   ")) && !shown.startsWith(QLatin1String("    ")))
                << name.toStdString() << ": " << shown.toStdString();
        }
        if (name == QLatin1String("ShowDependentErrorUncertainty"))
            EXPECT_FALSE(shown.startsWith(QLatin1Char(' ')));
        EXPECT_FALSE(shown.contains(QLatin1String(ZResourceManager::BadResourceId))) << name.toStdString();
    }
    const int show = names.indexOf(QStringLiteral("ShowDependentErrorUncertainty"));
    ASSERT_GE(show, 0) << names.join(",").toStdString();

    EXPECT_EQ(names.indexOf(QStringLiteral("DependentErrorUncertaintyType")), show + 1);
    EXPECT_EQ(names.indexOf(QStringLiteral("MaxPercentDependentErrorUncertainty")), show + 2);
    // Only the rows of the chosen type are there.
    EXPECT_EQ(names.indexOf(QStringLiteral("MaxSpecificDependentErrorUncertainty")), -1);

    // Beside the test program, never in the folder it was started from.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/RunAppearanceSplitDialog.png");
    ASSERT_TRUE(mDialog->grab().save(path)) << path.toStdString();
}

} // namespace
