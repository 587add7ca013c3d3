#pragma once
#include <QMenu>

#include <memory>

class CalculatorMeasurementPlan;
class QAction;
class QSignalMapper;
class QUuid;
namespace ZData {
class IDataSource;
}

// The menus of what can be typed into a calculation: the experiment's data sources grouped as the data
// summary groups them, brought up to date each time the submenu opens; the calculator's functions by
// category with the model-range dialog; and, with letters, Greek letters and superscript and subscript
// digits.
// Function, letter and script items arrive as text through MenuItemPressed; measurement items carry the
// properties "MeasurementName", "IsMeasurement" and "UseAllRunsToken", which the owner reads when the
// measurement submenu's triggered(QAction*) fires. Owned by the calculator window or an editor (Qt
// parent); owners find its parts by object name. Main thread.
class CalculatorMenu : public QMenu
{
    Q_OBJECT

public:
    CalculatorMenu(QWidget* parent, bool withLetters);
    ~CalculatorMenu() override;

    // While set, the measurement submenu lists only the trial and run parameters.
    void SetParametersOnly(bool parametersOnly) { mParametersOnly = parametersOnly; }
    bool IsParametersOnly() const { return mParametersOnly; }

    // Null when absent.
    QMenu* FindInsertMeasurementMenu() const;
    QMenu* FindInsertFunctionMenu() const;
    QAction* FindInsertModelRangeAction() const;
    QMenu* FindInsertGreekMenu() const;
    QMenu* FindInsertLowerGreekMenu() const;
    QMenu* FindInsertUpperGreekMenu() const;
    QMenu* FindInsertSuperscriptMenu() const;
    QMenu* FindInsertSubscriptMenu() const;

    // As the free AddMeasurementAction.
    QAction* AddMeasurementAction(
        ZData::IDataSource* source, QMenu* menu, const QString& caption, bool setName);

signals:
    void MenuItemPressed(const QString& text);
    void InvokeModelRangeDialog();

public slots:
    void OnUpdateMeasurementMenu();

private:
    void BuildFunctionMenu();
    void BuildScriptMenus();
    void BuildGreekMenus();

    bool mParametersOnly = false;
    QSignalMapper* mSignalMapper = nullptr;
    // What the measurement submenu listed at its last filling: an opening that would list the same
    // again leaves the menu as it is.
    // Deleted where the plan's type is complete, so that every source of the menu compiles alone.
    struct PlanDeleter
    {
        void operator()(CalculatorMeasurementPlan* plan) const;
    };
    std::unique_ptr<CalculatorMeasurementPlan, PlanDeleter> mShownPlan;
    int mShownActionCount = -1;
};

// Object names by which owners and the style sheet find the parts of the calculator's menus.
namespace CalculatorMenuNames {
extern const char* const MeasurementMenu;
extern const char* const FunctionMenu;
extern const char* const ModelRangeAction;
extern const char* const GreekMenu;
extern const char* const LowerGreekMenu;
extern const char* const UpperGreekMenu;
extern const char* const SuperscriptMenu;
extern const char* const SubscriptMenu;
extern const char* const CategoryHeader;
// Dynamic properties of measurement actions.
extern const char* const MeasurementNameProperty;
extern const char* const IsMeasurementProperty;
extern const char* const UseAllRunsProperty;
}

// Puts the source's measurement submenu (withMeasurements), function submenu, model-range action
// (withModelRange) and a separator in front of the menu's first action.
void InsertCalculatorMenusInto(
    QMenu* menu, CalculatorMenu* source, bool withModelRange, bool withMeasurements);
// A function submenu for a context menu, its items mapped through the caller's mapper.
QMenu* AddInsertFunctionMenu(QMenu* contextMenu, QSignalMapper* mapper);
// A measurement submenu for a context menu, filled from the repository's default categories.
QMenu* AddInsertMeasurementMenu(QMenu* contextMenu);
// An action captioned with the caption (and the source's unit where it shows units); "&" shows as it
// is, and with setName the action's "MeasurementName" is the caption as it reads.
QAction* AddMeasurementAction(ZData::IDataSource* source, QMenu* menu, const QString& caption, bool setName);
// The menu of the measurement's runs with the all-runs item, triggering the receiver's slot; false when
// there is no such measurement or no menu.
bool FillDataSetMenu(const QUuid& euid, QMenu* menu, QObject* receiver, const char* slot);
// The menu of the units the data source offers, triggering the receiver's slot.
bool FillUnitMenu(const QUuid& euid, QMenu* menu, QObject* receiver, const char* slot);
