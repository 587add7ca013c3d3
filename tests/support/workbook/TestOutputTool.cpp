/*
 * Builds an output tool whose sections sit in a content frame of their own, each a toggle button
 * above a TestOutputSection. The constructor prepares the frame and layout, attaches the events
 * and then offers each output of the available hardware to AddOutput. Buttons are filed in
 * mControllers under the id passed in.
 */
#include "tests/support/workbook/TestOutputTool.h"

#include "tests/support/workbook/TestOutputSection.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QLabel>
#include <QUndoCommand>
#include <QVBoxLayout>

namespace {
// The layout of the sections, with a stretch as its last item.
QVBoxLayout* MakeContent(QWidget* frame)
{
    // Giving the frame to the constructor installs the layout on it, which is how
    // CreateOutputWidget gets it back through layout().
    auto* content = new QVBoxLayout(frame);
    content->setContentsMargins(0, 0, 0, 0);
    content->addStretch();
    return content;
}
} // namespace

TestOutputTool::TestOutputTool(int outputType, QWidget* parent)
    : WorkbookPageOutputTool(parent)
    , mOutputType(outputType)
    , mPlaceholder(std::make_unique<OrvikOutput>(outputType))
{
    setObjectName(QStringLiteral("TestOutputTool"));
    InitializeFrame();
    mTitleLabel->setText(QStringLiteral("Outputs"));
    mContentFrame = new QWidget(this);
    MakeContent(mContentFrame);
    mLayout->addWidget(mContentFrame);
    CreateDisabledLabel(mLayout);
    setLayout(mLayout);
    AttachEvents();
    // Without a hardware instance the tool simply starts with no outputs added.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        for (Korvel::IInterface* hardware : hub->GetInterfaces()) {
            for (Korvel::IOutput* output : hardware->GetOutputs())
                AddOutput(output);
        }
    }
    // Comes after the loop so that sections added there already exist when they are disabled.
    ZExperimentControl* control = ZExperimentControl::Instance();
    if (mCodeControlled && control && control->IsAcquiring())
        DisableSections(true, true);
}

TestOutputTool::~TestOutputTool()
{
    DetachEvents();
}

void TestOutputTool::CreateOutputWidget(Korvel::IOutput* output, const QUuid& id, const QString& title)
{
    auto* widget = new TestOutputSection(mContentFrame);
    auto* button = new ZToolButtonControllerWithIcon(widget, true, mContentFrame);
    button->setText(title);
    // mRecordUndo is read at each toggle, not when connecting, so changing it later affects
    // existing sections too. With this as context, the connection ends with the tool.
    connect(button, &QToolButton::toggled, this, [this] {
        if (mRecordUndo)
            ZUndoStack::Instance()->Push(new QUndoCommand(QStringLiteral("Section toggled")));
    });
    // The cast relies on MakeContent having installed a QVBoxLayout. Inserting at count() - 1
    // keeps the stretch last.
    auto* content = static_cast<QVBoxLayout*>(mContentFrame->layout());
    content->insertWidget(content->count() - 1, button);
    content->insertWidget(content->count() - 1, widget);
    mControllers.insert(id, button);
    button->show();
    widget->show();
    widget->SetOutput(output, false);
}

void TestOutputTool::GetSectionTitle(QString& title, Korvel::IOutput* output)
{
    // A null output gives the prefix alone.
    title = mTitlePrefix + (output ? output->GetName() : QString());
}

Korvel::IOutput* TestOutputTool::GetPlaceholderOutput()
{
    // The tool keeps ownership, so the pointer is valid only while the tool lives.
    return mPlaceholder.get();
}

TestOutputSection* TestOutputTool::Section(const QUuid& id)
{
    return dynamic_cast<TestOutputSection*>(FindSection(id));
}
