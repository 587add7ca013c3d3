#pragma once
#include "CrossPlatform/outputs/ICalculationOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPointer>
#include <QString>

#include <memory>

class CalculatorTextEdit;
class QGridLayout;
class QToolButton;
class VNExpressionValueMonitor;
class ZDataSourceValueMonitor;
namespace ZData {
class ZSingleValueChangedEventArgs;
}

// The frame of one output parameter that either holds a value the user sets or follows the live value
// of a calculator expression. It keeps which expression the parameter follows, offers choosing,
// creating and typing expressions through its chooser button and calculator edit, switches its controls
// between the value and the expression state and hands the expression's values to its owner. Every
// user action becomes an undo command; the commands call back through the owner faces. The owning
// tool widget lays out the controls with the builders and supplies the slots they connect to. Main
// thread.
class VNExpressionWidget : public QFrame, public ZEventHandlerHost, public virtual ICalculationOwner
{
    Q_OBJECT

public:
    VNExpressionWidget(const QString& nameSpace, int parameterId, QWidget* parent);
    ~VNExpressionWidget() override;

    virtual void UseExpression(const QUuid& id, bool flag, bool startMonitor) override;
    virtual void SetExpressionState(bool on, bool flag, bool startMonitor) override;
    virtual void ApplyExpressionText(const QString& text, bool replaceInPlace, const QUuid& calculationId,
        ZCalcParserLib::ICalculationTransactionInfo* transaction) override;
    // The user accepted a changed calculator text: classified, then one command.
    virtual void OnExpressionEntered(const QString& text);
    virtual void OnCreateNewExpression();
    virtual void OnChooseExpression(const QUuid& calculationId);
    virtual void OnSourceValueChanged(
        ZDataSourceValueMonitor& monitor, ZData::ZSingleValueChangedEventArgs& args)
        = 0;
    virtual void ShowExpressionControls(bool on) = 0;
    virtual QToolButton* CreateCalcChooserButton(QWidget* parent, QGridLayout* layout, int row, int column,
        const QString& iconName, const char* toggleSlot, const char* newSlot, const QString& toolTip)
        = 0;

    // The calculator's single-line edit at (row, column), its signals going to the receiver's slots;
    // the caller stores it in the value monitor.
    static CalculatorTextEdit* CreateCalculationEdit(QObject* receiver, QWidget* parent, QGridLayout* layout,
        int row, int column, bool visible, const char* enteredSlot, const QString& toolTip);

    // ICalculationOwner
    bool HasUserChanges() override { return false; }
    void AddUserChange() override { }
    void RemoveUserChange() override { }
    bool IsExpressionState() override;
    bool CreateNewExpression(QUuid& id) override;
    bool ChooseExpression(const QUuid& id) override;
    ZCalcParserLib::ICalculationExpressionAccess* GetExpression(VNExpressionValueMonitor* monitor) override;
    void SelectExpression(
        const QUuid& id, ZData::ICommonCalculationSource* source, bool startMonitor) override;
    bool BindSourceMonitor(const QUuid& id, bool start) override;
    QString GetParameterName() override { return QString(); }

    VNExpressionValueMonitor* GetValueMonitor() const { return mValueMonitor.get(); }
    int GetParameterId() const;
    const QString& GetNameSpace() const { return mNameSpace; }
    ZToolButton* GetChooserButton() const { return mChooserButton; }
    QAction* GetUseExpressionAction() const { return mUseExpressionAction; }
    QMenu* GetCalculationsMenu() const { return mCalculationsMenu; }
    CalculatorTextEdit* GetCalculationEdit() const;

public slots:
    void SlotUpdateCalcChooserMenu();
    void SlotCalcChooserMenuTriggered(QAction* action);

protected:
    // The core of SetExpressionState and UseExpression: controls, action, expression, source monitor.
    void SwitchExpressionState(bool on, bool flag, bool startMonitor);
    // The chooser button and its menu, shared by the variants.
    ZToolButton* BuildCalcChooserButton(QWidget* parent, QGridLayout* layout, int row, int column,
        const QString& iconName, const char* toggleSlot, const char* newSlot, const QString& toolTip);
    // The id of the data source the value monitor reads.
    QUuid FollowedSourceId() const;

private:
    // Pushes the command that the classification code of an entered text asks for; none for 0.
    void PushEntryCommand(int code, const QString& text, const QString& name, int quoted);
    void FollowExpression(ZCalcParserLib::ICalculationExpressionAccess* expression);

    std::unique_ptr<VNExpressionValueMonitor> mValueMonitor;
    // Children of the owner's parent, which may go first.
    QPointer<ZToolButton> mChooserButton;
    QPointer<QAction> mUseExpressionAction;
    QString mNameSpace;
    QPointer<QMenu> mCalculationsMenu;
};
