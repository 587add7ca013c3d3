#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFrame>

class QLabel;
class QUuid;
class QVBoxLayout;

// The common frame of the panels beside a workbook page: a styled panel with a title label on top of
// a vertical layout. A tool builds its frame once through InitializeFrame, then fills mLayout and
// installs it on itself. Main thread only.
class WorkbookPageTool : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT

public:
    explicit WorkbookPageTool(QWidget* parent);
    ~WorkbookPageTool() override;

    // Back to the state of a fresh experiment.
    virtual void ResetTool() = 0;
    // After a new experiment was made or one was opened; nothing by default.
    virtual void OnExperimentReplaced() { }
    // After the tool's palette button was toggled.
    virtual void OnToolButtonToggled() { }
    // Brings the item into view; false when the tool does not know it.
    virtual bool SelectItem(const QUuid& item, bool undoable);
    virtual bool OwnsToolWidget(QWidget* widget);
    // Builds the frame once; a later call keeps the first title and layout.
    virtual void InitializeFrame();
    // Whether the page shown holds this tool in its tool palette.
    virtual bool IsOnActivePage();

    QLabel* GetTitleLabel() const { return mTitleLabel; }

protected:
    // A focused editor that asks for it ("PleaseResetMyFocus") loses and regains the focus before the
    // frame takes a mouse release over the tool, so that it commits what was typed.
    void mouseReleaseEvent(QMouseEvent* event) override;

    QLabel* mTitleLabel = nullptr;
    QVBoxLayout* mLayout = nullptr;
};
