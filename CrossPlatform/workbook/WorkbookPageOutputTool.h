#pragma once
#include "CrossPlatform/workbook/BlocklyInteractivePageTool.h"

#include <QMap>
#include <QUuid>

class ZToolButtonController;
namespace Korvel {
class IOutput;
class OutputNameChangedEventArgs;
}

// A page tool with one collapsible section per hardware output it serves, keyed by the output's
// identifier. A section whose widget holds user changes survives its output's removal (hidden when
// asked) and comes back with the next add of the same output. The concrete tool makes the widgets
// and their section buttons. Main thread only.
class WorkbookPageOutputTool : public BlocklyInteractivePageTool
{
    Q_OBJECT

public:
    explicit WorkbookPageOutputTool(QWidget* parent);
    ~WorkbookPageOutputTool() override;

    void EnableAllSections() override;
    void DisableSections(bool disabled, bool saveStates) override;
    void RestoreSections() override;
    bool GetOutputWidgets(std::vector<IOutputToolWidget*>& widgets) override;
    bool GetAccessoryWidgets(std::vector<IAccessoryToolWidget*>& widgets) override;
    void AttachEvents() override;
    void DetachEvents() override;

    virtual void AddOutput(Korvel::IOutput* output);
    virtual void RemoveOutput(Korvel::IOutput* output, bool keepHidden);
    virtual void OnPageActivated();
    virtual void OnPageDeactivated();
    // The section widget of the identifier (null when there is none) and, on request, its button.
    virtual QWidget* FindSection(const QUuid& id, ZToolButtonController** button = nullptr);
    virtual IOutputToolWidget* FindOutputWidget(const QUuid& id, ZToolButtonController** button = nullptr);
    virtual void SetWarningIcon(bool on, ZToolButtonController* button);
    // Makes the widget and its button, inserts both before the last item of mContentFrame's layout and
    // enters the button in mControllers.
    virtual void CreateOutputWidget(Korvel::IOutput* output, const QUuid& id, const QString& title) = 0;
    virtual bool IsSupportedOutputType(int type) = 0;
    // Whether a revived section's title is built again.
    virtual bool NeedsQualifiedTitle(int type) = 0;
    virtual void GetSectionTitle(QString& title, Korvel::IOutput* output) = 0;
    // Stands in for a missing output in a widget that keeps the user's settings.
    virtual Korvel::IOutput* GetPlaceholderOutput() = 0;

    ZToolButtonController* GetToolButtonController(const QUuid& id) const;
    // Whether the hub still knows the output of the section.
    bool HasHardware(ZToolButtonController* button) const;
    void ExpandSection(ZToolButtonController* button);
    void CollapseSection(ZToolButtonController* button);
    void OnOutputNameChanged(Korvel::IOutput& output, Korvel::OutputNameChangedEventArgs& args);

    bool IsRecordingUndo() const { return mRecordUndo; }

protected:
    // False while the tool itself expands or collapses a section: the section handler pushes no command.
    bool mRecordUndo = true;
    QWidget* mContentFrame = nullptr;
    QMap<QUuid, ZToolButtonController*> mControllers;
};
