#pragma once
#include <QFrame>
#include <QList>
#include <QStringList>

class QAction;
class QLabel;
class QMenu;
class QSignalMapper;
class QWidgetAction;
class ZMenu;
class ZToolButton;

// The title bar above a data page: the page's title and a button whose menu holds the page's display
// options as check entries (runs, run names, run symbols, units, and on pages with channels the
// channel names). The menu stays open while entries are toggled; each toggle goes out as a signal
// for the page widget to turn into undo steps. Main thread only.
class ExperimentDataTitleWidget : public QFrame
{
    Q_OBJECT
public:
    static constexpr int OptionTextIds[5] = { 10520, 10521, 10522, 10523, 10524 };

    ExperimentDataTitleWidget(int pageKind, QWidget* parent);
    ~ExperimentDataTitleWidget() override;

    // True for an entry the menu does not have.
    bool IsOptionChecked(int index) const;
    // Set the check mark without a triggered signal.
    void SetRunsChecked(bool checked) { SetChecked(0, checked); }
    void SetRunNamesChecked(bool checked) { SetChecked(1, checked); }
    void SetRunSymbolsChecked(bool checked) { SetChecked(2, checked); }
    void SetMeasurementUnitsChecked(bool checked) { SetChecked(3, checked); }
    void SetChannelNameChecked(bool checked) { SetChecked(4, checked); }
    // Emits Reset, then checks every entry.
    void ResetOptions();

    int GetOptionCount() const { return mActions.size(); }
    QAction* GetOptionAction(int index) const { return mActions.value(index); }
    QLabel* GetTitleLabel() const { return mTitle; }
    ZToolButton* GetVisibilityButton() const { return mButton; }
    ZMenu* GetEntryMenu() const { return mEntryMenu; }

signals:
    void VisibilityRunTriggered(QAction* action, bool checked);
    void VisibilityRunNameTriggered(QAction* action, bool checked);
    void VisibilityRunSymbolTriggered(QAction* action, bool checked);
    void VisibilityMeasurementUnitTriggered(QAction* action, bool checked);
    void VisibilityChannelNameTriggered(QAction* action, bool checked);
    void Reset();

public slots:
    void VisibleToolButtonHit();
    void UpdateVisibilityOfObject(int index);

private:
    void SetChecked(int index, bool checked);

    QLabel* mTitle = nullptr;
    ZToolButton* mButton = nullptr;
    QSignalMapper* mMapper = nullptr;
    QStringList mOptionTexts;
    QList<QAction*> mActions;
    QWidgetAction* mEntryAction = nullptr;
    QMenu* mButtonMenu = nullptr;
    ZMenu* mEntryMenu = nullptr;
};
