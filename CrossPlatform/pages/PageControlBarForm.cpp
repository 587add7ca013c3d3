/*
 * Builds the widget tree of the page's control bar in code: mode buttons, a middle group with
 * recording, replay, time and sampling controls, a delete button and a title frame. Small
 * factories in the unnamed namespace create a widget, give it its object name and add it to a
 * layout; PageControlBar::BuildForm calls them in display order and then adjusts single widgets.
 * No button text, icon or signal connection is set here. Apart from the timeline slider no widget
 * is kept in a member, so BuildForm itself finds three of its buttons again by object name.
 */
#include "CrossPlatform/hardwaresetup/QActionLabel.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The parent owns the button and the layout only places it, so the layout may still lack a widget
// of its own, as the arrow column in SamplingGroup does. Names pass through fromLatin1, so a
// character outside Latin-1 would not match a later lookup.
QToolButton* BarButton(QWidget* parent, QLayout* layout, const char* name, Qt::ToolButtonStyle style,
    int iconSize = 24, bool checkable = false)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(style);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    // ClickFocus keeps the buttons out of the Tab order, while a click still gives them the focus.
    button->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(button);
    return button;
}

// The returned frame already has a horizontal layout, so callers can pass frame->layout() straight
// on as the target for buttons. A caller that wants a column has to delete that layout first.
QFrame* Container(QWidget* parent, QLayout* into, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::NoFrame);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    into->addWidget(frame);
    return frame;
}

QActionLabel* ActionLabel(QWidget* parent, QLayout* layout, const char* name, int pointSize)
{
    auto* label = new QActionLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // The font is copied and only its point size replaced, so family and weight stay as the label
    // had them.
    QFont font = label->font();
    font.setPointSize(pointSize);
    label->setFont(font);
    label->setMargin(2);
    layout->addWidget(label);
    return label;
}

// BuildForm uses this for two sets of controls. The names must differ between the calls, because a
// lookup by object name returns a single match. Widgets the caller later adds to the group's own
// layout land beside the rate frame.
QGroupBox* SamplingGroup(QWidget* parent, QLayout* into, const char* name, const char* rateName,
    const char* labelName, const char* increaseName, const char* decreaseName)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setMaximumHeight(48);
    group->setAlignment(Qt::AlignHCenter);
    auto* layout = new QHBoxLayout(group);
    // The group's cap of 48 pixels less the two 10 pixel margins leaves at most 28 for the
    // content; the two arrow buttons below, capped at 13 pixels each and stacked without spacing,
    // take 26 of them.
    layout->setContentsMargins(2, 10, 2, 10);
    QFrame* rate = Container(group, layout, rateName);
    QActionLabel* label = ActionLabel(rate, rate->layout(), labelName, 10);
    label->setMinimumWidth(75);
    label->setMaximumWidth(150);
    label->setLayoutDirection(Qt::LeftToRight);
    // The column belongs to no widget yet, so the arrows get their parent from BarButton;
    // addLayout below then hooks the column into the rate frame.
    auto* arrows = new QVBoxLayout();
    arrows->setSpacing(0);
    for (const char* arrow : { increaseName, decreaseName }) {
        QToolButton* button = BarButton(rate, arrows, arrow, Qt::ToolButtonIconOnly, 11);
        button->setMaximumSize(13, 13);
    }
    // The cast holds because Container makes a QHBoxLayout, and it is needed because QLayout
    // itself has no addLayout.
    static_cast<QHBoxLayout*>(rate->layout())->addLayout(arrows);
    into->addWidget(group);
    return group;
}

} // namespace

// Needs a bar without a layout, since a QWidget accepts only one. Widgets appear in the order they
// are added, and each findChild works only once the button's chain of parents reaches this bar.
void PageControlBar::BuildForm()
{
    setObjectName(QStringLiteral("PageControlBar"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    // The vertical Maximum policy stops the bar from growing taller than its size hint, while it
    // takes the width it is offered.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* barLayout = new QHBoxLayout(this);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 0);

    auto* grid5 = new QGridLayout();
    grid5->setObjectName(QStringLiteral("gridLayout_5"));
    grid5->setSpacing(0);
    grid5->setContentsMargins(6, 0, 3, 0);
    // Equal expanding spacers in rows 0 and 2 share the spare height, which keeps the controls in
    // row 1 centred vertically.
    grid5->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    grid5->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    auto* modeRow = new QHBoxLayout();
    modeRow->setObjectName(QStringLiteral("modeControlsLAyout"));
    modeRow->setSpacing(2);
    modeRow->setContentsMargins(4, 4, 4, 4);
    grid5->addLayout(modeRow, 1, 0);
    barLayout->addLayout(grid5);

    QFrame* modes = Container(this, modeRow, "ModeContainer");
    // The row becomes a column so that the two mode buttons stand one above the other. While the
    // old layout exists, Qt would refuse to install the new one on the frame.
    delete modes->layout();
    auto* modesColumn = new QVBoxLayout(modes);
    modesColumn->setContentsMargins(0, 0, 0, 0);
    BarButton(modes, modesColumn, "RecordModeButton", Qt::ToolButtonIconOnly, 24, true);
    BarButton(modes, modesColumn, "ReplayModeButton", Qt::ToolButtonIconOnly, 24, true);

    // The normal and the Cal containers all go into this one group side by side, and nothing in
    // this function hides either set.
    auto* buttons = new QGroupBox(this);
    buttons->setObjectName(QStringLiteral("ButtonGroupBox"));
    auto* middle = new QHBoxLayout(buttons);
    middle->setObjectName(QStringLiteral("mainMiddleButtonsHLayout"));
    middle->setContentsMargins(0, 0, 0, 0);
    modeRow->addWidget(buttons);

    QFrame* record = Container(buttons, middle, "RecordContainer");
    for (const char* name : { "RecordStartStopButton", "KeepSampleButton", "SamplingModesButton" }) {
        QToolButton* button = BarButton(record, record->layout(), name, Qt::ToolButtonTextUnderIcon);
        button->setMinimumWidth(55);
    }
    // The loop keeps no pointers, so two of its buttons are looked up again by name. The names
    // here must match the list above exactly, or findChild returns null and the call on it fails.
    findChild<QToolButton*>(QStringLiteral("RecordStartStopButton"))->setCheckable(true);
    findChild<QToolButton*>(QStringLiteral("SamplingModesButton"))
        ->setPopupMode(QToolButton::MenuButtonPopup);

    QFrame* calRecord = Container(buttons, middle, "CalRecordContainer");
    BarButton(
        calRecord, calRecord->layout(), "CalRecordStartStopButton", Qt::ToolButtonTextUnderIcon, 24, true);

    QFrame* playback = Container(buttons, middle, "PlaybackContainer");
    playback->setMaximumHeight(60);
    QFrame* replay = Container(playback, playback->layout(), "ReplayControlsContainer");
    // The same exchange of row for column as in the mode container: the slider goes above the row
    // of replay buttons.
    delete replay->layout();
    auto* replayColumn = new QVBoxLayout(replay);
    replayColumn->setContentsMargins(8, 1, 8, 1);
    auto* timeline = new ZSlider(Qt::Horizontal, replay);
    timeline->setObjectName(QStringLiteral("TimeLine"));
    replayColumn->addWidget(timeline);
    mTimeline = timeline;
    auto* replayButtons = new QHBoxLayout();
    replayButtons->setObjectName(QStringLiteral("ReplayButtonsLayout"));
    replayButtons->setSpacing(12);
    replayColumn->addLayout(replayButtons);
    // Table order is screen order. The flag does double duty: it makes a button latch, as for
    // play/pause and repeat, and it decides the popup mode in the loop below.
    const struct
    {
        const char* mName;
        bool mCheckable;
    } replayNames[] = { { "ReplayRewindButton", false }, { "ReplayPageBackButton", false },
        { "ReplayStepBackButton", false }, { "ReplayPlayPauseButton", true },
        { "ReplayStepForwardButton", false }, { "ReplayPageForwardButton", false },
        { "ReplayGotoEndButton", false }, { "ReplaySpeedSelector", false }, { "ReplayRepeatButton", true } };
    for (const auto& entry : replayNames) {
        QToolButton* button
            = BarButton(replay, replayButtons, entry.mName, Qt::ToolButtonIconOnly, 24, entry.mCheckable);
        // InstantPopup takes effect only on a button that has a menu or actions; without them the
        // button clicks as usual.
        if (!entry.mCheckable)
            button->setPopupMode(QToolButton::InstantPopup);
    }
    // The loop made this button icon-only like its neighbours, so the style is overridden
    // afterwards to leave room for text beside the icon.
    findChild<QToolButton*>(QStringLiteral("ReplaySpeedSelector"))
        ->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QToolButton* runSelector = BarButton(playback, playback->layout(), "RunSelector", Qt::ToolButtonTextOnly);
    runSelector->setPopupMode(QToolButton::MenuButtonPopup);
    runSelector->setMinimumHeight(20);

    QFrame* time = Container(buttons, middle, "TimeContainer");
    auto* clock = new QGroupBox(time);
    clock->setObjectName(QStringLiteral("ExperimentTimeControl"));
    clock->setMinimumHeight(44);
    clock->setMaximumHeight(60);
    auto* clockColumn = new QVBoxLayout(clock);
    clockColumn->setContentsMargins(0, 0, 0, 0);
    ActionLabel(clock, clockColumn, "TimeLabel", 16);
    ActionLabel(clock, clockColumn, "TimeStatusLabel", 8);
    time->layout()->addWidget(clock);

    QGroupBox* sampling = SamplingGroup(buttons, middle, "SamplingControlsContainer", "SamplingRateControl",
        "SamplingRateLabel", "IncreaseSampleRateButton", "DecreaseSampleRateButton");
    auto* samplingLayout = static_cast<QHBoxLayout*>(sampling->layout());
    QFrame* sensor = Container(sampling, samplingLayout, "SensorControl");
    // Container has already appended the sensor frame behind the rate frame. Inserting it again
    // moves it rather than duplicating it, which gives the order sensor, rate, zero button.
    samplingLayout->insertWidget(0, sensor);
    QToolButton* target
        = BarButton(sensor, sensor->layout(), "SamplingRateTargetSelector", Qt::ToolButtonTextOnly);
    target->setPopupMode(QToolButton::MenuButtonPopup);
    target->setArrowType(Qt::DownArrow);
    target->setMinimumHeight(20);
    BarButton(sampling, samplingLayout, "ZeroSensorButton", Qt::ToolButtonIconOnly);

    QToolButton* timesync = BarButton(buttons, middle, "BLETimesync", Qt::ToolButtonTextUnderIcon, 24, true);
    timesync->setMinimumWidth(64);
    QFrame* options = Container(buttons, middle, "OptionsContainer");
    BarButton(options, options->layout(), "OptionsButton", Qt::ToolButtonTextUnderIcon);
    // In the Cal group the rate frame stays first and only a zero button follows it; there is no
    // counterpart to SensorControl.
    QGroupBox* calSampling
        = SamplingGroup(buttons, middle, "CalSamplingControlsContainer", "CalSamplingRateControl",
            "CalSamplingRateLabel", "CalIncreaseSampleRateButton", "CalDecreaseSampleRateButton");
    BarButton(calSampling, calSampling->layout(), "CalZeroSensorButton", Qt::ToolButtonIconOnly);
    QFrame* calOptions = Container(buttons, middle, "CalOptionsContainer");
    BarButton(calOptions, calOptions->layout(), "CalOptionsButton", Qt::ToolButtonTextUnderIcon);

    auto* grid3 = new QGridLayout();
    grid3->setObjectName(QStringLiteral("gridLayout_3"));
    grid3->setSizeConstraint(QLayout::SetFixedSize);
    auto* debugText = new QActionLabel(this);
    debugText->setObjectName(QStringLiteral("debugText"));
    grid3->addWidget(debugText, 0, 3);
    // Container would add its frame through QLayout::addWidget, which takes no cell, so this frame
    // is made by hand and placed in row 2, column 1.
    auto* deleteContainer = new QFrame(this);
    deleteContainer->setObjectName(QStringLiteral("DeleteContainer"));
    auto* deleteLayout = new QHBoxLayout(deleteContainer);
    deleteLayout->setContentsMargins(0, 0, 0, 0);
    QToolButton* deleteRun
        = BarButton(deleteContainer, deleteLayout, "DeleteRunButton", Qt::ToolButtonTextUnderIcon);
    deleteRun->setPopupMode(QToolButton::MenuButtonPopup);
    grid3->addWidget(deleteContainer, 2, 1);
    barLayout->addLayout(grid3);
    // Takes up the spare width, which pushes the title frame to the trailing end of the bar.
    barLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* grid4 = new QGridLayout();
    grid4->setObjectName(QStringLiteral("gridLayout_4"));
    auto* titleFrame = new QFrame(this);
    titleFrame->setObjectName(QStringLiteral("TitleFrame"));
    titleFrame->setFrameShape(QFrame::StyledPanel);
    titleFrame->setFrameShadow(QFrame::Raised);
    auto* titleGrid = new QGridLayout(titleFrame);
    titleGrid->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(titleFrame);
    title->setObjectName(QStringLiteral("TitleFrameLabel"));
    title->setBuddy(buttons);
    // The title spans columns 0 to 2 and the close button sits in column 4, so the visibility
    // button in column 1 comes to lie under the title.
    titleGrid->addWidget(title, 0, 0, 1, 3);
    auto* close = new ZToolButton(titleFrame);
    close->setObjectName(QStringLiteral("CloseButton"));
    titleGrid->addWidget(close, 0, 4);
    auto* visibility = new ZToolButton(titleFrame);
    visibility->setObjectName(QStringLiteral("VisibilityButton"));
    titleGrid->addWidget(visibility, 1, 1);
    grid4->addWidget(titleFrame, 0, 0);
    barLayout->addLayout(grid4);
}
