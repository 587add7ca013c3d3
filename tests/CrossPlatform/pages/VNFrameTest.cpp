/*
 * Builds tool palette controls through VNFrame's creator methods and compares what Qt then reports
 * about each: name, size policy, cell, span, alignment and parent. The fixture holds a frame with
 * a grid laid out on it, and its helpers turn placement and policy into short texts that a table
 * of expectations can state. Signals are emitted by hand, so no test has to show the frame or
 * simulate typing.
 */
#include "CrossPlatform/pages/VNFrame.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A tool widget with a slot for its number edit.
class EditedFrame : public VNFrame
{
    Q_OBJECT

public:
    EditedFrame()
        : VNFrame(nullptr)
    {
    }
    QStringList mEdits;

public slots:
    // The edit gets this slot as a SLOT() string, matched at run time: a renamed slot or a changed
    // parameter would still compile and simply not connect.
    void SlotValueEdited(const QString& text) { mEdits << text; }
};

class VNFrameTest : public ::testing::Test
{
protected:
    // Row, column, row span and column span of the control in the grid, and its alignment.
    QString Placement(QWidget* control)
    {
        const int index = mGrid->indexOf(control);
        // indexOf gives -1 for a widget the grid doesn't hold; the text makes such a row fail
        // readably and keeps -1 away from itemAt below.
        if (index < 0)
            return QStringLiteral("not placed");
        int row = 0, column = 0, rows = 0, columns = 0;
        mGrid->getItemPosition(index, &row, &column, &rows, &columns);
        return QStringLiteral("%1,%2 %3x%4 align %5")
            .arg(row)
            .arg(column)
            .arg(rows)
            .arg(columns)
            .arg(int(mGrid->itemAt(index)->alignment()));
    }
    static QString Policy(QWidget* control)
    {
        return QStringLiteral("%1x%2")
            .arg(int(control->sizePolicy().horizontalPolicy()))
            .arg(int(control->sizePolicy().verticalPolicy()));
    }

    EditedFrame mFrame;
    // Given the frame as parent, the grid becomes its layout and is deleted with it. mFrame has to
    // stay declared above, as this initializer uses it.
    QGridLayout* mGrid = new QGridLayout(&mFrame);
};

TEST_F(VNFrameTest, ControlsCarryTheirNamesPoliciesAndPlaces)
{
    // A fourth column, so that spanning to the last column shows.
    mGrid->addWidget(new QLabel(&mFrame), 0, 3);
    QMenu menu;
    QCheckBox* box = mFrame.CreateToolPaletteCheckBox(&mFrame, mGrid, 1, 0, QStringLiteral("Loop"), nullptr);
    ZToolButton* button = mFrame.CreateToolPaletteToolButton(&mFrame, mGrid, 2, 1, &menu, nullptr);
    QLabel* label = mFrame.CreateToolPaletteLabel(&mFrame, mGrid, 3, 0, QStringLiteral("Rate"), nullptr);
    QLabel* named = mFrame.CreateToolPaletteLabel(&mFrame, mGrid, 3, 1, QStringLiteral("V"), "UnitLabel");
    QLabel* spanning = mFrame.CreateToolPaletteSpanningLabel(
        &mFrame, mGrid, 4, 0, 3, QStringLiteral("Wave"), nullptr, Qt::AlignRight);
    QPushButton* push
        = mFrame.CreateToolPalettePushButton(&mFrame, mGrid, 5, 2, QStringLiteral("On"), QString());
    QPushButton* tipped = mFrame.CreateToolPalettePushButton(
        &mFrame, mGrid, 5, 3, QStringLiteral("Off"), QStringLiteral("Stop"));

    // Both markers take the one argument, so the text asks for the same policy in both directions.
    const QString minimum = QStringLiteral("%1x%1").arg(int(QSizePolicy::Minimum));
    struct Row
    {
        QWidget* mControl;
        QString mName;
        QString mPlacement;
        bool mMinimumPolicy;
    };
    // With four columns, the box from column 0 spans 4 and the button from column 1 spans 3, both
    // ending at column 3. Alignment is the sum of Qt's flags: 129 is left (1) plus vertical centre
    // (128), and 130 is right (2) plus 128, although the spanning label was asked for AlignRight
    // alone.
    const Row rows[] = {
        { box, QString(), "1,0 1x4 align 0", true },
        { button, "GenericToolPaletteToolButton", "2,1 1x3 align 0", true },
        { label, "GenericToolPaletteWidgetLabel", "3,0 1x1 align 129", true },
        { named, "UnitLabel", "3,1 1x1 align 129", true },
        { spanning, "GenericToolPaletteWidgetLabel", "4,0 1x3 align 130", true },
        { push, QString(), "5,2 1x1 align 129", false },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.mControl->objectName(), row.mName) << row.mPlacement.toStdString();
        EXPECT_EQ(Placement(row.mControl), row.mPlacement);
        if (row.mMinimumPolicy)
            EXPECT_EQ(Policy(row.mControl), minimum) << row.mPlacement.toStdString();
        EXPECT_EQ(row.mControl->parentWidget(), &mFrame);
    }
    EXPECT_EQ(box->text(), "Loop");
    EXPECT_EQ(button->menu(), &menu);
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    EXPECT_TRUE(push->testAttribute(Qt::WA_LayoutUsesWidgetRect));
    EXPECT_TRUE(push->toolTip().isEmpty());
    EXPECT_EQ(tipped->toolTip(), "Stop");
}

TEST_F(VNFrameTest, ANumberEditIsConnectedOnlyWithASlot)
{
    // Without a slot and a name the edit stays unconnected and unnamed, while a label given a null
    // name gets a generic one.
    ZNumberEdit* plain = mFrame.CreateToolPaletteNumberEdit(&mFrame, mGrid, 0, 0, 2, nullptr, nullptr);
    ZNumberEdit* wired = mFrame.CreateToolPaletteNumberEdit(
        &mFrame, mGrid, 1, 0, 1, SLOT(SlotValueEdited(const QString&)), "TriggerEdit");
    EXPECT_EQ(Placement(plain), "0,0 1x2 align 0");
    EXPECT_TRUE(plain->objectName().isEmpty());
    EXPECT_EQ(wired->objectName(), "TriggerEdit");

    // Both edits emit, so the single "2" in the list shows that the first one reaches no slot.
    emit plain->textEdited(QStringLiteral("1"));
    emit wired->textEdited(QStringLiteral("2"));
    EXPECT_EQ(mFrame.mEdits, QStringList({ "2" }));
}

TEST_F(VNFrameTest, MenuActionsCarryTheirData)
{
    QMenu menu;
    QAction* action = mFrame.AddMenuActionWithData(&menu, QStringLiteral("Sine"), QVariant(3));
    // Stops the test here on an empty menu, since first() needs an entry.
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions().first(), action);
    EXPECT_EQ(action->text(), "Sine");
    EXPECT_EQ(action->data().toInt(), 3);
}

} // namespace

#include "VNFrameTest.moc"
