#pragma once
#include "framework/core/events/ZEventHandlerHostInterface.h"

#include <QDialog>
#include <QPointer>
#include <QString>

namespace ExperimentControls {
class IExperimentControl;
class IExperimentSettings;
class ZExperimentControlEventArgs;
class ZExperimentSettingsEventArgs;
class ZExperimentSettingsRecordingModeEventArgs;
} // namespace ExperimentControls

class QFrame;
class QHideEvent;
class QLabel;
class QShowEvent;
class QtWebEngineWrapper;
class ZToolButton;

// The code tool's window: a message line, the block page and a tool bar whose buttons carry the page
// control bar's record and keep-sample actions. Made once with the main window and only hidden when
// closed; the page host, and with it the web engine, comes when the window is first shown on a
// display.
class SenseAndControlDialog : public QDialog, public ZEventHandlerHost
{
    Q_OBJECT
    Q_INTERFACES(ZEventHandlerHost)

public:
    static constexpr int TitleText = 42010;
    static constexpr int ManualSamplingMode = 2;
    // The page control bar's record toggle and keep-sample action.
    static constexpr int RecordActionId = 5;
    static constexpr int KeepSampleActionId = 12;

    SenseAndControlDialog(QObject* tool, QWidget* parent = nullptr);
    ~SenseAndControlDialog() override;

    // The block page below the program's resource folder.
    static QString PageAddress();

    // Binds the buttons to the current page's control bar; Keep only in manual sampling, Record in the
    // recording tools. While shown the window follows the changes of those modes.
    void UpdateToolBar();
    QObject* GetTool() const { return mTool; }
    QLabel* GetMessageLabel() const { return mMessageLabel; }
    QFrame* GetToolBarFrame() const { return mToolBarFrame; }
    ZToolButton* GetRecordButton() const { return mRecordButton; }
    ZToolButton* GetKeepButton() const { return mKeepButton; }
    // Null until the window was first shown, and where the web engine cannot start.
    QtWebEngineWrapper* GetPageHost() const { return mPageHost; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void warningMessage(QString message);

private:
    // While shown the window follows the active settings' sampling and tool modes, and the settings that
    // become active; hidden it follows nothing.
    void FollowModes(bool follow);
    void OnRecordingModeChanged(ExperimentControls::IExperimentSettings& settings,
        ExperimentControls::ZExperimentSettingsRecordingModeEventArgs& args);
    void OnToolModeChanged(ExperimentControls::IExperimentSettings& settings,
        ExperimentControls::ZExperimentSettingsEventArgs& args);
    void OnActiveSettingsChanging(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args);

    QPointer<QObject> mTool;
    ExperimentControls::IExperimentSettings* mFollowedSettings = nullptr;
    int mFollowedSettingsId = 0;
    bool mFollowing = false;
    QLabel* mMessageLabel = nullptr;
    QtWebEngineWrapper* mPageHost = nullptr;
    bool mPageHostRefused = false;
    QString mPageReason;
    QFrame* mToolBarFrame = nullptr;
    ZToolButton* mRecordButton = nullptr;
    ZToolButton* mKeepButton = nullptr;
};
