#include "tests/CrossPlatform/graph/LineGraphOnPage.h"
#include "tests/support/PrintQString.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTest>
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
        mRenderer = AddRun(PlotArea(0), AddMeasurement(), 1);
        // Drawn thin, so that the second choice is a change (new runs take the pane's default).
        mRenderer->GetBasicProperties().mLineThicknessSetting = 1;
        mDialog = std::make_unique<ZButtonPropertySplitDialog>(
            QString(), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QList<QPair<QObject*, bool>> pairs;
        mGraph->PlotAreaPropertyObjects(PlotArea(0), pairs);
        QList<ObjectEntry> objects;
        for (const auto& pair : qAsConst(pairs))
            objects.append({ pair.first, pair.second });
        mDialog->SetObjects(objects);
        // Laid out, so that the rows have their places.
        mDialog->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        mDialog.reset();
        LineGraphOnPage::TearDown();
    }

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

} // namespace
